#!/bin/bash
# What the game costs in a real window under a window manager (openbox), two
# builds side by side in one run: the share of one core the game, the X
# server and openbox take together on each screen, in each shape a player
# may give the window, and the game's peak resident memory. The builds take
# turns, case by case, run by run, on the same virtual X displays, so both
# meet the same machine; each cell is the median of the runs.
#
# The cases, each a fresh start of the game:
#   window       the 800x600 window on 1920x1080: the menu at rest (its
#                background drifts), Help (the fades out of the menu and
#                into help page 1), the help page at rest, Back (the fades
#                back), Play and Easy (the fades into a game), the game with
#                nobody moving. "Fades" is the three fades together, each
#                measured from the click for FADE_SECONDS, within its 240
#                frames.
#   fullscreen   the same, fullscreen on 1920x1080 (QUARVEL_FULLSCREEN=1, as
#                the launcher's --fullscreen sets it).
#   scaled       the menu in the 1200x900 window (SDL12COMPAT_WINDOW_SCALING
#                1.5, what the launcher's --scale 2 becomes on 1920x1080).
#   iconified    the menu with the 800x600 window iconified.
#   4k           the menu fullscreen on 3840x2160, and the share of its frames
#                whose caption reads 62 frames per second.
#
# usage: window_cost.sh BASELINE_BUILD THIS_BUILD [RUNS] [SECONDS]
#   each BUILD holds quarvel-memory and Media; RUNS per build (3); SECONDS
#   per screen at rest (10). BASELINE_LABEL and THIS_LABEL name the columns.
#   THIS_BUILD's benchmarks/present_cost, if built, runs first on the
#   1920x1080 display.
set -u
export LC_ALL=C # decimal points in the clock and in awk's figures
BASE=$(realpath "$1")
THIS=$(realpath "$2")
RUNS=${3:-3}
SECONDS_EACH=${4:-10}
FADE_SECONDS=3.5 # a screen change fades for 240 frames of at least 16 ms
BASE_LABEL=${BASELINE_LABEL:-baseline}
THIS_LABEL=${THIS_LABEL:-this tree}
INPUT_TIMEOUT=30 # seconds for any one step the game must show (window_input.sh)

for tool in Xvfb xdotool import convert xprop openbox; do
    command -v $tool >/dev/null || { echo "window_cost: $tool is missing (make setup-test)" >&2; exit 1; }
done
for build in "$BASE" "$THIS"; do
    [ -x "$build/quarvel-memory" ] || { echo "window_cost: no $build/quarvel-memory" >&2; exit 1; }
done

here=$(dirname "$0")
# shellcheck source=../tests/support/displays.sh
. "$here/../tests/support/displays.sh"
# shellcheck source=../tests/support/window_input.sh
. "$here/../tests/support/window_input.sh"
# shellcheck source=../tests/support/menu_fingerprint.sh
. "$here/../tests/support/menu_fingerprint.sh"
unset E2E_WINDOW_PIXELS # a release build has no window_pixels: import reads the pixels

xvfb=""
wm=""
spy=""
WID=""
GAME_PID=""
failures=0
results=$(mktemp)
work=$(mktemp -d)
cleanup() {
    [ -n "$spy" ] && kill "$spy" 2>/dev/null
    [ -n "$GAME_PID" ] && kill -KILL "$GAME_PID" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$results" "$work"
}
trap cleanup EXIT

# Nanoseconds on a CPU of every thread of process $1 so far.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}

# Each line read, after the wall-clock time it came, in seconds.
stamp_lines() {
    local line
    while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done
}

