#!/bin/bash
# What the game costs in a real window, two builds side by side in one run:
# the share of one core the whole process takes on each screen, what it makes
# the X server and a window manager do (their shares of a core, and how often
# the game sets a new window title, which both of them redraw), and the game's
# peak resident memory. Twice: on the bare X server, and under openbox, as on
# a desktop. The builds take turns, run by run, on one virtual X display, so
# both meet the same machine; each cell is the median of the runs.
#
# One run of one build: the menu at rest (its background drifts), Help (the
# fade out of the menu and into the help page), help page 1 at rest, Back
# (the fades back to the menu), Play and Easy (the fades into a game), the
# game with nobody moving. "During a fade" is the three fades together, each
# measured from the click for FADE_SECONDS, within its 240 frames.
#
# usage: window_cost.sh BASELINE_BUILD THIS_BUILD [RUNS] [SECONDS]
#   each BUILD holds quarvel-memory and Media; RUNS per build (5); SECONDS
#   per screen at rest (10). BASELINE_LABEL and THIS_LABEL name the columns.
#   THIS_BUILD's benchmarks/present_cost, if built, runs first on the same
#   display.
set -u
BASE=$(realpath "$1")
THIS=$(realpath "$2")
RUNS=${3:-5}
SECONDS_EACH=${4:-10}
FADE_SECONDS=3.5 # a screen change fades for 240 frames of at least 16 ms
BASE_LABEL=${BASELINE_LABEL:-baseline}
THIS_LABEL=${THIS_LABEL:-this build}

for tool in Xvfb xdotool import xprop openbox; do
    command -v $tool >/dev/null || { echo "window_cost: $tool is missing (make setup-test)" >&2; exit 1; }
done
for build in "$BASE" "$THIS"; do
    [ -x "$build/quarvel-memory" ] || { echo "window_cost: no $build/quarvel-memory" >&2; exit 1; }
done

