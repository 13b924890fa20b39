#!/bin/bash
# Builds another revision of the game for benchmarks to compare against: its
# sources exported from git into DIR/src, a release build of the game and of
# its frame_cost in DIR/build. A folder that already holds that commit's
# build is only brought up to date.
#
# usage: baseline.sh REVISION DIR
set -eu
REV=$1
DIR=$2
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify --quiet "$REV^{commit}") || {
    echo "baseline: no revision '$REV' in this repository" >&2
    exit 1
}
mkdir -p "$DIR"
if [ "$(cat "$DIR/src/.revision" 2>/dev/null)" != "$commit" ]; then
    rm -rf "$DIR/src" "$DIR/build"
    mkdir -p "$DIR/src"
    git archive "$commit" | tar -x -C "$DIR/src"
    echo "$commit" >"$DIR/src/.revision"
fi
cmake -S "$DIR/src" -B "$DIR/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_SANITIZE=OFF \
    -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=ON >/dev/null
cmake --build "$DIR/build" -j "${JOBS:-2}" --target quarvel-memory frame_cost >/dev/null
echo "baseline: $REV ($(git log -1 --format='%h %s' "$commit")) built in $DIR/build"
