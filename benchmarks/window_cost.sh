#!/bin/bash
# What the game costs in a real window, two builds side by side in one run:
# the share of one core the whole process takes on each screen, the X
# server's share while the game shows a screen that does not change, and the
# game's peak resident memory. The builds take turns, run by run, on one
# virtual X display, so both meet the same machine; each cell is the median
# of the runs.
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

for tool in Xvfb xdotool import; do
    command -v $tool >/dev/null || { echo "window_cost: $tool is missing (make setup-test)" >&2; exit 1; }
done
for build in "$BASE" "$THIS"; do
    [ -x "$build/quarvel-memory" ] || { echo "window_cost: no $build/quarvel-memory" >&2; exit 1; }
done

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
game=""
wid=""
failures=0
results=$(mktemp)
cleanup() {
    [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -f "$results"
}
trap cleanup EXIT
export DISPLAY=:$n
for _ in $(seq 100); do
    [ -e /tmp/.X11-unix/X$n ] && break
    sleep 0.05
done

# Nanoseconds on a CPU of every thread of process $1 so far.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}

now_ns() { date +%s%N; }

# Per cent of one core that processes $1 (and $2, if given) used over $3
# seconds, as "game [xserver]".
cpu_share() {
    local a=$1 b=$2 seconds=$3 t0 t1 a0 a1 b0 b1
    t0=$(now_ns)
    a0=$(cpu_ns "$a")
    b0=$(cpu_ns "$b")
    sleep "$seconds"
    a1=$(cpu_ns "$a")
    b1=$(cpu_ns "$b")
    t1=$(now_ns)
    awk -v a="$((a1 - a0))" -v b="$((b1 - b0))" -v t="$((t1 - t0))" \
        'BEGIN { printf "%.2f %.2f", 100 * a / t, 100 * b / t }'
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

# One run of the build in $1, labelled $2: appends
# "label menu help game fade xserver rss" to the results.
measure() {
    local build=$1 label=$2 menu help rest fade1 fade2 fade3 rss main page1
    page1=$(media_part "$build" Images/Help/p1.png 0 0 800 500)
    (cd "$build" && exec ./quarvel-memory) &
    game=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'Quarvel Memory' 2>/dev/null | head -1)
    [ -n "$wid" ] || give_up "no window for $label" || return 1
    xdotool mousemove --window "$wid" 90 300
    wait_until menu_resting "$wid" || give_up "$label: no menu" || return 1
    sleep 1
    menu=$(cpu_share $game $xvfb "$SECONDS_EACH")

    slow_click "$wid" 600 330 # Help
    fade1=$(cpu_share $game $xvfb $FADE_SECONDS)
    wait_until on_help_page "$wid" "$page1" || give_up "$label: no help page" || return 1
    help=$(cpu_share $game $xvfb "$SECONDS_EACH")

    slow_click "$wid" 405 527 # Back
    fade2=$(cpu_share $game $xvfb $FADE_SECONDS)
    wait_until menu_resting "$wid" || give_up "$label: no menu after Back" || return 1
    main=$(first_label "$wid")

    slow_click "$wid" 600 230 # Play
    # Easy stands where Play stood, once the difficulty menu has come in.
    wait_until eval '[ "$(first_label "$wid")" != "$main" ] && menu_resting "$wid"' ||
        give_up "$label: no difficulty menu" || return 1
    slow_click "$wid" 600 230 # Easy
    fade3=$(cpu_share $game $xvfb $FADE_SECONDS)
    wait_until on_game_screen "$wid" || give_up "$label: no game screen" || return 1
    rest=$(cpu_share $game $xvfb "$SECONDS_EACH")

    rss=$(awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status")
    kill -TERM $game
    wait $game
    local status=$?
    game=""
    [ "$status" = 0 ] || { echo "window_cost: $label ended with status $status" >&2; return 1; }
    # The fades weigh alike: each was measured for the same time.
    echo "$label ${menu%% *} ${help%% *} ${rest%% *} $(echo "$fade1 $fade2 $fade3" |
        awk '{ printf "%.2f", ($1 + $3 + $5) / 3 }') ${rest##* } $rss" >>"$results"
}

if [ -x "$THIS/benchmarks/present_cost" ]; then
    (cd "$THIS" && ./benchmarks/present_cost) || echo "window_cost: present_cost failed" >&2
fi

echo
echo "A real window (Xvfb :$n), whole process: per cent of one core; median of $RUNS runs,"
echo "${SECONDS_EACH} s per screen at rest, ${FADE_SECONDS} s into each of three screen changes"
# A run that loses its way (a click the game did not see on a busy
# machine) is tried once more.
for run in $(seq "$RUNS"); do
    measure "$BASE" base || measure "$BASE" base
    measure "$THIS" this || measure "$THIS" this
    echo "  run $run of $RUNS done" >&2
done

# Column $1 of the results for label $2, as a median.
median_of() {
    awk -v c="$1" -v l="$2" '$1 == l { print $c }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
                                  else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

row() {
    local what=$1 column=$2 goal=$3 b t
    b=$(median_of "$column" base)
    t=$(median_of "$column" this)
    awk -v w="$what" -v b="$b" -v t="$t" -v g="$goal" 'BEGIN {
        ratio = (b + 0 > 0 && t != "-") ? sprintf("%.2f", t / b) : "-"
        printf "  %-46s %10s %10s %7s %8s\n", w, b, t, ratio, g }'
}

echo
printf "  %-46s %10s %10s %7s %8s\n" "" "$BASE_LABEL" "$THIS_LABEL" "ratio" "goal"
row "game, nobody moving" 4 "<= 1.4"
row "help page, at rest" 3 "<= 1.4"
row "menu (background drifting)" 2 "<= 7"
row "during a fade" 5 "<= 10"
row "X server, while the game is at rest" 6 "<= 0.3"
row "peak resident memory, MB" 7 "<= 64"
base_runs=$(grep -c '^base ' "$results")
this_runs=$(grep -c '^this ' "$results")
echo
echo "  runs completed: $base_runs and $this_runs of $RUNS"
[ "$base_runs" -gt 0 ] && [ "$this_runs" -gt 0 ]