# Over $1 seconds: the per cent of one core the game, the X server and the
# window manager used, how many new titles the game set, and the per cent of
# its frames whose caption read 62 frames per second, as
# "game xserver wm titles share".
#
# The caption is set only when its text changes, so with the pointer parked
# each title xprop reports is a frame whose figure differs from the one
# before. Each frame lasts about 1/F s for its figure F, so the time between
# two titles holds (time - 1/F') / F frames of the earlier figure F followed
# by the one frame, of the later figure F', that set the new title; from the
# last title to the end, time / F frames. The share is of those frames, not
# of the time, which would give the slower frames too much weight.
cpu_share() {
    local seconds=$1 t0 t1 g0 g1 x0 x1 w0 w1
    xprop -id "$WID" -spy WM_NAME 2>/dev/null > >(stamp_lines >"$work/titles") &
    spy=$!
    t0=$EPOCHREALTIME
    g0=$(cpu_ns "$GAME_PID")
    x0=$(cpu_ns "$xvfb")
    w0=$(cpu_ns "$wm")
    sleep "$seconds"
    g1=$(cpu_ns "$GAME_PID")
    x1=$(cpu_ns "$xvfb")
    w1=$(cpu_ns "$wm")
    t1=$EPOCHREALTIME
    kill "$spy" 2>/dev/null
    wait "$spy" 2>/dev/null
    spy=""
    awk -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v w="$((w1 - w0))" -v t0="$t0" -v t1="$t1" '
        BEGIN { n = 0 }
        # Titles that came after the end are left out; the first (xprop
        # prints the title of now first) holds from the start.
        $1 <= t1 && match($0, /\| [0-9]+ Frames per Second/) {
            at[n] = (n == 0 ? t0 : $1)
            fps[n++] = substr($0, RSTART + 2, RLENGTH - 20) + 0
        }
        END {
            at[n] = t1
            for (i = 0; i < n; i++) {
                if (fps[i] == 0) continue
                last = (i + 1 < n) ? 1 / fps[i + 1] : 0
                frames = at[i + 1] - at[i] - last
                frames = (frames > 0 ? frames * fps[i] : 0) + (i > 0)
                all += frames
                if (fps[i] == 62) at62 += frames
            }
            ns = (t1 - t0) * 1e9
            printf "%.2f %.2f %.2f %d %.1f", 100 * g / ns, 100 * x / ns, 100 * w / ns,
                (n > 0 ? n - 1 : 0), (all > 0 ? 100 * at62 / all : 0)
        }' "$work/titles"
}

# ---- where the game's picture lies in the window ---------------------------
# The 800x600 picture is centred, as large as the window allows with its
# shape kept: SCALE, and its top-left corner at (LEFT, TOP) in the window,
# worked out from the window's size. Every spot below is a game pixel, read
# or clicked at the window pixel under its middle: wholly that game pixel at
# 1 and from 2 up, nearly so at 1.5 and 1.8, so the spots read lie in areas
# of one colour.
SCALE=1
LEFT=0
TOP=0
size_of_window() { xdotool getwindowgeometry "$WID" 2>/dev/null | awk '/Geometry:/ { print $2 }'; }
window_size_is() { [ "$(size_of_window)" = "$1" ]; }
place_picture() {
    read -r SCALE LEFT TOP < <(size_of_window | awk -F x '{
        s = ($1 / 800 < $2 / 600) ? $1 / 800 : $2 / 600
        print s, int(($1 - int(800 * s)) / 2), int(($2 - int(600 * s)) / 2) }')
}
# The window's x and y of game pixels (GX, GY), on one line.
window_at() { awk -v s="$SCALE" -v l="$LEFT" -v t="$TOP" -v x="$1" -v y="$2" \
    'BEGIN { print int(l + (x + 0.5) * s), int(t + (y + 0.5) * s) }'; }
# The window's rectangle "X Y W H" of the game's GX GY GW GH.
window_rect() { awk -v s="$SCALE" -v l="$LEFT" -v t="$TOP" -v x="$1" -v y="$2" -v w="$3" -v h="$4" \
    'BEGIN { print int(l + x * s), int(t + y * s), int(w * s), int(h * s) }'; }

# Game pixel (GX, GY) within 3 levels of R G B in each channel: a smoothing
# scale may round a level differently.
pixel_near() { # GX GY R G B
    local wx wy
    read -r wx wy < <(window_at "$1" "$2")
    grab "$wx" "$wy" 1 1 | od -An -v -tu1 | awk -v r="$3" -v g="$4" -v b="$5" '
        function off(a, b) { return a > b ? a - b : b - a }
        { exit !(NF == 3 && off($1, r) <= 3 && off($2, g) <= 3 && off($3, b) <= 3) }'
}

# The pointer to game pixel (GX, GY), until a frame has read it there or on
# a neighbour (a smoothing scale may put the pointer's edge differently);
# leaves where it read it in PX and PY.
point_at() { # GX GY
    local wx wy
    read -r wx wy < <(window_at "$1" "$2")
    pointer_to "$wx" "$wy" "$1" "$2" 1
}
park() { point_at 90 300; } # a spot no screen reacts to

# A whole click on game pixel (GX, GY), then the pointer parked.
click_game() { # GX GY
    local wx wy
    read -r wx wy < <(window_at "$1" "$2")
    point_at "$1" "$2" && click_at "$wx" "$wy" "$PX" "$PY" && park
}

