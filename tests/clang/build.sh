#!/bin/bash
# Builds the library, the unit tests and the soak again with clang++, warnings
# as errors and, when clang's sanitizer runtime is installed, the sanitizers
# of make test; unit_tests.sh and same_soak.sh run them. A second compiler
# finds what the first lets through: other warnings, and code whose result
# hangs on an order the language leaves open.
#
# usage: build.sh SOURCE_DIR BUILD_DIR
#   BUILD_DIR is kept between runs, so a second run rebuilds what changed.
# Exits 77 (skipped, for CTest) when clang++ is not installed.
set -u
SRC=$(realpath "$1")
BUILD=$2

log() { echo "[clang $(date +%T)] $*"; }

CLANGXX=$(command -v clang++) || {
    echo "clang++ is not installed (tools/setup.sh installs it): no second-compiler build"
    exit 77
}
mkdir -p "$BUILD"
BUILD=$(realpath "$BUILD")

sanitize=ON
if ! echo 'int main() { return 0; }' |
    "$CLANGXX" -x c++ -fsanitize=address,undefined - -o "$BUILD/runtime-probe" 2>/dev/null; then
    sanitize=OFF
    log "clang has no sanitizer runtime (libclang-rt-14-dev): building without sanitizers"
fi
rm -f "$BUILD/runtime-probe"
log "$("$CLANGXX" --version | head -1); sanitizers $sanitize"

cmake -S "$SRC" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CLANGXX" -DCMAKE_BUILD_TYPE=Debug \
    -DQUARVEL_SANITIZE=$sanitize -DQUARVEL_WERROR=ON -DQUARVEL_BENCHMARKS=OFF \
    -DQUARVEL_SECOND_COMPILER=OFF >"$BUILD/configure.log" 2>&1 ||
    { cat "$BUILD/configure.log"; echo "FAIL: configure"; exit 1; }
grep -h "Sanitizers:" "$BUILD/configure.log"
targets=(quarvel unit_tests soak_test)
# The probe exists where the sanitized build has the float-to-int check.
grep -q "^QUARVEL_HAS_FLOAT_CAST_CHECK:INTERNAL=1" "$BUILD/CMakeCache.txt" && [ $sanitize = ON ] &&
    targets+=(float_cast_probe)
start=$SECONDS
cmake --build "$BUILD" -j "$(nproc)" --target "${targets[@]}" >"$BUILD/build.log" 2>&1 ||
    { grep -E -A6 "error|warning" "$BUILD/build.log" | head -80; echo "FAIL: build"; exit 1; }
log "built ${targets[*]} in $((SECONDS - start)) s"
