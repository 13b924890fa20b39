#!/bin/bash
# Starts the real game where no window can be shown: DISPLAY unset, and DISPLAY
# naming a display number no X server holds, alone or beside a WAYLAND_DISPLAY
# no compositor listens at (where the game asks for X11, then Wayland, and SDL
# finds neither). SDL then falls back to a driver that draws nowhere, or to
# none; the game must end at once with status 1, a last line
# that says there is no display, and nothing written, rather than run unseen
# until killed. The same starts that ask for a headless
# driver through SDL_VIDEODRIVER must still run (and end with 0 on SIGTERM):
# they differ from the refused ones in that one variable alone.
#
# usage: no_display.sh GAME MEDIA
set -u
GAME=$(realpath "$1")
MEDIA=$(realpath "$2")
LIMIT_MS=2000 # "at once", with room for a sanitized build on a busy machine
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:exitcode=86 UBSAN_OPTIONS=exitcode=87:print_stacktrace=1
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# shellcheck source=../support/signals.sh
. "$(dirname "$0")/../support/signals.sh"

# shellcheck source=../support/displays.sh
. "$(dirname "$0")/../support/displays.sh"
# shellcheck source=../support/home_writes.sh
. "$(dirname "$0")/../support/home_writes.sh"

folder_state() {
    (cd "$1" && find . -printf '%y %p\n' | sort && find . -type f -exec md5sum {} + | sort) |
        md5sum
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"

# Runs the game with `env ARGS...` from a scratch copy of Media and a scratch
# home. WANT is "refused" (status 1 within LIMIT_MS, and a last line on
# stderr ending in SAYS) or "runs" (still up once its signal handler is in,
# then SIGTERM ends it with 0; SAYS is empty).
run_case() { # WANT SAYS ENV_ARGS...
    local want=$1 says=$2 dir home log before status pid elapsed result=ok start
    shift 2
    dir=$(mktemp -d)
    home=$(mktemp -d)
    log=$(mktemp)
    cp -r "$MEDIA" "$dir/Media"
    before=$(folder_state "$dir")
    start=$(now_ms)
    (cd "$dir" && exec env "$@" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" "$GAME") 2>"$log" &
    pid=$!
    if [ "$want" = refused ]; then
        # Bounded: a game that runs unseen is killed, and fails the case.
        timeout 20 tail -s 0.02 --pid="$pid" -f /dev/null
        elapsed=$(($(now_ms) - start))
        kill -KILL "$pid" 2>/dev/null
        wait "$pid"
        status=$?
        if [ "$status" != 1 ]; then
            result="exit status $status after $elapsed ms, wanted 1"
        elif [ "$elapsed" -gt "$LIMIT_MS" ]; then
            result="took $elapsed ms to fail, wanted at most $LIMIT_MS"
        elif [ "$(tail -n 1 "$log")" != "quarvel-memory: cannot open the window: $says" ]; then
            result="the last line does not say '$says'"
        else
            echo "  refused after $elapsed ms" >&2
        fi
    else
        if wait_for_handler "$pid"; then
            sleep 0.3 # a few frames
            kill -TERM "$pid"
        else
            kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid"
        status=$?
        [ "$status" = 0 ] || result="exit status $status, wanted a run ended by SIGTERM with 0"
    fi
    if [ "$result" = ok ]; then
        if grep -qE 'Sanitizer|runtime error' "$log"; then
            result="a sanitizer report"
        elif [ "$(folder_state "$dir")" != "$before" ]; then
            result="the working folder changed"
        elif [ -n "$(home_writes "$home")" ]; then
            result="files appeared in the home folder: $(home_writes "$home")"
        fi
    fi
    [ "$result" != ok ] && [ -s "$log" ] && result="$result; the game said: $(head -c 600 "$log" | tr '\n' ' ')"
    rm -rf "$dir" "$home" "$log"
    echo "$result"
}

nowhere=$(free_display) || { echo "FAIL: no free display number from :90 to :199"; exit 1; }

check "DISPLAY unset" "$(run_case refused "no display to show it on (DISPLAY is not set)" -u DISPLAY)"
check "DISPLAY=$nowhere (no X server)" "$(run_case refused "no display answers at DISPLAY=$nowhere" DISPLAY="$nowhere")"
check "DISPLAY=$nowhere, WAYLAND_DISPLAY=quarvel-nowhere" \
    "$(run_case refused "no display answers at DISPLAY=$nowhere" DISPLAY="$nowhere" WAYLAND_DISPLAY=quarvel-nowhere)"
check "DISPLAY unset, SDL_VIDEODRIVER=dummy" "$(run_case runs "" -u DISPLAY SDL_VIDEODRIVER=dummy)"
check "DISPLAY=$nowhere, SDL_VIDEODRIVER=offscreen" "$(run_case runs "" DISPLAY="$nowhere" SDL_VIDEODRIVER=offscreen)"

echo "startup no display: $passed passed, $failed failed"
[ "$failed" = 0 ]