# The picture unchanged over a few frames.
picture_still() {
    local a
    # shellcheck disable=SC2046 # a rectangle's four numbers
    a=$(grab $(window_rect 0 0 800 600) | md5sum)
    sleep 0.3
    # shellcheck disable=SC2046
    [ "$a" = "$(grab $(window_rect 0 0 800 600) | md5sum)" ]
}

# ---- the screens --------------------------------------------------------------
# A menu column resting at x 500 (or 490, where the main menu comes back to
# from help), its labels the same in three looks, and its first button's
# frame grey as drawn: no fade darkens it. Leaves the labels in MENU.
menu_at_rest() {
    menu_rests "$SCALE" "$LEFT" "$TOP" && { pixel_near 502 230 80 80 80 || pixel_near 492 230 80 80 80; }
}
another_menu_at_rest() { menu_at_rest && [ "$MENU" != "$1" ]; } # LABELS

# The side panel's bars in the board's blue, which no other screen shows, in
# a picture at rest: the fade into the game is over.
game_at_rest() {
    local hits=0 point
    for point in "90 484" "90 557" "75 500"; do
        # shellcheck disable=SC2086
        pixel_near $point 0 191 255 && hits=$((hits + 1))
    done
    [ "$hits" -ge 2 ] && picture_still
}

# Help page 1's Back link in red in a picture at rest.
help_at_rest() {
    # shellcheck disable=SC2046
    [ "$(grab $(window_rect 342 508 94 40) | od -An -v -tu1 -w3 |
        awk "{ r = \$1; g = \$2; b = \$3 } $RED { n++ } END { print n + 0 }")" -gt 30 ] && picture_still
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# Waits at most INPUT_TIMEOUT seconds for the game to end. Not through
# wait_until: redrive gives up as soon as the game has ended, which here is
# what is waited for.
wait_for_end() {
    local deadline=$((SECONDS + INPUT_TIMEOUT))
    until game_ended; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.03
    done
}

# Iconified, as the window manager tells the window.
iconified() { xprop -id "$WID" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }

# Runs a check until it holds, for at most INPUT_TIMEOUT seconds.
wait_until() { redrive "" "$@"; }

# Ends a run that lost its way, keeping a screenshot of where it was.
give_up() {
    failures=$((failures + 1))
    echo "window_cost: $1 (screenshot: $THIS/window_cost-failure-$failures.png)" >&2
    # Bounded: import waits on a window that is gone.
    timeout 10 import -window "$WID" "$THIS/window_cost-failure-$failures.png" 2>/dev/null
    kill -KILL "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    return 1
}

# The measurement of one screen as a results line: LABEL CASE PART "game
# xserver wm titles share".
record() { echo "$1 $2 $3 $4" >>"$work/run"; }

# One run of one case with the build in $1, labelled $2: appends a results
# line per screen measured, and one for peak memory, or nothing when the run
# lost its way. The game is started with the variable assignments ENV (none
# when empty), its window WINDOW_SIZE; TOUR is what it measures: "menu", the
# menu "iconified", or "all" screens.
measure() { # BUILD LABEL CASE ENV WINDOW_SIZE TOUR
    local build=$1 label=$2 case=$3 env=$4 size=$5 tour=$6 main fade1 fade2 fade3 rss
    : >"$work/run"
    # shellcheck disable=SC2086 # the assignments, one a word
    (cd "$build" && exec env $env ./quarvel-memory) >"$work/game.log" 2>&1 &
    GAME_PID=$!
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quarvel Memory \(C\)' 2>/dev/null | head -1)
    [ -n "$WID" ] || give_up "no window for $label $case" || return 1
    wait_until window_size_is "$size" || give_up "$label $case: a $(size_of_window) window, not $size" || return 1
    place_picture
    park || give_up "$label $case: the pointer was not seen" || return 1
    wait_until menu_at_rest || give_up "$label $case: no menu" || return 1
    if [ "$tour" = iconified ]; then
        xdotool windowminimize "$WID"
        wait_until iconified || give_up "$label $case: not iconified" || return 1
    fi
    record "$label" "$case" menu "$(cpu_share "$SECONDS_EACH")"
    if [ "$tour" = iconified ]; then
        iconified || give_up "$label $case: no longer iconified" || return 1
    fi

    if [ "$tour" = all ]; then
        click_game 600 330 || give_up "$label $case: Help not clicked" || return 1
        fade1=$(cpu_share $FADE_SECONDS)
        wait_until help_at_rest || give_up "$label $case: no help page" || return 1
        record "$label" "$case" help "$(cpu_share "$SECONDS_EACH")"

        click_game 405 527 || give_up "$label $case: Back not clicked" || return 1
        fade2=$(cpu_share $FADE_SECONDS)
        wait_until menu_at_rest || give_up "$label $case: no menu after Back" || return 1
        main=$MENU

        click_game 600 230 || give_up "$label $case: Play not clicked" || return 1
        # Easy stands where Play stood, once the difficulty menu has come in.
        wait_until another_menu_at_rest "$main" || give_up "$label $case: no difficulty menu" || return 1
        click_game 600 230 || give_up "$label $case: Easy not clicked" || return 1
        fade3=$(cpu_share $FADE_SECONDS)
        wait_until game_at_rest || give_up "$label $case: no game screen" || return 1
        record "$label" "$case" game "$(cpu_share "$SECONDS_EACH")"
        # The fades weigh alike: each was measured for the same time.
        record "$label" "$case" fades "$(echo "$fade1 $fade2 $fade3" | awk '{
            for (i = 1; i <= 5; i++) printf "%s%.2f", (i > 1 ? " " : ""), ($i + $(i + 5) + $(i + 10)) / 3 }')"
    fi

    rss=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$GAME_PID/status")
    kill -TERM "$GAME_PID"
    wait_for_end || give_up "$label $case: still running after SIGTERM" || return 1
    wait "$GAME_PID"
    local status=$?
    GAME_PID=""
    [ "$status" = 0 ] || { echo "window_cost: $label $case ended with status $status" >&2; return 1; }
    record "$label" "$case" rss "$rss"
    cat "$work/run" >>"$results"
}

