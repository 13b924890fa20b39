#!/bin/bash
# The unit tests, and the sanitizer probe when the build has sanitizers, in
# the clang build that build.sh made.
#
# usage: unit_tests.sh CLANG_BUILD_DIR
# Exits 77 (skipped) when there is no clang build.
set -u
cd "$1" 2>/dev/null && [ -x tests/unit_tests ] || { echo "no clang build of the unit tests in $1"; exit 77; }
failed=0
# Every unit test suite in one process, which pays start-up once, as in make
# test's own build; each case still starts fresh. A crash shows the case it
# happened in as the last "[ RUN      ]" line.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ./tests/unit_tests || failed=1
if grep -q '^QUARVEL_SANITIZE:BOOL=ON$' CMakeCache.txt; then
    ctest -L '^sanitize$' --output-on-failure || failed=1
fi
[ $failed = 0 ]
