#!/bin/bash
# Builds the Debian package from a release build of its own, unpacks it into
# a scratch root (nothing is installed on this machine) and checks what a
# player would get from `apt install`: the control data and its dependencies
# (and which SDL apt would choose for them), the same bytes from a second
# build, lintian's verdict, AppStream's, Debian's games
# layout, a hardened and stripped game, the menu entry, AppStream metadata,
# manual page and changelog; the launcher's options, the game running headless
# through it and quitting cleanly on SIGTERM, a scaled window on a virtual X
# display (drawn from the pictures' masters: the game says nothing), and the
# one line that says why a start failed. Also
# installs with `cmake --install` into a scratch prefix, to see the same
# launcher work from another place.
#
# usage: package.sh SOURCE_DIR WORK_DIR
set -u
SRC=$(realpath "$1")
WORK=$2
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

# A release build in DIR and its .deb, packed as `make package` packs, with
# the environment given; sets DEB. Build folders are kept between runs, so a
# second run only rebuilds what changed.
build_deb() { # DIR ENV-ARGS...
    local dir=$1 name
    shift
    name=$(basename "$dir")
    cmake -S "$SRC" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUARVEL_SANITIZE=OFF \
        -DQUARVEL_TESTS=OFF -DQUARVEL_BENCHMARKS=OFF >"$WORK/$name.configure.log" 2>&1 ||
        { cat "$WORK/$name.configure.log"; echo "FAIL: configure $dir"; exit 1; }
    cmake --build "$dir" -j 2 >"$WORK/$name.build.log" 2>&1 || { tail -30 "$WORK/$name.build.log"; echo "FAIL: build $dir"; exit 1; }
    rm -f "$dir"/quarvel-memory_*.deb
    env "$@" cmake --build "$dir" --target deb >"$WORK/$name.cpack.log" 2>&1 ||
        { cat "$WORK/$name.cpack.log"; echo "FAIL: cpack in $dir"; exit 1; }
    local debs=("$dir"/quarvel-memory_*.deb)
    [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in $dir: ${debs[*]}"; exit 1; }
    DEB=${debs[0]}
}

log "release build and cpack in $BUILD"
start=$SECONDS
umask 022 # this build's; the second is made under 077
build_deb "$BUILD" -u SOURCE_DATE_EPOCH
log "built $(basename "$DEB") in $((SECONDS - start)) s"

# ---- the same bytes from another build ---------------------------------------
# Unless told otherwise, the package's date is the last commit's (or the
# changelog's, outside git): every entry carries it, owned by root. Another
# build in another folder, told that date and made under umask 077 where the
# first had 022, must make the very same bytes.
epoch=$(git -C "$SRC" log -1 --format=%ct 2>/dev/null) ||
    epoch=$(dpkg-parsechangelog -l "$SRC/packaging/changelog" -S Timestamp)
when=$(date -d "@$epoch" '+%F %T')
for part in --fsys-tarfile --ctrl-tarfile; do
    stray=$(dpkg-deb "$part" "$DEB" | tar -tv --full-time | awk -v w="$when" '$4 " " $5 != w || $2 != "root/root"' | head -3)
    [ -z "$stray" ] || fail "dpkg-deb $part: entries not dated $when (the last commit) or not root's: $stray"
done
FIRST_DEB=$DEB
(umask 077 && build_deb "$WORK/build-again" SOURCE_DATE_EPOCH="$epoch") || exit 1
DEB=$(echo "$WORK"/build-again/quarvel-memory_*.deb)
cmp "$FIRST_DEB" "$DEB" || fail "two builds of one commit, under umask 022 and 077, made different packages: $FIRST_DEB, $DEB"
log "a second build in $WORK/build-again, under umask 077, made the same $(stat -c %s "$DEB") bytes"
# cpack alone would pack with the umask's modes: it refuses any but 022.
(umask 077 && cd "$WORK/build-again" && cpack -G DEB) >"$WORK/cpack-077.log" 2>&1 &&
    fail "cpack packed under umask 077"
grep -q "umask 0077" "$WORK/cpack-077.log" || fail "cpack under umask 077 failed without naming the umask: $(tail -5 "$WORK/cpack-077.log")"
DEB=$FIRST_DEB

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
# The SDL 1.2 the game is tested on (the compatibility shim) before classic
# SDL 1.2, and before SDL_image and SDL_ttf, whose own dependency on
# libsdl1.2debian apt would otherwise settle first, with classic SDL.
[ "$(head -1 <<<"$dep_groups")" = "libsdl1.2-compat-shim|libsdl1.2debian" ] ||
    fail "Depends does not start with 'libsdl1.2-compat-shim | libsdl1.2debian': $depends"
[ "$(grep -c 'libsdl1\.2debian\|libsdl1\.2-compat-shim' <<<"$dep_groups")" = 1 ] ||
    fail "Depends names SDL 1.2 more than once: $depends"

# What apt makes of those Depends on a machine without SDL 1.2: a simulated
# install against this machine's package lists, with the SDL 1.2 family (and
# what depends on it) taken out of a copy of dpkg's status.
if apt-cache policy libsdl1.2-compat-shim 2>/dev/null | grep -q 'Candidate: [0-9]'; then
    awk -v RS= -v ORS='\n\n' '!/(^|\n)(Package|Depends|Pre-Depends): [^\n]*(libsdl1\.2|libsdl-image1\.2|libsdl-ttf2\.0)/' \
        /var/lib/dpkg/status >"$WORK/status.without-sdl"
    apt-get -s -o Dir::State::status="$WORK/status.without-sdl" install --no-install-recommends "$DEB" \
        >"$WORK/apt.log" 2>&1 || fail "apt would not install the package: $(grep -E '^E:' "$WORK/apt.log")"
    log "apt would install: $(awk '$1 == "Inst" && $2 ~ /^libsdl/ { print $2 }' "$WORK/apt.log" | xargs)"
    # Whatever their names (Debian 13's libsdl1.2debian is sdl12-compat too),
    # the SDL 1.2 packages apt chose must be built from sdl12-compat.
    sdl=0
    while read -r pkg pkg_version; do
        from=$(apt-cache show "$pkg=$pkg_version" 2>/dev/null | sed -n 's/^Source: \([^ ]*\).*/\1/p' | head -1)
        log "  $pkg $pkg_version comes from ${from:=$pkg}"
        [ "$from" = sdl12-compat ] || fail "apt would install $pkg $pkg_version, built from $from, not sdl12-compat"
        sdl=$((sdl + 1))
    done < <(awk '$1 == "Inst" && $2 ~ /^libsdl1\.2/ { print $2, substr($3, 2) }' "$WORK/apt.log")
    [ "$sdl" -gt 0 ] || fail "apt would install no SDL 1.2"
else
    log "no package lists (apt-get update): not simulating what apt would install"
fi

# ---- lintian -----------------------------------------------------------------
# No error and no warning, but for appstream-metadata-validation-failed (a
# newer lintian's word for AppStream's remark, which the AppStream check below
# holds to the missing homepage alone); what it still notes must be explained
# in docs/packaging.md.
lintian --pedantic --display-info "$DEB" >"$WORK/lintian.log" 2>&1
log "lintian --pedantic --display-info: $(grep -c '^[A-Z]: ' "$WORK/lintian.log") tags"
sed 's/^/  /' "$WORK/lintian.log" | grep -v 'running with root privileges'
grep -E '^[EW]: ' "$WORK/lintian.log" | grep -qv '^W: quarvel-memory: appstream-metadata-validation-failed ' &&
    fail "lintian reports errors or warnings"
for tag in $(awk '/^[WIP]: / { print $3 }' "$WORK/lintian.log" | sort -u); do
    grep -q "$tag" "$SRC/docs/packaging.md" || fail "lintian notes $tag, which docs/packaging.md does not explain"
done

# ---- unpacked layout -------------------------------------------------------
rm -rf "$ROOT"
dpkg-deb -x "$DEB" "$ROOT" || { echo "FAIL: dpkg-deb -x"; exit 1; }
DATA=$ROOT/usr/share/games/quarvel-memory
LIB=$ROOT/usr/lib/games/quarvel-memory
LAUNCHER=$ROOT/usr/games/quarvel-memory

bad_owner=$(dpkg-deb -c "$DEB" | awk '$2 != "root/root" { print $NF }' | head -3)
[ -z "$bad_owner" ] || fail "entries not owned by root: $bad_owner"
writable=$(dpkg-deb -c "$DEB" | awk 'substr($1, 1, 1) != "l" && (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w") { print $NF }' | head -3)
[ -z "$writable" ] || fail "group- or world-writable entries: $writable"

[ -x "$LAUNCHER" ] && head -1 "$LAUNCHER" | grep -q '^#!/bin/sh' || fail "usr/games/quarvel-memory is not an executable sh script"
# Both programs stripped, sections and all, and hardened as Debian builds.
for program in quarvel-memory fit-scale; do
    elf=$LIB/$program
    file -b "$elf" | grep -q 'ELF.*executable' || { fail "no $program executable in usr/lib/games/quarvel-memory: $(file -b "$elf")"; continue; }
    file -b "$elf" | grep -q 'not stripped' && fail "$program is not stripped"
    readelf -SW "$elf" | grep -qE ' \.(comment|note) ' && fail "$program keeps a .comment or .note section"
    nm -D "$elf" 2>/dev/null | grep -q __asan && fail "$program is a sanitizer build"
    readelf -hW "$elf" | grep -q 'Type: *DYN' || fail "$program is not position-independent (PIE)"
    readelf -lW "$elf" | grep -q GNU_RELRO || fail "$program has no read-only relocations (relro)"
    readelf -dW "$elf" | grep -qE 'BIND_NOW|FLAGS.*NOW' || fail "$program is not linked with bind-now"
    nm -D "$elf" | grep -q __stack_chk_fail || fail "$program has no stack protector"
done
nm -D "$LIB/quarvel-memory" | grep -qE '__[a-z]+_chk@' || fail "the game calls no fortified functions"

# Media is exactly what the build made, but for the font, which is a link
# to the system's Liberation Sans (it comes from fonts-liberation).
diff <(cd "$BUILD/Media" && find . -type f | sort) <(cd "$DATA/Media" && find . -type f -o -type l | sort) \
    >"$WORK/media.diff" || fail "packaged Media differs from the build's: $(head -5 "$WORK/media.diff")"
for f in $(cd "$BUILD/Media" && find . -type f ! -name arial.ttf); do
    cmp -s "$BUILD/Media/$f" "$DATA/Media/$f" || fail "Media/$f differs from the build's"
done
font_link=$(readlink "$DATA/Media/arial.ttf")
case $font_link in
"") fail "Media/arial.ttf is not a link" ;;
/*) fail "Media/arial.ttf links to $font_link: within /usr the link must be relative" ;;
esac
font=$(realpath -m "/usr/share/games/quarvel-memory/Media/$font_link")
dpkg -S "$font" 2>/dev/null | grep -q '^fonts-liberation:' || fail "Media/arial.ttf links to $font, which fonts-liberation does not own"

desktop=$ROOT/usr/share/applications/quarvel-memory.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the .desktop file"
grep -qx 'Exec=quarvel-memory' "$desktop" || fail "the .desktop file does not start quarvel-memory from PATH"
grep -qx 'Icon=quarvel-memory' "$desktop" || fail "the .desktop file does not name the icon"
# The Large window and Fullscreen actions: listed, and starting the launcher
# scaled to fit, or fullscreen.
grep -qx 'Actions=large-window;fullscreen;' "$desktop" &&
    sed -n '/^\[Desktop Action large-window\]$/,/^\[/p' "$desktop" | grep -qx 'Name=Large window' &&
    sed -n '/^\[Desktop Action large-window\]$/,/^\[/p' "$desktop" | grep -qx 'Exec=quarvel-memory --scale auto' ||
    fail "the .desktop file has no 'Large window' action starting quarvel-memory --scale auto"
sed -n '/^\[Desktop Action fullscreen\]$/,/^\[/p' "$desktop" | grep -qx 'Name=Fullscreen' &&
    sed -n '/^\[Desktop Action fullscreen\]$/,/^\[/p' "$desktop" | grep -qx 'Exec=quarvel-memory --fullscreen' ||
    fail "the .desktop file has no 'Fullscreen' action starting quarvel-memory --fullscreen"
for size in 48 64 128 256; do
    icon=$ROOT/usr/share/icons/hicolor/${size}x$size/apps/quarvel-memory.png
    file -b "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size," || fail "no ${size}x$size PNG icon: $(file -b "$icon" 2>&1)"
done
[ -s "$ROOT/usr/share/icons/hicolor/scalable/apps/quarvel-memory.svg" ] || fail "no scalable icon"
[ -s "$ROOT/usr/share/doc/quarvel-memory/copyright" ] || fail "no copyright file"

# AppStream: about this release and this menu entry, and no remark but the
# one docs/packaging.md explains: the missing homepage (the project has no public
# page). AppStream before 1.0 (Debian 12) does not ask for a homepage, nor
# know the developer element, which it notes instead.
metainfo=$ROOT/usr/share/metainfo/org.example.quarvel_memory.metainfo.xml
if [ ! -s "$metainfo" ]; then
    fail "no AppStream metainfo in usr/share/metainfo"
else
    appstreamcli validate --no-net --pedantic "$metainfo" >"$WORK/appstream.log" 2>&1
    remarks=$(sed -nE 's/^([EWIP]): [^ ]+ /\1: /p' "$WORK/appstream.log" | sort -u)
    expected="W: url-homepage-missing"
    dpkg --compare-versions "$(appstreamcli --version | awk '{ print $NF }')" lt 1.0 &&
        expected="I: unknown-tag developer"
    [ "$remarks" = "$expected" ] ||
        fail "appstreamcli validate --pedantic: wanted only '$expected', got: $(cat "$WORK/appstream.log")"
    for tag in $(awk '{ print $2 }' <<<"$remarks"); do
        grep -q "$tag" "$SRC/docs/packaging.md" || fail "AppStream notes $tag, which docs/packaging.md does not explain"
    done
    grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's latest release is not $version"
    grep -q '<launchable type="desktop-id">quarvel-memory.desktop</launchable>' "$metainfo" ||
        fail "the metainfo does not name the installed menu entry"
fi

# The changelog: Debian's format, gzipped at the most, about this version.
changelog=$ROOT/usr/share/doc/quarvel-memory/changelog.gz
if gzip -t "$changelog" 2>/dev/null; then
    zcat "$changelog" >"$WORK/changelog"
    [ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$version" ] ||
        fail "the changelog's latest entry is not $version"
else
    fail "no gzipped changelog in usr/share/doc/quarvel-memory"
fi
zcat "$ROOT/usr/share/man/man6/quarvel-memory.6.gz" 2>/dev/null | grep -q "^\.TH QUARVEL-MEMORY 6 .*quarvel-memory $version" ||
    fail "no manual page for quarvel-memory $version in section 6"

# Nothing else: no build tools, tests or headers.
unexpected=$(cd "$ROOT" && find . ! -type d | sed 's|^\./||' | grep -vE '^usr/games/quarvel-memory$|^usr/lib/games/quarvel-memory/(quarvel-memory|fit-scale)$|^usr/share/games/quarvel-memory/Media/.*$|^usr/share/applications/quarvel-memory\.desktop$|^usr/share/metainfo/org\.example\.quarvel_memory\.metainfo\.xml$|^usr/share/icons/hicolor/([0-9]+x[0-9]+/apps/quarvel-memory\.png|scalable/apps/quarvel-memory\.svg)$|^usr/share/man/man6/quarvel-memory\.6\.gz$|^usr/share/doc/quarvel-memory/(copyright|changelog\.gz)$')
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"

# Every library the programs are linked against comes from a package they
# depend on.
while read -r lib; do
    path=$(ldd "$LIB/quarvel-memory" | awk -v l="$lib" '$1 == l { print $3 }')
    [ -n "$path" ] && [ "$path" != "not" ] || { fail "$lib is not found on this machine"; continue; }
    # Debian 12 registers a library under /lib or /usr/lib, whichever its
    # package used; ldd may name either, and the file may be a link.
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr${path#/usr}" 2>/dev/null ||
        dpkg -S "${path#/usr}" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null)
    owner=${owner%%:*}
    if [ -z "$owner" ]; then
        fail "no package owns $path ($lib)"
    elif ! depends_on "$(sed 's/[.+]/\\&/g' <<<"$owner")"; then
        fail "$lib comes from $owner, which Depends does not name"
    fi
done < <(objdump -p "$LIB/quarvel-memory" "$LIB/fit-scale" | awk '$1 == "NEEDED" { print $2 }' | sort -u)

# fonts-liberation, a dependency, is not unpacked here: the one file of it
# the game opens goes where the package's link expects it.
mkdir -p "$ROOT$(dirname "$font")"
ln -s "$font" "$ROOT$font"

# ---- the launcher's own options --------------------------------------------
# The game is headless here; it would run until killed, so an option that
# started it would hit the time-out.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
SCRATCH_HOME=$WORK/home
rm -rf "$SCRATCH_HOME"
mkdir -p "$SCRATCH_HOME"
export HOME=$SCRATCH_HOME XDG_CONFIG_HOME=$SCRATCH_HOME/.config XDG_CACHE_HOME=$SCRATCH_HOME/.cache

# Runs the launcher with ARGS, expecting STATUS; leaves $WORK/opt.out, .err.
launcher_says() { # WHAT STATUS ARGS...
    local what=$1 want=$2 status
    shift 2
    (cd / && exec timeout -s KILL 20 "$LAUNCHER" "$@") >"$WORK/opt.out" 2>"$WORK/opt.err"
    status=$?
    [ "$status" = "$want" ] || { fail "$what: exit status $status, wanted $want ($(cat "$WORK/opt.err"))"; return 1; }
}

log "the launcher's options"
for help in --help -h; do
    if launcher_says "$help" 0 $help; then
        grep -q -- '--scale FACTOR' "$WORK/opt.out" && grep -q -- '--scale auto' "$WORK/opt.out" &&
            grep -q -- '--version' "$WORK/opt.out" || fail "$help does not describe the options: $(cat "$WORK/opt.out")"
        [ -s "$WORK/opt.err" ] && fail "$help wrote to stderr: $(cat "$WORK/opt.err")"
    fi
done
if launcher_says --version 0 --version; then
    [ "$(cat "$WORK/opt.out")" = "quarvel-memory $version" ] || fail "--version printed '$(cat "$WORK/opt.out")'"
fi
# Usage errors: status 2, one line on stderr that names the problem.
while IFS='|' read -r args pattern; do
    # shellcheck disable=SC2086 # the arguments of each case, split on spaces
    if launcher_says "'$args'" 2 $args; then
        [ "$(wc -l <"$WORK/opt.err")" = 1 ] && grep -qE "^quarvel-memory: .*$pattern" "$WORK/opt.err" ||
            fail "'$args': wanted one line matching /$pattern/, got: $(cat "$WORK/opt.err")"
        [ -s "$WORK/opt.out" ] && fail "'$args' wrote to stdout: $(cat "$WORK/opt.out")"
    fi
done <<'EOF'
--scale|needs a factor
--scale 0|from 0\.5 to 8.*'0'
--scale 0.25|'0\.25'
--scale 9|'9'
--scale 8.01|'8\.01'
--scale -1|'-1'
--scale abc|'abc'
--scale 1.5x|'1\.5x'
--scale 1,5|'1,5'
--scale .5|'\.5'
--scale 2.|'2\.'
--scale 1.2.3|'1\.2\.3'
--scale=|''
--scale=big|'big'
--fullscreen=yes|unknown option '--fullscreen=yes'
extra|unexpected argument 'extra'
--scale 2 extra|unexpected argument 'extra'
EOF

# ---- the unpacked game through its launcher --------------------------------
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
# shellcheck source=../support/displays.sh
. "$(dirname "$0")/../support/displays.sh"
# shellcheck source=../support/home_writes.sh
. "$(dirname "$0")/../support/home_writes.sh"

# Starts the launcher (with ARGS) from another folder, waits for the game
# behind it, sends SIGTERM to TARGET (launcher or game) and checks that both
# end with 0 and nothing is written anywhere.
run_and_terminate() {
    local launcher=$1 target=$2 data=$3 lpid gpid status before
    shift 3
    before=$(cd "$data" && find . | sort | md5sum)
    (cd / && exec "$launcher" "$@") >"$WORK/run.out" 2>&1 &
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
    grep -q '^quarvel-memory: ' "$WORK/run.out" && fail "the launcher spoke after a clean run: $(cat "$WORK/run.out")"
    kill -0 "$gpid" 2>/dev/null && fail "the game outlived its launcher"
    [ "$(cd "$data" && find . | sort | md5sum)" = "$before" ] || fail "the run wrote into $data"
    [ -z "$(home_writes "$SCRATCH_HOME")" ] || fail "the run wrote into the home folder: $(home_writes "$SCRATCH_HOME")"
}

log "game runs headless from the unpacked package; SIGTERM ends it with 0"
run_and_terminate "$LAUNCHER" launcher "$DATA"
run_and_terminate "$LAUNCHER" game "$DATA"
run_and_terminate "$LAUNCHER" game "$DATA" --scale 1.5

# One broken start through the launcher: the game's code passed on, and
# stderr ending with exactly one line of the game's or the launcher's that
# matches the pattern (above it may stand what the libraries printed, such
# as libpng's complaint about a cut-short file).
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


log "a failed start ends with one line that says why"
with_missing Images/randen.png expect_message "no randen.png" 8 "cannot load Media/Images/randen\.png: No such file"
with_missing Images/Help/p3.png expect_message "no help page 3" 3 "cannot load Media/Images/Help/p3\.png: No such file"
with_truncated Images/Help/p5.png expect_message "a cut-short help page 5" 5 "cannot load Media/Images/Help/p5\.png: "
with_missing Images/Cards/image5.png expect_message "no card face 5" 7 "cannot load Media/Images/Cards/image5\.png: No such file"
with_missing Images/Help/p7.png expect_message "no help page 7" 7 "cannot load Media/Images/Help/p7\.png: No such file"
with_truncated Images/Cards/image9.png expect_message "a cut-short card face" 7 "cannot load Media/Images/Cards/image9\.png: "
with_missing Images/x.png expect_message "no x.png" 1 "cannot load Media/Images/x\.png: No such file"
with_missing arial.ttf expect_message "no font" 1 "cannot load Media/arial\.ttf: No such file"
with_truncated Images/about.png expect_message "a cut-short about.png" 1 "cannot load Media/Images/about\.png: "
SDL_VIDEODRIVER=no-such-driver expect_message "no usable video driver" 1 "cannot start SDL: .*no-such-driver"
# Without a display SDL would fall back to a driver that shows nothing; the
# game refuses it at once and says why. XDG_RUNTIME_DIR unset, as under su,
# ssh or a chroot: SDL 3 then prints a line of its own first.
nowhere=$(free_display) || fail "no free display number from :90 to :199"
(
    unset SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR
    expect_message "DISPLAY unset" 1 "cannot open the window: no display.*DISPLAY is not set"
    DISPLAY=$nowhere expect_message "DISPLAY=$nowhere, no X server" 1 "cannot open the window: no display answers at DISPLAY=$nowhere\$"
    # What an X server killed outright leaves: its socket file, with nothing
    # listening on it.
    stale=/tmp/.X11-unix/X${nowhere#:}
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix # as X servers make it
    if perl -MSocket -e 'socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die "$!\n"; bind($s, pack_sockaddr_un($ARGV[0])) or die "$!\n"' "$stale"; then
        DISPLAY=$nowhere expect_message "DISPLAY=$nowhere, a dead server's socket file" 1 \
            "cannot open the window: no display answers at DISPLAY=$nowhere\$"
        rm -f "$stale"
    else
        fail "could not leave a socket file at $stale"
    fi
    exit "$failed"
)
failed=$?

# ---- a scaled window on a virtual X display ----------------------------------
# 1920x1440: --scale auto fits 2 there (1600x1200 and room for panels).
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null' EXIT

WID=""
LPID=""
# Starts the launcher with ARGS on the display and waits for its window.
start_window() {
    (cd / && exec "$LAUNCHER" "$@") >"$WORK/window.out" 2>&1 &
    LPID=$!
    WID=""
    for _ in $(seq 600); do
        kill -0 "$LPID" 2>/dev/null || return 1
        WID=$(xdotool search --name '^Quarvel Memory \(C\)' 2>/dev/null | head -1)
        [ -n "$WID" ] && return 0
        sleep 0.1
    done
    return 1
}
stop_window() {
    kill -TERM "$LPID" 2>/dev/null
    timeout 30 tail --pid="$LPID" -f /dev/null
    wait "$LPID"
    local status=$?
    [ "$status" = 0 ] || fail "the scaled game ended with $status after SIGTERM: $(cat "$WORK/window.out")"
}
window_size() { xdotool getwindowgeometry "$WID" | awk '/Geometry:/ { print $2 }'; }

# Waits, bounded, for a command to succeed.
within() { # SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# shellcheck source=../support/window_input.sh
. "$(dirname "$0")/../support/window_input.sh"
INPUT_TIMEOUT=30
move() { # WX WY GX GY
    pointer_to "$@" || { fail "window ($1, $2) never reached the game as ($3, $4): $(caption)"; return 1; }
}
click() { # WX WY GX GY
    click_at "$@" || { fail "no frames saw a whole click at window ($1, $2): $(caption)"; return 1; }
}

# Which menu shows, in the window drawn at twice the size.
# shellcheck source=../support/menu_fingerprint.sh
. "$(dirname "$0")/../support/menu_fingerprint.sh"

log "a scaled window on a virtual display"
if start_xvfb 1920x1440x24 "$WORK/xvfb.log"; then
    (
        export DISPLAY=$XVFB_DISPLAY
        unset SDL_VIDEODRIVER
        if start_window --scale 2; then
            [ "$(window_size)" = 1600x1200 ] || fail "--scale 2 made a $(window_size) window, wanted 1600x1200"
            # Play at the game's (600, 230) is at (1200, 460) in the window.
            move 180 600 90 300 # the menu background, nothing to hover
            within 60 menu_rests 2 || fail "the main menu never came to rest: $(menu_labels 2)"
            main=$MENU
            click 1200 460 600 230 && move 180 600 90 300
            within 60 menu_other_than "$main" 2 || fail "clicking Play at (1200, 460) did not open the difficulty menu"
            log "--scale 2: 1600x1200; Play at window (1200, 460) opened the difficulty menu (labels $main -> $MENU)"
            # Back, at the game's (600, 530), brings the main menu back.
            click 1200 1060 600 530 && move 180 600 90 300
            within 60 menu_is "$main" 2 || fail "clicking Back at (1200, 1060) did not bring back the main menu"
            # A master it cannot load, it would draw enlarged and say so.
            ! grep '^quarvel-memory: ' "$WORK/window.out" || fail "the game at --scale 2 spoke"
            stop_window
        else
            fail "no window with --scale 2: $(cat "$WORK/window.out")"
            kill -TERM "$LPID" 2>/dev/null
        fi
        if start_window --scale auto; then
            [ "$(window_size)" = 1600x1200 ] || fail "--scale auto made a $(window_size) window on a 1920x1440 screen, wanted 1600x1200"
            log "--scale auto on 1920x1440: $(window_size)"
            stop_window
        else
            fail "no window with --scale auto: $(cat "$WORK/window.out")"
            kill -TERM "$LPID" 2>/dev/null
        fi
        exit "$failed"
    )
    failed=$?
    kill -TERM "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
else
    fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
fi

log "cmake --install into another prefix"
PREFIX=$WORK/prefix
rm -rf "$PREFIX"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || fail "cmake --install failed: $(tail -5 "$WORK/install.log")"
[ -x "$PREFIX/games/quarvel-memory" ] && [ -x "$PREFIX/lib/games/quarvel-memory/quarvel-memory" ] &&
    [ -d "$PREFIX/share/games/quarvel-memory/Media" ] ||
    fail "cmake --install did not lay out games/, lib/games/quarvel-memory/ and share/games/quarvel-memory/"
# Outside /usr the font link is absolute, so it survives a moved prefix.
[ "$(readlink "$PREFIX/share/games/quarvel-memory/Media/arial.ttf")" = "$font" ] ||
    fail "in $PREFIX the font links to '$(readlink "$PREFIX/share/games/quarvel-memory/Media/arial.ttf")', not $font"
run_and_terminate "$PREFIX/games/quarvel-memory" launcher "$PREFIX/share/games/quarvel-memory"

if [ "$failed" = 0 ]; then
    log "passed in $((SECONDS - start)) s"
else
    echo "package: $failed failed"
    exit 1
fi
