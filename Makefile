# Two commands: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
TEST_BUILD ?= build-asan
PKG_BUILD  ?= build-pkg
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build run test bench package install clean

all: build

setup:
	@./tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The game reads Media from its working directory.
run: build
	cd $(BUILD) && ./quarvel-memory

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test: setup
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUARVEL_SANITIZE=ON -DQUARVEL_BENCHMARKS=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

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
	rm -rf $(BUILD) $(TEST_BUILD) $(PKG_BUILD)