# shellcheck source=../tests/support/displays.sh
. "$(dirname "$0")/../tests/support/displays.sh"
start_xvfb 1024x768x24 /dev/null || { echo "window_cost: Xvfb did not start" >&2; exit 1; }
xvfb=$XVFB_PID
export DISPLAY=$XVFB_DISPLAY
game=""
wid=""
wm=""
spy=""
failures=0
results=$(mktemp)
work=$(mktemp -d)
cleanup() {
    [ -n "$spy" ] && kill "$spy" 2>/dev/null
    [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$results" "$work"
}
trap cleanup EXIT

# Nanoseconds on a CPU of every thread of process $1 so far.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}

now_ns() { date +%s%N; }

# Over $1 seconds: the per cent of one core the game, the X server and the
# window manager (0 without one) used, and how many new titles the game set,
# as "game xserver wm titles".
cpu_share() {
    local seconds=$1 t0 t1 g0 g1 x0 x1 w0 w1 titles
    xprop -id "$wid" -spy WM_NAME >"$work/titles" 2>/dev/null &
    spy=$!
    t0=$(now_ns)
    g0=$(cpu_ns "$game")
    x0=$(cpu_ns "$xvfb")
    w0=$(cpu_ns "${wm:-none}")
    sleep "$seconds"
    g1=$(cpu_ns "$game")
    x1=$(cpu_ns "$xvfb")
    w1=$(cpu_ns "${wm:-none}")
    t1=$(now_ns)
    kill "$spy" 2>/dev/null
    wait "$spy" 2>/dev/null
    spy=""
    titles=$(($(wc -l <"$work/titles") - 1)) # xprop prints the title of now first
    awk -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v w="$((w1 - w0))" -v t="$((t1 - t0))" -v n="$titles" \
        'BEGIN { printf "%.2f %.2f %.2f %d", 100 * g / t, 100 * x / t, 100 * w / t, (n < 0 ? 0 : n) }'
}

# The colour of one window pixel as "r,g,b".
pixel() {
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1,\2,\3/p'
}

# A fingerprint of a part of the window: x y w h.
window_part() {
    import -window "$1" -crop "${4}x${5}+${2}+${3}" -depth 8 rgb:- 2>/dev/null | md5sum
}

# The same part of a picture from Media, as the window shows it where the
# picture is opaque.
media_part() {
    convert "$1/Media/$2" -crop "${5}x${6}+${3}+${4}" -alpha off -depth 8 rgb:- | md5sum
}

# A menu column resting with its left edge at x 500 (or 490, where the main
# menu comes back to from help): the first button's frame just inside that
# edge and nothing of a button just left of it. Its label says which menu.
menu_resting() {
    local left
    for left in 500 490; do
        [ "$(pixel "$1" $((left + 2)) 230)" = "80,80,80" ] &&
            [ "$(pixel "$1" $((left - 3)) 230)" != "80,80,80" ] && return 0
    done
    return 1
}
first_label() { window_part "$1" 510 212 180 36; }

# The side panel's bars in the board's blue, which no other screen shows; in
# that colour exactly only once the fade into the game is over.
on_game_screen() {
    local hits=0 point
    for point in "90 484" "90 557" "75 500"; do
        # shellcheck disable=SC2086
        [ "$(pixel "$1" $point)" = "0,191,255" ] && hits=$((hits + 1))
    done
    [ $hits -ge 2 ]
}

# Help page 1 above its links exactly as the picture: the fade is over.
on_help_page() {
    [ "$(window_part "$1" 0 0 800 500)" = "$2" ]
}

# Runs a check until it holds, for at most 30 s.
wait_until() {
    local deadline=$((SECONDS + 30))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# A press and a release each held across a few frames (the game samples the
# mouse once a frame; menu buttons act on a release over them). The pointer
# then rests where no screen reacts to it.
slow_click() {
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.1
    xdotool mousemove --window "$1" 90 300
}

# Ends a run that lost its way, keeping a screenshot of where it was.
give_up() {
    failures=$((failures + 1))
    echo "window_cost: $1 (screenshot: $THIS/window_cost-failure-$failures.png)" >&2
    import -window "$wid" "$THIS/window_cost-failure-$failures.png" 2>/dev/null
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    game=""
    return 1
}

# One run of the build in $1, labelled $2, on the desktop $3 (bare or
# openbox): appends "label desktop menu(4) help(4) game(4) fade rss" to the
# results, each (4) being cpu_share's "game xserver wm titles".
measure() {
    local build=$1 label=$2 desktop=$3 menu help rest fade1 fade2 fade3 rss main page1
    page1=$(media_part "$build" Images/Help/p1.png 0 0 800 500)
    (cd "$build" && exec ./quarvel-memory) &
    game=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'Quarvel Memory' 2>/dev/null | head -1)
    [ -n "$wid" ] || give_up "no window for $label" || return 1
    xdotool mousemove --window "$wid" 90 300
    wait_until menu_resting "$wid" || give_up "$label: no menu" || return 1
    sleep 1
    menu=$(cpu_share "$SECONDS_EACH")

    slow_click "$wid" 600 330 # Help
    fade1=$(cpu_share $FADE_SECONDS)
    wait_until on_help_page "$wid" "$page1" || give_up "$label: no help page" || return 1
    help=$(cpu_share "$SECONDS_EACH")

    slow_click "$wid" 405 527 # Back
    fade2=$(cpu_share $FADE_SECONDS)
    wait_until menu_resting "$wid" || give_up "$label: no menu after Back" || return 1
    main=$(first_label "$wid")

    slow_click "$wid" 600 230 # Play
    # Easy stands where Play stood, once the difficulty menu has come in.
    wait_until eval '[ "$(first_label "$wid")" != "$main" ] && menu_resting "$wid"' ||
        give_up "$label: no difficulty menu" || return 1
    slow_click "$wid" 600 230 # Easy
    fade3=$(cpu_share $FADE_SECONDS)
    wait_until on_game_screen "$wid" || give_up "$label: no game screen" || return 1
    rest=$(cpu_share "$SECONDS_EACH")

    rss=$(awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status")
    kill -TERM $game
    wait $game
    local status=$?
    game=""
    [ "$status" = 0 ] || { echo "window_cost: $label ended with status $status" >&2; return 1; }
    # The fades weigh alike: each was measured for the same time.
    echo "$label $desktop $menu $help $rest $(echo "$fade1 $fade2 $fade3" |
        awk '{ printf "%.2f", ($1 + $5 + $9) / 3 }') $rss" >>"$results"
}

# openbox on the display, its files in the scratch folder, until stop_wm.
start_wm() {
    XDG_CACHE_HOME=$work XDG_CONFIG_HOME=$work openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "window_cost: openbox did not start" >&2
    return 1
}
stop_wm() {
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    wm=""
}

if [ -x "$THIS/benchmarks/present_cost" ]; then
    (cd "$THIS" && ./benchmarks/present_cost) || echo "window_cost: present_cost failed" >&2
fi

echo
echo "A real window (Xvfb $DISPLAY), whole process: per cent of one core; median of $RUNS runs,"
echo "${SECONDS_EACH} s per screen at rest, ${FADE_SECONDS} s into each of three screen changes;"
echo "on the bare X server, then under openbox"
# A run that loses its way (a click the game did not see on a busy
# machine) is tried once more.
for desktop in bare openbox; do
    if [ $desktop = openbox ]; then start_wm || exit 1; fi
    for run in $(seq "$RUNS"); do
        measure "$BASE" base $desktop || measure "$BASE" base $desktop
        measure "$THIS" this $desktop || measure "$THIS" this $desktop
        echo "  $desktop: run $run of $RUNS done" >&2
    done
    [ $desktop = openbox ] && stop_wm
done

# Results columns: 1 label, 2 desktop, then game, X server, wm, titles for
# the menu (3-6), help (7-10) and the game at rest (11-14), 15 fade, 16 rss.
# The median, over the runs of label $2 on desktop $3, of column $1, or of
# the sum of the columns "a+b+c".
median_of() {
    awk -v c="$1" -v l="$2" -v d="$3" '$1 == l && $2 == d {
            n = split(c, cols, "+"); v = 0
            for (i = 1; i <= n; i++) v += $cols[i]
            print v }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
                                  else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

row() { # WHAT DESKTOP COLUMNS GOAL
    local what=$1 b t
    b=$(median_of "$3" base "$2")
    t=$(median_of "$3" this "$2")
    awk -v w="$what" -v b="$b" -v t="$t" -v g="$4" 'BEGIN {
        ratio = (b + 0 > 0 && t != "-") ? sprintf("%.2f", t / b) : "-"
        printf "  %-50s %10s %10s %7s %8s\n", w, b, t, ratio, g }'
}

