#!/bin/bash
# The soak's CI seed under clang++ must reach full coverage and print exactly
# what it printed under g++ (soak_short's output): the same seed is the same
# run under any compiler.
#
# usage: same_soak.sh CLANG_BUILD_DIR GXX_OUTPUT SOAK_ARGS...
# Exits 77 (skipped) when there is no clang build.
set -u
BUILD=$1
GXX_OUTPUT=$2
shift 2
[ -x "$BUILD/tests/soak/soak_test" ] || { echo "no clang build of the soak in $BUILD"; exit 77; }
[ -s "$GXX_OUTPUT" ] || { echo "FAIL: no g++ soak output in $GXX_OUTPUT"; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
run=$(cd "$BUILD" && ./tests/soak/soak_test "$@")
status=$?
echo "$run"
[ "$status" = 0 ] || { echo "FAIL: the soak under clang++ (status $status)"; exit 1; }
if [ "$run" != "$(cat "$GXX_OUTPUT")" ]; then
    echo "FAIL: soak $* plays another run under clang++ than under g++:"
    diff "$GXX_OUTPUT" <(echo "$run")
    exit 1
fi
echo "the same run as under g++"