# An X server of SIZE (e.g. 1920x1080), and openbox on it with its files in
# the scratch folder, until stop_desktop.
start_display() {
    start_xvfb "${1}x24" /dev/null || { echo "window_cost: Xvfb did not start at $1" >&2; return 1; }
    xvfb=$XVFB_PID
    export DISPLAY=$XVFB_DISPLAY
}
start_wm() {
    XDG_CACHE_HOME=$work XDG_CONFIG_HOME=$work openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    wait_until eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' && return 0
    echo "window_cost: openbox did not start" >&2
    return 1
}
stop_desktop() {
    kill "$wm" "$xvfb" 2>/dev/null
    wait "$wm" "$xvfb" 2>/dev/null
    wm=""
    xvfb=""
}

# The cases on each screen size: name, variables the game starts with
# ("-" for none), its window's size, and what a run of it measures.
CASES_1080="window - 800x600 all
fullscreen QUARVEL_FULLSCREEN=1 1920x1080 all
scaled SDL12COMPAT_WINDOW_SCALING=1.5 1200x900 menu
iconified - 800x600 iconified"
CASES_4K="4k QUARVEL_FULLSCREEN=1 3840x2160 menu"

echo
echo "A real window under openbox (Xvfb), the game with the X server and openbox: per cent of one"
echo "core; median of $RUNS runs, ${SECONDS_EACH} s per screen at rest, ${FADE_SECONDS} s into each of three screen changes"
for screen in 1920x1080 3840x2160; do
    start_display $screen || exit 1
    if [ $screen = 1920x1080 ] && [ -x "$THIS/benchmarks/present_cost" ]; then
        (cd "$THIS" && ./benchmarks/present_cost) || echo "window_cost: present_cost failed" >&2
        (cd "$THIS" && SDL12COMPAT_WINDOW_SCALING=1.8 ./benchmarks/present_cost) ||
            echo "window_cost: present_cost at 1.8 failed" >&2
    fi
    start_wm || exit 1
    cases=$CASES_1080
    [ $screen = 3840x2160 ] && cases=$CASES_4K
    for run in $(seq "$RUNS"); do
        while read -r -u 3 case env size tour; do
            [ "$env" = - ] && env=""
            # A run that loses its way (a click the game did not see on a
            # busy machine) is tried once more.
            measure "$BASE" base "$case" "$env" "$size" "$tour" ||
                measure "$BASE" base "$case" "$env" "$size" "$tour"
            measure "$THIS" this "$case" "$env" "$size" "$tour" ||
                measure "$THIS" this "$case" "$env" "$size" "$tour"
        done 3<<<"$cases" # the runs have the standard input
        echo "  $screen: run $run of $RUNS done" >&2
    done
    stop_desktop
