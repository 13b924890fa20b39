# Shared by the real-window tests: an X server of our own, the real game on it,
# input that the game is sure to see, and waits on what the window shows.
#
# The game runs at whatever pace the machine allows (every animation counts
# frames, not time), so nothing here sleeps for a fixed time and hopes: each
# step waits, with a bound, for the caption or a pixel to say it has happened,
# and sends its input again while they do not (../support/window_input.sh).
#
# A test script sources this file and calls, in order:
#   e2e_init NAME GAME WORKDIR OUTDIR CLOSER
#   start_display; start_game
# and then the helpers below. Everything started here is stopped on exit.
# E2E_WINDOW_PIXELS names the built window_pixels tool, E2E_DEMO_RUNNER the
# demo runner (CTest sets both).

set -u
# shellcheck source=../support/displays.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/displays.sh"
# shellcheck source=../support/window_input.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/window_input.sh"
# shellcheck source=../support/menu_fingerprint.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/menu_fingerprint.sh"

E2E_TIMEOUT=${E2E_TIMEOUT:-90} # seconds for any one condition
INPUT_TIMEOUT=$E2E_TIMEOUT
PARK_X=90                      # a spot no screen reacts to: menu background,
PARK_Y=300                     # the game's side panel, a help picture
WID=""
GAME_PID=""
XVFB_PID=""
WM_PID=""
CAPTION_LOG_PID=""
SHOT_COUNT=0

e2e_init() {
    TEST_NAME=$1
    GAME=$(realpath "$2")
    WORKDIR=$(realpath "$3")
    E2E_OUT=$4
    CLOSER=${5:-}
    [ -x "${E2E_WINDOW_PIXELS:-}" ] || { echo "FAIL [$TEST_NAME]: E2E_WINDOW_PIXELS names no window_pixels tool"; exit 1; }
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"
    export ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy
    unset SDL_VIDEODRIVER
    trap e2e_cleanup EXIT
}

# For a test that starts the game through its launcher, as a player would.
# The launcher finds the game and its data relative to itself: this lays out
# an installed game from the build tree in the test's folder, and GAME
# becomes the launcher there.
use_launcher() { # LAUNCHER FIT_SCALE
    local prefix=$E2E_OUT/prefix
    local lib=$prefix/lib/games/quarvel-memory
    mkdir -p "$prefix/games" "$lib" "$prefix/share/games/quarvel-memory"
    install -m 755 "$1" "$prefix/games/quarvel-memory"
    ln -s "$(realpath "$2")" "$lib/fit-scale"
    ln -s "$GAME" "$lib/quarvel-memory"
    ln -s "$WORKDIR/Media" "$prefix/share/games/quarvel-memory/Media"
    GAME=$prefix/games/quarvel-memory
}

log() { echo "[$TEST_NAME $(date +%T.%N | cut -c1-12)] $*"; }

