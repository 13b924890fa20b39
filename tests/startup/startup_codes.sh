#!/bin/bash
# Starts the real game headless against a scratch copy of Media in which one
# file is broken, and checks the exit status start-up gives for it and that
# its last line on stderr names that file; also that nothing was written to
# the working folder or the home folder, and that a broken icon (the one
# optional file) still lets the game run and quit cleanly.
#
# usage: startup_codes.sh GAME MEDIA CODES MODE [FILTER]
#        startup_codes.sh GAME MEDIA CODES oversized MAKE_PNG
#   CODES: expected_codes.txt, "CODE PATH" for every file start-up reads,
#         written out by hand; a file it does not list (the icon) must not
#         stop the game
#   MODE: missing | empty | truncated | foreign | fifo | unreadable; or
#         intact: one whole run with nothing broken, ended by SIGTERM, which
#         must exit 0; or folders: Media, then the working folder, unreadable;
#         or oversized: pictures just too large for SDL 1.2 to draw and far
#         too large, which MAKE_PNG writes, and the largest it can draw
#   FILTER: an extended regex over Media-relative paths: break every file it
#         matches (`.` for all of them) instead of the samples below
set -u
GAME=$(realpath "$1")
MEDIA=$(realpath "$2")
CODES=$(realpath "$3")
MODE=$4
FILTER=${5:-}

# Each way start-up loads a file has its own rule for the code, so one or two
# files of each code on each way: the font; Logo.png (a capital letter),
# randen.png (8) and about.png (read after it) of the fixed pictures; every
# help page (page N gives N); the first and the last card face; and the icon.
SAMPLES="arial.ttf Images/Logo.png Images/randen.png Images/about.png
Images/Help/p1.png Images/Help/p2.png Images/Help/p3.png Images/Help/p4.png
Images/Help/p5.png Images/Help/p6.png Images/Help/p7.png
Images/Cards/image1.png Images/Cards/image32.png favicon.bmp"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A sanitizer's report must not pass for a start-up code: by default it ends
# the process with status 1, the code most broken files are meant to give.
# (No leak check: a failed start frees nothing on purpose.)
export ASAN_OPTIONS=detect_leaks=0:exitcode=86 UBSAN_OPTIONS=exitcode=87:print_stacktrace=1

expected_code() {
    awk -v path="Media/$1" '$2 == path { code = $1 } END { print code + 0 }' "$CODES"
}

# Breaks one file the way MODE says. The folders a mode makes unreadable
# are the caller's.
break_file() {
    local f=$1
    case $MODE in
    intact | folders) ;;
    missing) rm -f "$f" ;;
    empty) : >"$f" ;;
    truncated) head -c $(($(stat -c %s "$f") / 3)) "$f" >"$f.cut" && mv "$f.cut" "$f" ;;
    # A real file of another format under the same name: the icon gets a PNG,
    # everything else the icon's BMP bytes.
    foreign)
        if [ "${f##*.}" = bmp ]; then cp "$MEDIA/Images/x.png" "$f"; else cp "$MEDIA/favicon.bmp" "$f"; fi ;;
    # Nobody writes to it: opened in the usual way, it would block for ever.
    fifo) rm -f "$f" && mkfifo "$f" ;;
    unreadable) chmod 000 "$f" ;;
    oversized) cp "$OVERSIZED" "$f" ;;
    esac
}

# Root reads whatever a mode forbids: then the game runs as nobody, in a
# scratch folder that user may read but for what the mode takes away, from a
# copy of the game where nobody reaches it (a build under /root is out of
# reach).
PLAYER=()
if [ "$(id -u)" = 0 ] && { [ "$MODE" = unreadable ] || [ "$MODE" = folders ]; }; then
    PLAYER=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    PLAYER_COPY=$(mktemp -d) && chmod 755 "$PLAYER_COPY" && cp "$GAME" "$PLAYER_COPY/" || exit 1
    trap 'rm -rf "$PLAYER_COPY"' EXIT
    GAME=$PLAYER_COPY/$(basename "$GAME")
fi

# shellcheck source=../support/signals.sh
. "$(dirname "$0")/../support/signals.sh"
# shellcheck source=../support/home_writes.sh
. "$(dirname "$0")/../support/home_writes.sh"

# The process that `timeout` started, once it has started it.
child_of() {
    local kids
    for _ in $(seq 200); do
        kids=$(cat "/proc/$1/task/$1/children" 2>/dev/null || ps -o pid= --ppid "$1" 2>/dev/null)
        if [ -n "${kids// /}" ]; then
            echo $kids
            return 0
        fi
        sleep 0.01
    done
    return 1
}

# Every path in a folder with its kind, mode, size, time and contents, to see
# that the game wrote, changed and removed nothing: one archive of the folder,
# in name order, hashed.
folder_state() {
    tar -C "$1" --sort=name -cf - . 2>/dev/null | md5sum
}

