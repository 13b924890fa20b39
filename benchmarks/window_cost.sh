#!/bin/bash
# What the game costs in a real window: the share of one core it takes and its
# peak resident memory while it idles on the menu and then on the game screen,
# in a virtual X display. Run twice: once with the light video path start-up
# picks (software rendering straight to the window), once with the
# compatibility layer's own defaults (OpenGL scaling on, SDL's first renderer,
# which is OpenGL wherever a GL driver is installed).
#
# usage: window_cost.sh BUILD_DIR [SECONDS]
#   BUILD_DIR holds quarvel-memory and Media; SECONDS per measurement (5)
set -u
BUILD=$(realpath "$1")
SECONDS_EACH=${2:-5}
GAME=$BUILD/quarvel-memory
CPU_LIMIT=8 # per cent of one core
RSS_LIMIT=64 # MB

for tool in Xvfb xdotool import; do
    command -v $tool >/dev/null || { echo "window_cost: $tool is missing (make setup-test)" >&2; exit 1; }
done
[ -x "$GAME" ] || { echo "window_cost: no $GAME" >&2; exit 1; }

# A display number nobody holds; DISPLAYS can narrow the choice.
pick_display() {
    for n in ${DISPLAYS:-$(seq 70 79)}; do
        if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

n=$(pick_display) || { echo "window_cost: no free X display" >&2; exit 1; }
Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
export DISPLAY=:$n
for _ in $(seq 100); do
    [ -e /tmp/.X11-unix/X$n ] && break
    sleep 0.05
done

ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

# Per cent of one core that process $1 used over SECONDS_EACH seconds.
cpu_share() {
    local pid=$1 t0 t1 c0 c1
    t0=$(date +%s.%N)
    c0=$(cpu_ticks "$pid")
    sleep "$SECONDS_EACH"
    c1=$(cpu_ticks "$pid")
    t1=$(date +%s.%N)
    awk -v c="$((c1 - c0))" -v hz="$ticks_per_second" -v t0="$t0" -v t1="$t1" \
        'BEGIN {printf "%.1f", 100 * c / hz / (t1 - t0)}'
}

# The colour of one window pixel as "r,g,b".
pixel() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1,\2,\3/p'
}

# The side panel's bars are the board's blue, which the menu does not show:
# two of three points in bars 3, 5 and 6 will do, whatever the frame picture
# lays over the rest.
on_game_screen() {
    local hits=0 point
    for point in "90 484" "90 557" "75 500"; do
        # shellcheck disable=SC2086
        [ "$(pixel "$1" $point)" = "0,191,255" ] && hits=$((hits + 1))
    done
    [ $hits -ge 2 ]
}

slow_click() {
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# One run: menu, then Play, Easy and the game screen. Prints a table row.
measure() {
    local label=$1
    shift
    local pid wid menu fps game rss gl status verdict
    (cd "$BUILD" && exec env "$@" "$GAME") &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'Quarvel Memory' 2>/dev/null | head -1)
    if [ -z "$wid" ]; then
        echo "window_cost: no window for '$label'" >&2
        kill -KILL $pid 2>/dev/null
        wait $pid 2>/dev/null
        return 1
    fi
    # The first fade-in and the buttons sliding in are over after ~1 s.
    xdotool mousemove --window "$wid" 100 400 2>/dev/null
    sleep 2
    menu=$(cpu_share $pid)
    # The caption's status line tells the pace the game kept.
    fps=$(xdotool getwindowname "$wid" 2>/dev/null | sed -n 's/.*| \([0-9]*\) Frames per Second.*/\1/p')

    # Play, then Easy in the same place once the difficulty buttons are in;
    # the fades out of the menu and into the game take 120 frames each. The
    # game samples the mouse once a frame, so each press is held for a few.
    xdotool mousemove --window "$wid" 600 230 2>/dev/null
    slow_click
    sleep 1
    slow_click
    sleep 5
    xdotool mousemove --window "$wid" 450 300 2>/dev/null
    sleep 0.5
    if ! on_game_screen "$wid"; then
        echo "window_cost: '$label' did not reach the game screen" >&2
        kill -KILL $pid 2>/dev/null
        wait $pid 2>/dev/null
        return 1
    fi
    game=$(cpu_share $pid)

    rss=$(awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    gl=no
    grep -qE 'libGLX_mesa|_dri\.so|libGLX_nvidia' "/proc/$pid/maps" && gl=yes
    kill -TERM $pid
    wait $pid
    status=$?
    verdict=ok
    awk -v m="$menu" -v g="$game" -v r="$rss" -v c=$CPU_LIMIT -v l=$RSS_LIMIT \
        'BEGIN {exit !(m <= c && g <= c && r <= l)}' || verdict=OVER
    printf "  %-32s %7s %7s %7s %8s %4s %5s %s\n" "$label" "$menu" "$game" "${fps:-?}" "$rss" \
        "$gl" "$status" "$verdict"
    [ "$status" = 0 ]
}

echo
echo "A real window (Xvfb :$n), idle: per cent of one core over ${SECONDS_EACH} s, peak resident MB"
echo "(limits: ${CPU_LIMIT} % of a core, ${RSS_LIMIT} MB; fps as the caption showed it on the menu;"
echo "GL: whether an OpenGL driver was loaded)"
echo
printf "  %-32s %7s %7s %7s %8s %4s %5s\n" "video path" "menu %" "game %" "fps" "peak MB" "GL" \
    "exit"
failed=0
measure "light (the game's own choice)" \
    -u SDL12COMPAT_OPENGL_SCALING -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION || failed=1
# An empty hint is no choice: SDL takes its own default, as if it were unset
# (the game only fills in variables that are absent).
measure "compatibility layer's defaults" \
    SDL12COMPAT_OPENGL_SCALING=1 SDL_RENDER_DRIVER= SDL_FRAMEBUFFER_ACCELERATION= || failed=1
exit $failed
