#!/bin/bash
# Starts the real game on an X server of its own with an icon far too large
# for X to take in one request (5000x5000, 95 MiB as X's 32-bit pixels, where
# servers take at most 16 MiB): the game must skip it, open its window with
# the system's default icon and run, rather than be ended by X. The icon as
# shipped, beside it, shows that a window does carry the game's own.
#
# usage: large_icon.sh GAME MEDIA
set -u
GAME=$(realpath "$1")
MEDIA=$(realpath "$2")
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:exitcode=86 UBSAN_OPTIONS=exitcode=87:print_stacktrace=1
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# shellcheck source=../support/displays.sh
. "$(dirname "$0")/../support/displays.sh"
# shellcheck source=../support/signals.sh
. "$(dirname "$0")/../support/signals.sh"

work=$(mktemp -d)
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb 1024x768x24 "$work/xvfb.log" || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=$XVFB_DISPLAY

# A 1-bit BMP of W x H pixels, all black: 62 bytes of headers and palette,
# rows padded to 4 bytes.
write_bmp() { # W H FILE
    local row=$((($1 + 31) / 32 * 4))
    {
        printf '%b' "BM$(le32 $((62 + row * $2)))$(le32 0)$(le32 62)"
        printf '%b' "$(le32 40)$(le32 "$1")$(le32 "$2")\x01\x00\x01\x00$(le32 0)$(le32 $((row * $2)))"
        printf '%b' "$(le32 2835)$(le32 2835)$(le32 2)$(le32 2)$(le32 0)$(le32 0xffffff)"
        head -c $((row * $2)) /dev/zero
    } >"$3"
}
# The escapes of a 32-bit number, least significant byte first.
le32() { printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }

# Runs the game with the icon in FILE; prints what X holds as the window's
# icon (_NET_WM_ICON) once the window shows a frame's caption (start-up has
# handed everything to X by then: SDL 3 may set the icon after the window
# shows), then ends the game with SIGTERM and checks that it ended with 0.
icon_shown() { # FILE
    local dir=$work/game wid="" pid status
    rm -rf "$dir" && mkdir "$dir" && cp -r "$MEDIA" "$dir/Media" && cp "$1" "$dir/Media/favicon.bmp"
    (cd "$dir" && exec "$GAME") 2>"$work/game.log" &
    pid=$!
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || break
        wid=$(xdotool search --name '^Quarvel Memory \(C\) \| ' 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    if [ -z "$wid" ]; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid"
        echo "no window (status $?): $(head -c 600 "$work/game.log" | tr '\n' ' ')"
        return
    fi
    xprop -id "$wid" _NET_WM_ICON | head -2 | tr -s '\n\t ' ' '
    wait_for_handler "$pid" && kill -TERM "$pid"
    wait "$pid"
    status=$?
    [ "$status" = 0 ] || echo "; ended with $status: $(head -c 600 "$work/game.log" | tr '\n' ' ')"
}

failed=0
check() { # WHAT GOT PATTERN
    if [[ "$2" =~ $3 ]]; then
        echo "ok: $1: $2"
    else
        echo "FAIL $1: got '$2', wanted /$3/"
        failed=$((failed + 1))
    fi
}
write_bmp 5000 5000 "$work/large.bmp"
check "the icon as shipped" "$(icon_shown "$MEDIA/favicon.bmp")" '^_NET_WM_ICON\(CARDINAL\) = +Icon \([0-9]+ x [0-9]+\):'
check "a 5000x5000 icon" "$(icon_shown "$work/large.bmp")" '^_NET_WM_ICON: +not found\. *$'
echo "startup large icon: $failed failed"
[ "$failed" = 0 ]
