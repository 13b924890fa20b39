#!/bin/sh
# usage: check_demo.sh RUNNER SCRIPT EXPECTED [WxH]
# Set RECORD=1 to write EXPECTED from this run instead (then read the diff!).
runner=$1 script=$2 expected=$3 size=${4:-800x600}
out=$("$runner" --size "$size" "$script") || { echo "demo runner failed"; exit 1; }
if [ "${RECORD:-0}" = 1 ]; then
    printf '%s\n' "$out" >"$expected"
    echo "recorded $expected"
    exit 0
fi
printf '%s\n' "$out" | diff -u "$expected" - && echo "demo matches"