# Runs the game once with Media/REL broken (or, in folders mode, the folder
# REL unreadable: Media, or . for the working folder), wanting status WANT
# and, when it fails, a last line on stderr that names Media/NAMED and
# gives the reason WHY, if given.
run_case() {
    local rel=$1 want=$2 named=$3 why=${4:-} scratch dir home log status
    # The working folder, the home folder and the game's output, apart.
    scratch=$(mktemp -d)
    dir=$scratch/work
    home=$scratch/home
    log=$scratch/stderr
    mkdir "$dir" "$home"
    cp -r "$MEDIA" "$dir/Media"
    if [ ${#PLAYER[@]} -gt 0 ]; then
        chmod -R go+rX "$scratch" && chown 65534:65534 "$home"
    fi
    break_file "$dir/Media/$rel"
    local before
    before=$(folder_state "$dir")
    (
        cd "$dir" || exit 99
        if [ "$MODE" = folders ]; then
            chmod 000 "$rel"
        fi
        # A start that hangs is killed after a minute, and fails the case.
        HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
            XDG_DATA_HOME=$home/.local/share "${PLAYER[@]}" timeout -s KILL 60 "$GAME" 2>"$log" &
        watchdog=$!
        if [ "$want" = 0 ]; then
            # The handler to wait for and the signal are the game's, not the
            # watchdog's (which has a SIGTERM handler of its own).
            game=$(child_of "$watchdog") &&
                wait_for_handler "$game" && sleep 0.3 && kill -TERM "$game"
        fi
        wait "$watchdog"
        status=$?
        [ "$MODE" = folders ] && chmod 755 "$dir/$rel"
        exit $status
    )
    status=$?
    local after
    after=$(folder_state "$dir")
    local result=ok
    if [ "$status" != "$want" ]; then
        result="exit status $status, wanted $want"
    elif grep -qE 'Sanitizer|runtime error' "$log"; then
        result="a sanitizer report"
    elif [ "$want" != 0 ] && [[ "$(tail -n 1 "$log")" != "quarvel-memory: cannot load Media/$named: $why"* ]]; then
        result="the last line does not name Media/$named${why:+ and say: $why}"
    elif [ "$before" != "$after" ]; then
        result="the working folder changed"
    elif [ -n "$(home_writes "$home")" ]; then
        result="files appeared in the home folder: $(home_writes "$home")"
    fi
    if [ "$result" != ok ] && [ -s "$log" ]; then
        result="$result; the game said: $(head -c 600 "$log" | tr '\n' ' ')"
    fi
    rm -rf "$scratch"
    echo "$result"
}

failed=0
passed=0
if [ "$MODE" = intact ]; then
    result=$(run_case "" 0 "")
    [ "$result" = ok ] && passed=1 || { failed=1; echo "FAIL intact run: $result"; }
    echo "startup $MODE: $passed passed, $failed failed"
    [ "$failed" = 0 ]
    exit
fi
if [ "$MODE" = folders ]; then
    # Either hides the font, the first file start-up reads.
    for folder in Media .; do
        result=$(run_case "$folder" 1 arial.ttf)
        [ "$result" = ok ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAIL $folder unreadable: $result"; }
    done
    echo "startup $MODE: $passed passed, $failed failed"
    [ "$failed" = 0 ]
    exit
fi
if [ "$MODE" = oversized ]; then
    # SIZE FILE OUTCOME [header]: each way start-up loads pictures; a size
    # too wide or too tall by one, and far too large in both, a real picture
    # or only a header that claims it; then the largest sizes, which start.
    MAKE_PNG=$FILTER OVERSIZED=$(mktemp)
    while read -r size rel outcome header; do
        # shellcheck disable=SC2086 # no word, or "header"
        "$MAKE_PNG" "${size%x*}" "${size#*x}" "$OVERSIZED" $header || exit 1
        if [ "$outcome" = starts ]; then
            result=$(run_case "$rel" 0 "")
        else
            result=$(run_case "$rel" "$(expected_code "$rel")" "$rel" "$size is larger than the game can draw")
        fi
        [ "$result" = ok ] && passed=$((passed + 1)) || { failed=$((failed + 1)); echo "FAIL $size $rel${header:+ (header only)}: $result"; }
    done <<'EOF'
65536x1 Images/Help/p3.png refused
20000x20000 Images/randen.png refused
100000x100000 Images/Cards/image32.png refused header
16384x1 Images/Logo.png refused
1x32768 Images/Help/p1.png refused
16383x1 Images/Help/p7.png starts
1x32767 Images/randen.png starts
EOF
    rm -f "$OVERSIZED"
    echo "startup $MODE: $passed passed, $failed failed"
    [ "$failed" = 0 ]
    exit
fi
if [ -n "$FILTER" ]; then
    files=$(cd "$MEDIA" && find . -type f | sed 's|^\./||' | sort | grep -E "$FILTER")
else
    files=$SAMPLES
fi
for rel in $files; do
    if [ ! -f "$MEDIA/$rel" ]; then
        failed=$((failed + 1))
        echo "FAIL $MODE $rel: no such file in $MEDIA"
        continue
    fi
    want=$(expected_code "$rel")
    result=$(run_case "$rel" "$want" "$rel")
    if [ "$result" = ok ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $MODE $rel: $result"
    fi
done

echo "startup $MODE: $passed passed, $failed failed"
[ "$failed" = 0 ] && [ "$passed" -gt 0 ]
