# Players: `make run`. Developers: `make test` runs every test, `make check` its
# quick part, the inner loop while changing the game. Each installs what is missing
# first: `make run` only what building and playing need, the others the test tools too.
BUILD      ?= build
TEST_BUILD ?= build-asan
PKG_BUILD  ?= build-pkg
BENCH_BUILD ?= build-bench
BASELINE   ?= 11d2f43
BASE_BUILD ?= build-bench-base
COST_BASELINE ?= b5d5ede
COST_BUILD ?= build-bench-cost
BENCH_RUNS ?= 3
BENCH_SECONDS ?= 10
SOAK_FRAMES ?= 200000
SOAK_SEED  ?= 1
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup setup-package setup-test build run test check bench soak package install clean

all: build

setup:
	@./tools/setup.sh run

setup-package:
	@./tools/setup.sh package

setup-test:
	@./tools/setup.sh test

# The game alone: its tests and benchmarks need what `make test` installs.
build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The game reads Media from its working directory.
run: build
	cd $(BUILD) && ./quarvel-memory

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# with warnings as errors (plain builds only warn).
TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DQUARVEL_SANITIZE=ON -DQUARVEL_WERROR=ON -DQUARVEL_BENCHMARKS=OFF

test: setup-test
	cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The inner loop, under a minute: in the sanitized test build, builds only what
# the unit tests and the demo checks need and runs them: the unit tests in one
# process, the demo checks in the skip rule's verify mode. `make test` runs
# everything else too.
check: setup-test
	@test -f $(TEST_BUILD)/CMakeCache.txt || cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG)
	cmake --build $(TEST_BUILD) -j $(JOBS) --target unit_tests demo_runner
	cd $(TEST_BUILD) && ctest -L '^(unit|demo)$$' -j $(JOBS) --output-on-failure

# What frames cost, kind by kind, and start-up, shut-down and memory, headless;
# then CPU and memory in a real window under Xvfb. Release builds of their own:
# this tree; BASELINE (a git revision; by default the game before its desktop
# work, which paced with one SDL_Delay and darkened its fades in place) beside
# it headless; COST_BASELINE (by default the game before it drew frames at the
# size shown, enlarging 800x600 ones) beside it in the window. This tree must draw every frame of
# frame_cost's script as BASELINE does; both draw this tree's pictures, so new
# art alone is no difference.
bench: setup-test
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_SANITIZE=OFF -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target quarvel-memory frame_cost present_cost
	JOBS=$(JOBS) ./benchmarks/baseline.sh $(BASELINE) $(BASE_BUILD)
	JOBS=$(JOBS) ./benchmarks/baseline.sh $(COST_BASELINE) $(COST_BUILD)
	@echo; echo "==== $(BASELINE), headless"
	cd $(BENCH_BUILD) && $(abspath $(BASE_BUILD))/build/benchmarks/frame_cost --runs 1 --digest base-frames.digest
	@echo; echo "==== this tree, headless"
	cd $(BENCH_BUILD) && ./benchmarks/frame_cost --digest frames.digest
	@echo; echo "==== this tree, headless, drawn as fullscreen on 1920x1080 and 3840x2160 draws it"
	cd $(BENCH_BUILD) && ./benchmarks/frame_cost --size 1440x1080 && ./benchmarks/frame_cost --size 2880x2160
	BASELINE_LABEL=$(COST_BASELINE) ./benchmarks/window_cost.sh $(COST_BUILD)/build $(BENCH_BUILD) $(BENCH_RUNS) $(BENCH_SECONDS)
	@echo
	@if cmp -s $(BENCH_BUILD)/base-frames.digest $(BENCH_BUILD)/frames.digest; then \
		echo "frame digests: all $$(wc -l < $(BENCH_BUILD)/frames.digest) frames drawn as $(BASELINE) draws them"; \
	else \
		echo "frame digests DIFFER from $(BASELINE): $$(cmp $(BENCH_BUILD)/base-frames.digest $(BENCH_BUILD)/frames.digest)"; \
		exit 1; \
	fi

# The long soak (make test runs a short one), in the sanitized test build.
soak: setup-test
	cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG)
	cmake --build $(TEST_BUILD) -j $(JOBS) --target soak_test
	cd $(TEST_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
		./tests/soak/soak_test $(SOAK_FRAMES) $(SOAK_SEED) --require-coverage

# A Debian package of a release build: $(PKG_BUILD)/quarvel-memory_<version>_<arch>.deb
# (`sudo apt install ./$(PKG_BUILD)/quarvel-memory_*.deb`).
package: setup-package
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUARVEL_SANITIZE=OFF -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=OFF
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cmake --build $(PKG_BUILD) --target deb

# Without a package manager: the game, its launcher, menu entry and icons under $(PREFIX).
# Under umask 022: folders made under 077 would shut out every user but root.
install: build
	umask 022 && cmake --install $(BUILD) --prefix $(PREFIX) --strip

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(PKG_BUILD) $(BENCH_BUILD) $(BASE_BUILD) $(COST_BUILD)
