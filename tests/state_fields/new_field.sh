#!/bin/bash
# The frame snapshot (captureFrameState in app/frame_skip.cpp) must name every
# field of the records a frame reads, or the skip rule may leave out a frame
# that differs. A new field must therefore stop its build, even a bool that
# fits in a record's padding and leaves its size as it was. Each record gets
# one such field in a copy of its header, found first on the include path:
# the sources as they are must compile, and each changed copy must fail in
# the snapshot's own code.
#
# usage: new_field.sh CXX SOURCE_DIR WORK_DIR COMPILE-FLAGS...
set -u
CXX=$1
SRC=$(realpath "$2")
WORK=$3
shift 3
RECORDS="AppFlags MenuButton ScreenFader CardCell Board BackgroundScroll MainLoop"

FLAGS=("$@")
compile() { # INCLUDE-DIR LOG
    "$CXX" -std=c++17 -fsyntax-only -I"$1" -I"$SRC" "${FLAGS[@]}" "$SRC/app/frame_skip.cpp" >"$2" 2>&1
}

rm -rf "$WORK"
mkdir -p "$WORK/none"
failed=0
if compile "$WORK/none" "$WORK/as-is.log"; then
    echo "ok: the snapshot compiles as it is"
else
    echo "FAIL: the snapshot does not compile as it is:"
    head -20 "$WORK/as-is.log"
    exit 1
fi

for record in $RECORDS; do
    header=$(cd "$SRC" && grep -l "^struct $record {" app/*.h draw/*.h game/*.h menu/*.h)
    if [ "$(wc -w <<<"$header")" != 1 ]; then
        echo "FAIL: no single header defines $record: $header"
        failed=$((failed + 1))
        continue
    fi
    include=$WORK/$record
    mkdir -p "$include/$(dirname "$header")"
    sed "/^struct $record {/a\\    bool addedField = false;" "$SRC/$header" >"$include/$header"
    grep -q addedField "$include/$header" || { echo "FAIL: no field added to $record"; failed=$((failed + 1)); continue; }
    if compile "$include" "$WORK/$record.log"; then
        echo "FAIL: a new bool in $record ($header) slips past the snapshot"
        failed=$((failed + 1))
    elif grep -qE "app/frame_skip\.cpp:[0-9]+:[0-9]+: error" "$WORK/$record.log"; then
        echo "ok: a new bool in $record stops the build"
    else
        echo "FAIL: a new bool in $record stops the build, but not in the snapshot:"
        grep -m5 error "$WORK/$record.log"
        failed=$((failed + 1))
    fi
done
[ "$failed" = 0 ]
