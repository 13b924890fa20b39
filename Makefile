# Two commands: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
TEST_BUILD ?= build-asan
PKG_BUILD  ?= build-pkg
BENCH_BUILD ?= build-bench
SOAK_FRAMES ?= 200000
SOAK_SEED  ?= 1
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build run test bench soak package install clean

all: build

setup:
	@./tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The game reads Media from its working directory.
run: build
	cd $(BUILD) && ./quarvel-memory

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer, and
# with warnings as errors (plain builds only warn).
TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DQUARVEL_SANITIZE=ON -DQUARVEL_WERROR=ON -DQUARVEL_BENCHMARKS=OFF

test: setup
	cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# What frames cost, kind by kind, and start-up, shut-down and memory, headless;
# then CPU and memory in a real window under Xvfb. A release build of its own.
bench: setup
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_SANITIZE=OFF -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target quarvel-memory frame_cost
	cd $(BENCH_BUILD) && ./benchmarks/frame_cost
	./benchmarks/window_cost.sh $(BENCH_BUILD)

# The long soak (make test runs a short one), in the sanitized test build.
soak: setup
	cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG)
	cmake --build $(TEST_BUILD) -j $(JOBS) --target soak_test
	cd $(TEST_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
		./tests/soak/soak_test $(SOAK_FRAMES) $(SOAK_SEED) --require-coverage

# A Debian package of a release build: $(PKG_BUILD)/quarvel-memory_<version>_<arch>.deb
# (`sudo apt install ./$(PKG_BUILD)/quarvel-memory_*.deb`).
package: setup
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUARVEL_SANITIZE=OFF -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=OFF
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cd $(PKG_BUILD) && cpack -G DEB

# Without a package manager: the game, its launcher, menu entry and icons under $(PREFIX).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(PKG_BUILD) $(BENCH_BUILD)