done

# Results lines: label, case, part (menu, fades, help, game, rss), then the
# game's, the X server's and openbox's per cent, titles, the share at 62
# (rss: megabytes). The median, over the runs of label $3 in case $4, part
# $5, of field $1 of the figures, or of the sum of the fields "a+b+c"; with
# $2 decimals.
median_of() { # FIELDS DECIMALS LABEL CASE PART
    awk -v f="$1" -v l="$3" -v c="$4" -v p="$5" '$1 == l && $2 == c && $3 == p {
            n = split(f, fields, "+"); v = 0
            for (i = 1; i <= n; i++) v += $(3 + fields[i])
            print v }' "$results" | sort -g |
        awk -v d="$2" '{ v[NR] = $1 } END { if (NR == 0) print "-"; else
            printf "%.*f\n", d, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
WHOLE=1+2+3

row() { # WHAT CASE PART FIELDS DECIMALS TARGET
    local b t
    b=$(median_of "$4" "$5" base "$2" "$3")
    t=$(median_of "$4" "$5" this "$2" "$3")
    awk -v w="$1" -v b="$b" -v t="$t" -v g="$6" 'BEGIN {
        ratio = (b + 0 > 0 && t != "-") ? sprintf("%.2f", t / b) : "-"
        printf "  %-48s %9s %9s %6s  %s\n", w, b, t, ratio, g }'
}
# The rows: what, case, part, target; "menu F" as a target is no more than F
# times this build's menu in the same case. Drawn at 1.8 and 3.6 the frame
# costs more than at 800x600, and a screen change makes the next screen's
# pictures at that size, which the fades' figures take in.
ROWS="menu, 800x600 window|window|menu|as today
fades, 800x600 window|window|fades|menu 1.1
game at rest, 800x600 window|window|game|as today
help page at rest, 800x600 window|window|help|as today
menu, fullscreen 1920x1080|fullscreen|menu|<= 1.25x
fades, fullscreen 1920x1080|fullscreen|fades|menu 1.6
game at rest, fullscreen 1920x1080|fullscreen|game|as today
help page at rest, fullscreen 1920x1080|fullscreen|help|as today
menu, 1.5 window (1200x900) on 1920x1080|scaled|menu|<= 1.3x
menu, 800x600 window iconified|iconified|menu|<= 0.3
menu, fullscreen 3840x2160|4k|menu|<= 1.4x"

echo
printf "  %-48s %9s %9s %6s  %s\n" "case, % of one core (all three)" "$BASE_LABEL" "$THIS_LABEL" ratio target
while IFS='|' read -r what case part target; do
    if [[ $target == "menu "* ]]; then
        target=$(awk -v m="$(median_of $WHOLE 2 this "$case" menu)" -v f="${target#menu }" \
            'BEGIN { printf "<= %.2f, %sx the menu", m * f, f }')
    fi
    row "$what" "$case" "$part" $WHOLE 2 "$target"
done <<<"$ROWS"
row "menu, fullscreen 3840x2160: frames at 62, %" 4k menu 5 1 ">= 90"
row "peak resident memory, MB, 800x600 window" window rss 1 1 ""
row "peak resident memory, MB, fullscreen 3840x2160" 4k rss 1 1 ""

# The parts of each figure; the titles set, which the X server and openbox
# each redraw; the share of frames at 62.
echo
printf "  %-40s %32s %32s\n" "game / X server / openbox, titles, at 62" "$BASE_LABEL" "$THIS_LABEL"
while IFS='|' read -r what case part _; do
    line=""
    for label in base this; do
        line+=$(printf " %32s" "$(median_of 1 2 $label "$case" "$part") / $(median_of 2 2 $label "$case" "$part") / \
$(median_of 3 2 $label "$case" "$part"), $(median_of 4 0 $label "$case" "$part"), $(median_of 5 0 $label "$case" "$part")%")
    done
    printf "  %-40s%s\n" "$what" "$line"
done <<<"$ROWS"

echo
status=0
while read -r case _; do
    base_runs=$(grep -c "^base $case rss " "$results")
    this_runs=$(grep -c "^this $case rss " "$results")
    echo "  $case: runs completed: $base_runs and $this_runs of $RUNS"
    [ "$base_runs" -gt 0 ] && [ "$this_runs" -gt 0 ] || status=1
done <<<"$CASES_1080
$CASES_4K"
exit $status