e2e_cleanup() {
    [ -n "$CAPTION_LOG_PID" ] && kill "$CAPTION_LOG_PID" 2>/dev/null
    # A launcher's game too: killed, the launcher cannot pass a signal on.
    # shellcheck disable=SC2046 # one process id a word
    [ -n "$GAME_PID" ] && kill -KILL $(cat /proc/"$GAME_PID"/task/*/children 2>/dev/null) "$GAME_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill -TERM "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
}

# Ends the test: keeps a screenshot and the caption to show what went wrong.
fail() {
    echo "FAIL [$TEST_NAME]: $*"
    if [ -n "$WID" ] && game_alive; then
        echo "  caption: $(caption)"
        import -window "$WID" "$E2E_OUT/failure.png" 2>/dev/null &&
            echo "  screenshot: $E2E_OUT/failure.png"
    fi
    if [ -s "$E2E_OUT/game.log" ]; then
        echo "  game output:"
        tail -20 "$E2E_OUT/game.log" | sed 's/^/    /'
    fi
    exit 1
}

# Our own X server, its first screen of the given size (1024x768 by default);
# further arguments go to Xvfb.
start_display() {
    local geometry=${1:-1024x768}
    shift $(($# > 0 ? 1 : 0))
    start_xvfb "${geometry}x24" "$E2E_OUT/xvfb.log" "$@" || fail "Xvfb did not start: $(cat "$E2E_OUT/xvfb.log")"
    export DISPLAY=$XVFB_DISPLAY
    log "X server on $DISPLAY"
}

# A window manager of our own on that display, as on a desktop: openbox, its
# title bars and placement, with its files kept in the test's folder.
start_window_manager() {
    XDG_CACHE_HOME=$E2E_OUT/openbox XDG_CONFIG_HOME=$E2E_OUT/openbox \
        openbox --sm-disable >"$E2E_OUT/openbox.log" 2>&1 &
    WM_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$WM_PID" 2>/dev/null || fail "openbox ended: $(cat "$E2E_OUT/openbox.log")"
        [ $SECONDS -lt $deadline ] || fail "openbox did not start in ${E2E_TIMEOUT}s"
        sleep 0.05
    done
    log "openbox $WM_PID manages $DISPLAY"
}

game_alive() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }

# Starts the game with its Media folder as the working directory and waits
# for its window, then parks the pointer.
start_game() {
    launch_game
    park
}

# Sets WID to the game's window once the X server shows it.
find_window() { WID=$(xdotool search --onlyvisible --name '^Quarvel Memory \(C\)' 2>/dev/null | head -1) && [ -n "$WID" ]; }

# The same for a window of any size, with ARGS (for a launcher), without
# parking the pointer. The window has the keyboard focus: with no window
# manager nobody else would give it.
#
# The pointer waits in the screen's top-left corner, which is off the window
# or on a corner of it no screen reacts to, so that the first move onto any
# other spot is a move: SDL 3 knows where the pointer is only once it has
# moved over the window, and reads it as (0, 0) until then.
launch_game() {
    xdotool mousemove 0 0
    (cd "$WORKDIR" && exec "$GAME" "$@") >"$E2E_OUT/game.log" 2>&1 &
    GAME_PID=$!
    wait_for "the game's window" find_window
    log "game $GAME_PID, window $WID"
    focus_window || fail "the window never got the keyboard focus"
}

# Waits until a shell condition holds, failing after the time-out.
#   wait_for "what we wait for" COMMAND [ARG...]
wait_for() { wait_sending "" "$@"; }

# The same, sending the command line INPUT again while the condition fails.
wait_sending() { # INPUT "what we wait for" COMMAND [ARG...]
    local input=$1 what=$2
    shift 2
    redrive "$input" "$@" && return 0
    game_alive || fail "the game ended while waiting for: $what"
    fail "timed out after ${E2E_TIMEOUT}s waiting for: $what"
}

# "X,Y WxH": where the window is on the screen and its size.
geometry() { xdotool getwindowgeometry "$WID" | awk '/Position:/ { p = $2 } /Geometry:/ { g = $2 } END { print p, g }'; }
window_size_is() { [ "$(geometry | cut -d' ' -f2)" = "$1" ]; }

caption_matches() { [[ "$(caption)" =~ $1 ]]; }

wait_caption() { wait_for "caption matching /$1/" caption_matches "$1"; }

# Moves the pointer to window pixel (WX, WY) until a frame samples it as the
# game's (GX, GY), within TOL (0), in a window that shows the game scaled.
move_scaled() { # WX WY GX GY [TOL]
    pointer_to "$@" || fail "no frame saw window ($1, $2) as the game's ($3, $4)${5:+ within $5}"
}

move() { move_scaled "$1" "$2" "$1" "$2"; }

# At least one more whole frame: the pointer steps aside and back.
next_frame() { frame_passes || fail "no frame saw the pointer step aside and back: $(caption)"; }

# A left click the game cannot miss, and one click only (click_at).
click_scaled() { # WX WY GX GY
    click_at "$@" || fail "no frames saw a whole click at window ($1, $2), the game's ($3, $4)"
}

click() { click_scaled "$1" "$2" "$1" "$2"; }

park() { move "$PARK_X" "$PARK_Y"; }

# After a switch between window sizes: parks the pointer and waits until a
# condition holds, parking it again while it does not. The caption may still
# show the park spot from before the switch, and the game may read the
# pointer anew once the window has its new size, from wherever it then is
# over the window.
wait_parked() { # "what we wait for" COMMAND [ARG...]
    park
    wait_sending "pointer_again $PARK_X $PARK_Y" "$@"
}

# A key goes once, to the window once it has the focus: a second Escape or
# F11 would undo the first. Callers wait for what it does.
press_key() {
    focus_window || fail "the window never got the keyboard focus for $1"
    xdotool key "$1"
}

# "r g b" of one pixel.
pixel() { "$E2E_WINDOW_PIXELS" "$WID" --at "$1,$2" 2>/dev/null; }

# "r g b" of each point "x,y" given, one line each, all from the same frame.
pixels_at() { "$E2E_WINDOW_PIXELS" "$WID" --at "$@" 2>/dev/null; }

pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }

wait_pixel() { wait_for "pixel ($1, $2) = $3" pixel_is "$1" "$2" "$3"; }

# How many pixels of a rectangle satisfy an awk condition on r, g and b.
count_pixels() {
    grab "$1" "$2" "$3" "$4" | od -An -v -tu1 -w3 |
        awk "{ r = \$1; g = \$2; b = \$3 } $5 { n++ } END { print n + 0 }"
}

count_red() { count_pixels "$1" "$2" "$3" "$4" "$RED"; }

# A fingerprint of a rectangle, to tell pictures apart or see one come back.
signature() { grab "$1" "$2" "$3" "$4" | md5sum | cut -c1-32; }


# ---- pictures from Media, as the game must show them -----------------------
# In an 800x600 window the game draws its pictures unscaled, so wherever a
# picture is opaque the screen must hold exactly its pixels. The art may
# change; these helpers read the current files rather than remembering
# colours or sizes.

# "r g b" of an opaque pixel of a picture. A see-through one means the test's
# choice of spot no longer fits the art: callers fail with that reason.
media_pixel() {
    local rgba
    rgba=$(convert "$WORKDIR/Media/$1" -crop "1x1+$2+$3" -depth 8 rgba:- | od -An -v -tu1 | xargs)
    [ "${rgba##* }" = 255 ] || return 1
    echo "${rgba% *}"
}

# True when a picture lets everything beneath show at (x, y).
media_clear_at() {
    [ "$(convert "$WORKDIR/Media/$1" -crop "1x1+$2+$3" -depth 8 rgba:- | od -An -v -tu1 | xargs | cut -d' ' -f4)" = 0 ]
}

media_signature() {
    convert "$WORKDIR/Media/$1" -crop "${4}x${5}+${2}+${3}" -alpha off -depth 8 rgb:- | md5sum | cut -c1-32
}

# A picture's pixels, one "r g b a" line each, and its "w h", read from the
# file once per test (the checks below run while a test waits) into files
# whose names this prints: the pixels', then the size's (the size's name is
# the pixels' with .size added).
picture_dump() {
    local dump=$E2E_OUT/pictures/${1//\//_}.rgba
    if [ ! -s "$dump.size" ]; then
        mkdir -p "$E2E_OUT/pictures"
        convert "$WORKDIR/Media/$1" -depth 8 rgba:- | od -An -v -tu1 -w4 >"$dump"
        convert "$WORKDIR/Media/$1" -format '%w %h' info: >"$dump.size"
    fi
    echo "$dump"
}

picture_size() { cat "$(picture_dump "$1").size"; }

# Whether every opaque pixel of a picture is on screen unchanged with the
# picture's top-left corner at (x, y). Only pictures wholly inside the window.
picture_at() {
    local png=$1 x=$2 y=$3 w h dump
    dump=$(picture_dump "$png")
    read -r w h <"$dump.size"
    paste -d' ' "$dump" <(grab "$x" "$y" "$w" "$h" | od -An -v -tu1 -w3) |
        awk '$4 == 255 { n++; if ($1 != $5 || $2 != $6 || $3 != $7) bad++ }
             END { exit !(n > 0 && bad == 0) }'
}

# The same for a picture drawn centred on (x, y), halves rounded down.
picture_centred_at() {
    local w h
    read -r w h <"$(picture_dump "$1").size"
    picture_at "$1" $(($2 - w / 2)) $(($3 - h / 2))
}

# ---- the game's own drawing, headless --------------------------------------
# At every size the window must show exactly what the game draws on a screen
# of that size, which the demo runner (tests/demo/demo_runner.cpp) draws
# with SDL's dummy driver. Its drawings are kept in the test's folder, made
# once per size.

# "X Y W H" of the picture in a window of W x H: as large as fits, its shape
# kept, centred, its size in whole pixels rounded down.
picture_rect() {
    awk -v w="$1" -v h="$2" 'BEGIN {
        if (w * 600 <= h * 800) { pw = w; ph = int(w * 600 / 800) } else { ph = h; pw = int(h * 800 / 600) }
        print int((w - pw) / 2), int((h - ph) / 2), pw, ph }'
}

# Help page 1 opened from the first main menu, the pointer parked, as the
# game draws it on a screen of WxH: $E2E_OUT/headless/help-WxH.bmp, and its
# raw RGB beside it (.rgb).
headless_help() { # WxH
    local out=$E2E_OUT/headless/help-$1
    [ -s "$out.rgb" ] && return
    [ -x "${E2E_DEMO_RUNNER:-}" ] || fail "E2E_DEMO_RUNNER names no demo runner"
    mkdir -p "$E2E_OUT/headless"
    printf '%s\n' "wait 20" "click 600 330" "move $PARK_X $PARK_Y" "wait 250" "shot $out.bmp" >"$out.demo"
    (cd "$WORKDIR" && SDL_VIDEODRIVER=dummy "$E2E_DEMO_RUNNER" --size "$1" "$out.demo") >"$out.log" 2>&1 &&
        convert "$out.bmp" -depth 8 "rgb:$out.rgb" || fail "no headless help page 1 at $1: $(tail -3 "$out.log")"
}

# "r g b" of pixel (X, Y) of raw RGB W pixels wide.
raw_pixel() { od -An -tu1 -j $((($4 * $2 + $3) * 3)) -N3 "$1" | xargs; } # FILE W X Y

# Every pixel of the window is help page 1 as the game draws it at the
# picture's size, or black around it. The page must be at rest.
expect_help_as_drawn() { # WHAT
    local what=$1 size w h px py pw ph want got first x y
    read -r _ size < <(geometry)
    IFS=x read -r w h <<<"$size"
    read -r px py pw ph < <(picture_rect "$w" "$h")
    headless_help "${pw}x$ph"
    want=$E2E_OUT/headless/window-$size.rgb
    [ -s "$want" ] || convert -size "$size" xc:black "$E2E_OUT/headless/help-${pw}x$ph.bmp" \
        -geometry "+$px+$py" -composite -depth 8 "rgb:$want"
    got=$E2E_OUT/shown-$size.rgb
    grab 0 0 "$w" "$h" >"$got"
    if ! cmp -s "$got" "$want"; then
        first=$(cmp "$got" "$want" 2>&1 | sed -n 's/.* differ: byte \([0-9]*\),.*/\1/p')
        [ -n "$first" ] || fail "$what: the window is no longer $size"
        x=$(((first - 1) / 3 % w)) y=$(((first - 1) / 3 / w))
        fail "$what: $(compare -metric AE -size "$size" -depth 8 "rgb:$got" "rgb:$want" "$E2E_OUT/diff-$size.png" 2>&1)" \
            "pixels of the $size window differ from help page 1 drawn headless at ${pw}x$ph between black bars" \
            "(in red in $E2E_OUT/diff-$size.png), the first at ($x, $y): $(raw_pixel "$got" "$w" "$x" "$y")," \
            "headless $(raw_pixel "$want" "$w" "$x" "$y")"
    fi
    rm "$got"
    log "$what: every pixel of the $size window as drawn headless"
}

# Writes the caption of every frame into a file, to see states too brief to
# wait for one by one (the About panel moves for 35 frames). xprop reports
# each time the game sets the window's name: nothing polls, and no frame is
# missed for want of asking in time.
start_caption_log() {
    # xprop itself is the one to stop: killed behind a pipe, it would live on
    # until the title next changed, which at rest it may not do for minutes.
    xprop -id "$WID" -spy WM_NAME > >(sed -u -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p' >"$1") &
    CAPTION_LOG_PID=$!
}

# Stops the log, adding the caption of now: the log may have stopped just
# before it saw the one the test last waited for.
stop_caption_log() {
    kill "$CAPTION_LOG_PID"
    wait "$CAPTION_LOG_PID" 2>/dev/null
    CAPTION_LOG_PID=""
    caption >>"$1"
}

# Keeps a screenshot of the moment for a reader of the test's output folder.
screenshot() {
    SHOT_COUNT=$((SHOT_COUNT + 1))
    import -window "$WID" "$E2E_OUT/$(printf %02d "$SHOT_COUNT")-$1.png" 2>/dev/null
}

# Waits (bounded) for the game to end and checks its exit status.
expect_exit() {
    local want=$1 deadline=$((SECONDS + E2E_TIMEOUT)) status
    while game_alive; do
        [ $SECONDS -lt $deadline ] || fail "the game still runs ${E2E_TIMEOUT}s later; wanted it to end with $want"
        sleep 0.05
    done
    wait "$GAME_PID"
    status=$?
    GAME_PID=""
    [ "$status" = "$want" ] || fail "the game ended with status $status, wanted $want"
    log "the game ended with status $status"
}

# ---- what the screens look like -------------------------------------------

FRAME_GREY="80 80 80"   # menu button frame
FILL_GREY="180 180 180" # menu button fill
MENU_ROWS="200 300 400 500"

# All four buttons of a menu column resting with their left edge at `left`, in
# one frame: frame colour on the left band, fill just inside it, nothing of a
# button just left of it.
menu_column_at() {
    local left=$1 y points=() got=() i
    for y in $MENU_ROWS; do
        points+=("$((left + 2)),$((y + 30))" "$((left + 2)),$((y + 2))" "$((left + 12)),$((y + 30))"
            "$((left + 198)),$((y + 57))" "$((left - 3)),$((y + 30))")
    done
    mapfile -t got < <(pixels_at "${points[@]}")
    [ ${#got[@]} = ${#points[@]} ] || return 1
    for ((i = 0; i < ${#got[@]}; i += 5)); do
        [ "${got[i]}" = "$FRAME_GREY" ] && [ "${got[i + 1]}" = "$FRAME_GREY" ] &&
            [ "${got[i + 2]}" = "$FILL_GREY" ] && [ "${got[i + 3]}" = "$FRAME_GREY" ] &&
            [ "${got[i + 4]}" != "$FRAME_GREY" ] || return 1
    done
}

wait_menu_column() { wait_for "menu buttons resting at x $1" menu_column_at "$1"; }

# From the first main menu: Play, and wait for the difficulty menu in its
# place. Leaves the main menu's labels in MAIN_LABELS.
open_difficulty_menu() {
    wait_menu_column 500
    MAIN_LABELS=$(menu_labels)
    click 600 230
    park
    wait_for "the difficulty menu" menu_replaced 500 "$MAIN_LABELS"
}

# From the first main menu: Play, then Easy, and the game screen at rest.
rest_on_the_game() {
    log "Play, then Easy: the game screen at rest"
    open_difficulty_menu
    click 600 230
    park
    wait_pixel 90 484 "0 191 255" # a side-panel bar in board blue
    wait_still "the game screen"
}

# Keeps the game's frame as an unscaled window shows it now, for
# shows_as_before.
keep_frame() { grab 0 0 800 600 >"$E2E_OUT/game-before.rgb"; }

# The window shows the kept frame unscaled, from its x LEFT (0).
shows_as_before() { grab "${1:-0}" 0 800 600 | cmp -s - "$E2E_OUT/game-before.rgb"; }

# No menu button left of the column: a column sliding out to the left has gone.
menu_gone_left() { [ "$(count_red 0 195 480 370)" = 0 ]; }

# A resting column showing the given labels.
menu_shows() { menu_column_at "$1" && [ "$(menu_labels)" = "$2" ]; }

# Another menu resting at `left` in place of the one with the given labels,
# which has wholly left to the left.
menu_replaced() { menu_column_at "$1" && [ "$(menu_labels)" != "$2" ] && menu_gone_left; }

# Two looks at the window's top-left W x H, frames apart, that agree:
# nothing moves there.
still_for_a_moment() {
    local a
    a=$(signature 0 0 "$1" "$2")
    frame_passes && [ "$a" = "$(signature 0 0 "$1" "$2")" ]
}
wait_still() { wait_for "$1 at rest" still_for_a_moment "${2:-800}" "${3:-600}"; } # WHAT [W H]

# From a game: Escape, Exit to Menu, then Help, and help page 1 at rest.
open_help_from_game() {
    press_key Escape
    wait_still "the pause menu"
    click 400 390 # Exit to Menu
    park
    wait_menu_column 490
    click 600 330
    park
    wait_still "help page 1"
    [ "$(count_red 342 508 94 40)" -gt 30 ] || fail "no Back link: not the help page"
}

# ---- the help viewer -----------------------------------------------------------

# The seven help pages' signatures above the links, read from Media once per
# test into PAGE_SIGS: shown_page runs many times while a test waits.
read_help_pages() {
    local n
    for n in 1 2 3 4 5 6 7; do
        PAGE_SIGS[n]=$(media_signature "Images/Help/p$n.png" 0 0 800 500)
    done
    [ "$(printf '%s\n' "${PAGE_SIGS[@]}" | sort -u | wc -l)" = 7 ] || fail "two help pages look alike above the links"
}

# Which help page shows: 1 to 7, or none.
shown_page() {
    local sig n
    sig=$(signature 0 0 800 500)
    for n in 1 2 3 4 5 6 7; do
        [ "$sig" = "${PAGE_SIGS[n]}" ] && echo "$n" && return
    done
    echo none
}

# Waits for help page N and checks that it stays once the game has taken in
# all the input sent before: next_frame's move is seen only in a frame after
# every click queued ahead of it. One click turns one page, however long the
# button was held or however many clicks came in one frame.
expect_page_stays() { # N
    wait_for "help page $1" output_is "$1" shown_page
    next_frame
    [ "$(shown_page)" = "$1" ] || fail "help page $1 did not stay: a click turned more than one page"
}

# ---- the game board ----------------------------------------------------------

# The middle of cell (c, r): where the pick markers go.
cell_x() { echo $((237 + 75 * $1)); }
cell_y() { echo $((37 + 75 * $1)); }

# The red "1" or "2" marking a picked cell, in pixels.
marker_red() { count_red $(($(cell_x "$1") - 25)) $(($(cell_y "$2") - 25)) 50 50; }
marked() { [ "$(marker_red "$1" "$2")" -gt 20 ]; }

# ---- small things to wait for -------------------------------------------------

# True when a command prints exactly the given text: wait_for "..." output_is none verdict_mark
output_is() {
    local want=$1
    shift
    [ "$("$@")" = "$want" ]
}
