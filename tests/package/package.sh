#!/bin/bash
# Builds the Debian package from a release build of its own, unpacks it into
# a scratch root (nothing is installed on this machine) and checks what a
# player would get from `apt install`: the control data and its dependencies,
# the file layout, the menu entry and icons, the game running headless through
# the launcher and quitting cleanly on SIGTERM, and the launcher's one-line
# explanation of each start-up code. Also installs with `cmake --install` into
# a scratch prefix, to see the same launcher work from another place.
#
# usage: package.sh SOURCE_DIR WORK_DIR
set -u
SRC=$(realpath "$1")
WORK=$2
BUILD=$WORK/build
ROOT=$WORK/root
mkdir -p "$WORK"
WORK=$(realpath "$WORK")
BUILD=$WORK/build
ROOT=$WORK/root
failed=0

fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}
log() { echo "[package $(date +%T)] $*"; }

log "release build and cpack in $BUILD"
start=$SECONDS
# Kept between runs, so a second run only rebuilds what changed.
cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DQUARVEL_SANITIZE=OFF \
    -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=OFF >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log"; echo "FAIL: configure"; exit 1; }
cmake --build "$BUILD" -j 2 >"$WORK/build.log" 2>&1 || { tail -30 "$WORK/build.log"; echo "FAIL: build"; exit 1; }
rm -f "$BUILD"/quarvel-memory_*.deb
(cd "$BUILD" && cpack -G DEB) >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$BUILD"/quarvel-memory_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in $BUILD: ${debs[*]}"; exit 1; }
DEB=${debs[0]}
log "built $(basename "$DEB") in $((SECONDS - start)) s"

