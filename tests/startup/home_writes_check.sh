#!/bin/bash
# The home-folder check the suites share (support/home_writes.sh) on homes
# made up for it: it lets the platform's caches pass and still catches
# anything of the game's own, in ~/.cache too.
set -u
# shellcheck source=../support/home_writes.sh
. "$(dirname "$0")/../support/home_writes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A home holding the platform's caches, and FILE (if given) besides.
home_with() { # FILE
    rm -rf "${work:?}/home"
    mkdir -p "$work/home"
    local cache
    for cache in "${PLATFORM_CACHES[@]}"; do
        mkdir -p "$work/home/$cache/sub" && echo cached >"$work/home/$cache/sub/entry"
    done
    if [ -n "$1" ]; then
        mkdir -p "$(dirname "$work/home/$1")" && echo written >"$work/home/$1"
    fi
}

home_with ""
found=$(home_writes "$work/home")
[ -z "$found" ] || { echo "FAIL: the platform's caches alone count as written: $found"; failed=1; }

for file in .quarvel-memory .config/quarvel-memory/settings .local/share/quarvel-memory/scores \
    .cache/quarvel-memory/state .cache/scores .cache/fontconfig.txt .cache/mesa_shader_cache2/x; do
    home_with "$file"
    found=$(home_writes "$work/home")
    if [ -z "$found" ]; then
        echo "FAIL: ~/$file slips past"
        failed=1
    else
        echo "ok: ~/$file is caught (${found#"$work/home/"})"
    fi
done
[ "$failed" = 0 ]