header() {
    echo
    printf "  %-50s %10s %10s %7s %8s\n" "$1" "$BASE_LABEL" "$THIS_LABEL" "ratio" "goal"
}

header "bare X server, % of one core"
row "game, nobody moving" bare 11 "<= 1.4"
row "help page, at rest" bare 7 "<= 1.4"
row "menu (background drifting)" bare 3 "<= 7"
row "during a fade" bare 15 "<= 10"
row "X server, while the game is at rest" bare 12 "<= 0.3"
row "title changes in ${SECONDS_EACH} s, game at rest" bare 14 "0"
row "peak resident memory, MB" bare 16 "<= 64"

header "under openbox, % of one core"
for screen in "game, nobody moving|11" "help page, at rest|7" "menu (background drifting)|3"; do
    what=${screen%|*}
    c=${screen#*|}
    goal="<= 1.0"
    [ "$c" = 3 ] && goal="<= 6.5"
    row "$what: game" openbox "$c" ""
    row "$what: X server" openbox "$((c + 1))" ""
    row "$what: window manager" openbox "$((c + 2))" ""
    row "$what: all three" openbox "$c+$((c + 1))+$((c + 2))" "$goal"
    row "$what: title changes in ${SECONDS_EACH} s" openbox "$((c + 3))" \
        "$([ "$c" = 3 ] || echo 0)"
done
row "during a fade: game" openbox 15 ""
for desktop in bare openbox; do
    base_runs=$(grep -c "^base $desktop " "$results")
    this_runs=$(grep -c "^this $desktop " "$results")
    echo
    echo "  $desktop: runs completed: $base_runs and $this_runs of $RUNS"
    [ "$base_runs" -gt 0 ] && [ "$this_runs" -gt 0 ] || exit 1
done