# ---- control data ----------------------------------------------------------
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = quarvel-memory ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
version=$(sed -n 's/^project(quarvel-memory VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project says '$version'"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
depends=$(field Depends)
log "Depends: $depends"
dpkg-deb -I "$DEB" | grep -q "^ Depends: " || fail "dpkg-deb -I lists no Depends"

# Each alternative group of Depends, one per line, without versions.
dep_groups=$(tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//g; s/ //g')
depends_on() {
    local want=$1
    grep -qxE "([^|]*\|)*$want(\|[^|]*)*" <<<"$dep_groups"
}
for pkg in libsdl-image1.2 libsdl-ttf2.0-0 fonts-liberation libc6 libstdc\\+\\+6; do
    depends_on "$pkg" || fail "Depends lacks $pkg"
done
depends_on 'libsdl1\.2debian' || depends_on 'libsdl1\.2-compat-shim' ||
    fail "Depends lacks SDL 1.2 (libsdl1.2debian or libsdl1.2-compat-shim)"

# ---- unpacked layout -------------------------------------------------------
rm -rf "$ROOT"
dpkg-deb -x "$DEB" "$ROOT" || { echo "FAIL: dpkg-deb -x"; exit 1; }
DATA=$ROOT/usr/share/quarvel-memory
LAUNCHER=$ROOT/usr/bin/quarvel-memory

bad_owner=$(dpkg-deb -c "$DEB" | awk '$2 != "root/root" { print $NF }' | head -3)
[ -z "$bad_owner" ] || fail "entries not owned by root: $bad_owner"
writable=$(dpkg-deb -c "$DEB" | awk 'substr($1, 1, 1) != "l" && (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w") { print $NF }' | head -3)
[ -z "$writable" ] || fail "group- or world-writable entries: $writable"

[ -x "$LAUNCHER" ] && head -1 "$LAUNCHER" | grep -q '^#!/bin/sh' || fail "usr/bin/quarvel-memory is not an executable sh script"
file -b "$DATA/quarvel-memory" | grep -q 'ELF.*executable' || fail "no game executable in usr/share/quarvel-memory: $(file -b "$DATA/quarvel-memory")"
file -b "$DATA/quarvel-memory" | grep -q 'not stripped' && fail "the packaged game is not stripped"
nm -D "$DATA/quarvel-memory" 2>/dev/null | grep -q __asan && fail "the packaged game is a sanitizer build"

# Media is exactly what the build made, but for the font, which is a link
# to the system's Liberation Sans (it comes from fonts-liberation).
diff <(cd "$BUILD/Media" && find . -type f | sort) <(cd "$DATA/Media" && find . -type f -o -type l | sort) \
    >"$WORK/media.diff" || fail "packaged Media differs from the build's: $(head -5 "$WORK/media.diff")"
for f in $(cd "$BUILD/Media" && find . -type f ! -name arial.ttf); do
    cmp -s "$BUILD/Media/$f" "$DATA/Media/$f" || fail "Media/$f differs from the build's"
done
[ -L "$DATA/Media/arial.ttf" ] || fail "Media/arial.ttf is not a link"
font=$(readlink "$DATA/Media/arial.ttf")
dpkg -S "$font" 2>/dev/null | grep -q '^fonts-liberation:' || fail "Media/arial.ttf links to $font, which fonts-liberation does not own"

desktop=$ROOT/usr/share/applications/quarvel-memory.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the .desktop file"
grep -qx 'Exec=quarvel-memory' "$desktop" || fail "the .desktop file does not start quarvel-memory from PATH"
grep -qx 'Icon=quarvel-memory' "$desktop" || fail "the .desktop file does not name the icon"
for size in 48 64 128 256; do
    icon=$ROOT/usr/share/icons/hicolor/${size}x$size/apps/quarvel-memory.png
    file -b "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size," || fail "no ${size}x$size PNG icon: $(file -b "$icon" 2>&1)"
done
[ -s "$ROOT/usr/share/icons/hicolor/scalable/apps/quarvel-memory.svg" ] || fail "no scalable icon"
[ -s "$ROOT/usr/share/doc/quarvel-memory/copyright" ] || fail "no copyright file"

# Nothing else: no build tools, tests or headers.
unexpected=$(cd "$ROOT" && find . ! -type d | sed 's|^\./||' | grep -vE '^usr/bin/quarvel-memory$|^usr/share/quarvel-memory/(quarvel-memory|Media/.*)$|^usr/share/applications/quarvel-memory\.desktop$|^usr/share/icons/hicolor/([0-9]+x[0-9]+/apps/quarvel-memory\.png|scalable/apps/quarvel-memory\.svg)$|^usr/share/doc/quarvel-memory/copyright$')
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"

# Every library the game is linked against comes from a package it depends on.
while read -r lib; do
    path=$(ldd "$DATA/quarvel-memory" | awk -v l="$lib" '$1 == l { print $3 }')
    [ -n "$path" ] && [ "$path" != "not" ] || { fail "$lib is not found on this machine"; continue; }
    # Debian 12 registers a library under /lib or /usr/lib, whichever its
    # package used; ldd may name either, and the file may be a link.
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr${path#/usr}" 2>/dev/null ||
        dpkg -S "${path#/usr}" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null)
    owner=${owner%%:*}
    if [ -z "$owner" ]; then
        fail "no package owns $path ($lib)"
    elif ! depends_on "$(sed 's/[.+]/\\&/g' <<<"$owner")"; then
        # The SDL 1.2 shim stands in for libsdl1.2debian and provides it.
        [ "$owner" = libsdl1.2-compat-shim ] && depends_on 'libsdl1\.2debian' ||
            fail "$lib comes from $owner, which Depends does not name"
    fi
done < <(objdump -p "$DATA/quarvel-memory" | awk '$1 == "NEEDED" { print $2 }')

# ---- the unpacked game through its launcher --------------------------------
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
SCRATCH_HOME=$WORK/home
rm -rf "$SCRATCH_HOME"
mkdir -p "$SCRATCH_HOME"
export HOME=$SCRATCH_HOME XDG_CONFIG_HOME=$SCRATCH_HOME/.config XDG_CACHE_HOME=$SCRATCH_HOME/.cache

# The game process the launcher started: its only child.
child_of() {
    local parent=$1 s
    for s in /proc/[0-9]*/status; do
        if [ "$(awk '/^PPid:/ { print $2 }' "$s" 2>/dev/null)" = "$parent" ]; then
            basename "$(dirname "$s")"
            return 0
        fi
    done
    return 1
}

# shellcheck source=../support/signals.sh
. "$(dirname "$0")/../support/signals.sh"

# Starts the launcher from another folder, waits for the game behind it, sends
# SIGTERM to TARGET (launcher or game) and checks that both end with 0 and
# nothing is written anywhere.
run_and_terminate() {
    local launcher=$1 target=$2 data=$3 lpid gpid status before
    before=$(cd "$data" && find . | sort | md5sum)
    (cd / && exec "$launcher") >"$WORK/run.out" 2>&1 &
    lpid=$!
    gpid=""
    for _ in $(seq 200); do
        gpid=$(child_of "$lpid") && break
        sleep 0.05
    done
    if [ -z "$gpid" ]; then
        wait "$lpid"
        fail "the launcher started no game (status $?): $(cat "$WORK/run.out")"
        return
    fi
    [ "$(readlink "/proc/$gpid/cwd")" = "$(realpath "$data")" ] || fail "the game runs in $(readlink "/proc/$gpid/cwd"), not in $data"
    if ! wait_for_handler "$gpid"; then
        kill -KILL "$gpid" "$lpid" 2>/dev/null
        fail "the game never caught SIGTERM"
        return
    fi
    sleep 0.3 # a few frames of the main loop
    if [ "$target" = launcher ]; then kill -TERM "$lpid"; else kill -TERM "$gpid"; fi
    timeout 30 tail --pid="$lpid" -f /dev/null
    kill -0 "$lpid" 2>/dev/null && { kill -KILL "$gpid" "$lpid"; fail "still running 30 s after SIGTERM to the $target"; return; }
    wait "$lpid"
    status=$?
    [ "$status" = 0 ] || fail "SIGTERM to the $target: exit status $status, wanted 0 ($(cat "$WORK/run.out"))"
    [ -s "$WORK/run.out" ] && fail "a clean run printed: $(cat "$WORK/run.out")"
    kill -0 "$gpid" 2>/dev/null && fail "the game outlived its launcher"
    [ "$(cd "$data" && find . | sort | md5sum)" = "$before" ] || fail "the run wrote into $data"
    [ -z "$(find "$SCRATCH_HOME" -mindepth 1 -not -path "$SCRATCH_HOME/.cache/fontconfig*" -print -quit)" ] ||
        fail "the run wrote into the home folder"
}

log "game runs headless from the unpacked package; SIGTERM ends it with 0"
run_and_terminate "$LAUNCHER" launcher "$DATA"
run_and_terminate "$LAUNCHER" game "$DATA"

# One broken start: the launcher must pass on the code and end stderr with
# exactly one line of its own matching the pattern (above it may stand what
# the libraries printed, such as libpng's complaint about a cut-short file).
expect_message() {
    local what=$1 code=$2 pattern=$3 status lines
    (cd / && exec timeout -s KILL 60 "$LAUNCHER") >"$WORK/msg.out" 2>"$WORK/msg.err"
    status=$?
    lines=$(grep -c '^quarvel-memory: ' "$WORK/msg.err")
    if [ "$status" != "$code" ]; then
        fail "$what: exit status $status, wanted $code"
    elif [ "$lines" != 1 ] || ! tail -1 "$WORK/msg.err" | grep -qE "^quarvel-memory: .*$pattern"; then
        fail "$what: wanted one line matching /$pattern/, got: $(cat "$WORK/msg.err")"
    else
        log "$what -> $code: $(tail -1 "$WORK/msg.err")"
    fi
    [ -s "$WORK/msg.out" ] && fail "$what: the launcher wrote to stdout: $(cat "$WORK/msg.out")"
}

# Moves one Media file away (or breaks it) for one start, then puts it back.
with_missing() {
    local rel=$1
    shift
    mv "$DATA/Media/$rel" "$WORK/aside"
    "$@"
    mv "$WORK/aside" "$DATA/Media/$rel"
}
with_truncated() {
    local rel=$1
    shift
    cp -P "$DATA/Media/$rel" "$WORK/aside"
    head -c 100 "$WORK/aside" >"$DATA/Media/$rel"
    "$@"
    mv "$WORK/aside" "$DATA/Media/$rel"
}

log "the launcher explains failed starts in one line"
M='.*/usr/share/quarvel-memory/Media'
with_missing Images/randen.png expect_message "no randen.png" 8 "code 8.*$M/Images/randen\.png"
with_missing Images/Help/p3.png expect_message "no help page 3" 3 "help page 3.*$M/Images/Help/p3\.png"
with_truncated Images/Help/p5.png expect_message "a cut-short help page 5" 5 "help page 5.*$M/Images/Help/p5\.png.*unreadable"
with_missing Images/Cards/image5.png expect_message "no card face 5" 7 "$M/Images/Cards/image5\.png is missing"
with_missing Images/Help/p7.png expect_message "no help page 7" 7 "$M/Images/Help/p7\.png is missing"
with_truncated Images/Cards/image9.png expect_message "a cut-short card face" 7 "code 7.*help page 7.*or a card face.*unreadable"
with_missing Images/x.png expect_message "no x.png" 1 "$M/Images/x\.png is missing"
with_missing arial.ttf expect_message "no font" 1 "$M/arial\.ttf is missing"
with_truncated Images/about.png expect_message "a cut-short about.png" 1 "code 1.*does not tell which"
SDL_VIDEODRIVER=no-such-driver expect_message "no usable video driver" 1 "code 1.*SDL could not open the window"

log "cmake --install into another prefix"
PREFIX=$WORK/prefix
rm -rf "$PREFIX"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install failed: $(tail -5 "$WORK/install.log")"
[ -x "$PREFIX/bin/quarvel-memory" ] && [ -x "$PREFIX/share/quarvel-memory/quarvel-memory" ] ||
    fail "cmake --install did not lay out bin/ and share/quarvel-memory/"
run_and_terminate "$PREFIX/bin/quarvel-memory" launcher "$PREFIX/share/quarvel-memory"

if [ "$failed" = 0 ]; then
    log "passed in $((SECONDS - start)) s"
else
    echo "package: $failed failed"
    exit 1
fi
