#!/usr/bin/env bash
# Takes the README's screenshots by playing the real game like a person would:
# a private X server, the mouse and Escape key driven by xdotool, and pictures
# of the game window saved as PNG into docs/screenshots/.
#
#   tools/screenshots.sh [BUILD_DIR]     (default: build, beside this folder)
#
# It builds nothing: BUILD_DIR must already hold quarvel-memory and its Media.
# Needs Xvfb, xdotool and ImageMagick (import, convert).
#
# Every wait watches the screen (or the caption) for the state it needs and
# gives up after a bounded time, so a changed game fails loudly instead of
# producing wrong pictures.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
    BUILD=$(cd "$1" && pwd)
else
    BUILD=$ROOT/build
fi
OUT=$ROOT/docs/screenshots

die() {
    echo "screenshots: $*" >&2
    # The last look at the window usually tells what went wrong.
    if [ -n "${SHOT:-}" ] && [ -f "$SHOT" ]; then
        cp "$SHOT" "${TMPDIR:-/tmp}/screenshots-failed.png"
        echo "screenshots: last picture in ${TMPDIR:-/tmp}/screenshots-failed.png" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || die "missing $tool (tools/setup.sh test installs it)"
done
[ -x "$BUILD/quarvel-memory" ] || die "no $BUILD/quarvel-memory; build first"
[ -d "$BUILD/Media" ] || die "no $BUILD/Media; build first"
mkdir -p "$OUT"

TMP=$(mktemp -d)
XVFB_PID=""
GAME_PID=""
cleanup() {
    # Only the two processes this script started.
    if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$TMP"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- a private X server ----------------------------------------------------
# shellcheck source=../tests/support/displays.sh
. "$ROOT/tests/support/displays.sh"
start_xvfb 1024x768x24 "$TMP/xvfb.log" || die "Xvfb did not start: $(cat "$TMP/xvfb.log")"
export DISPLAY=$XVFB_DISPLAY

# --- the game --------------------------------------------------------------
(cd "$BUILD" && exec ./quarvel-memory) >"$TMP/game.log" 2>&1 &
GAME_PID=$!

WID=""
for _ in $(seq 300); do
    WID=$(xdotool search --name '^Quarvel Memory' 2>/dev/null | head -n 1 || true)
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || die "the game ended at start-up: $(cat "$TMP/game.log")"
    sleep 0.1
done
[ -n "$WID" ] || die "the game window did not appear"

# --- looking at the window -------------------------------------------------
SHOT=$TMP/now.png

grab() {
    import -window "$WID" "$SHOT"
}

# "r,g,b" of one pixel of the last grab.
pixel() {
    convert "$SHOT" -crop "1x1+$1+$2" +repage \
        -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}

# A fingerprint of a region (WxH+X+Y) of the last grab.
region_hash() {
    convert "$SHOT" -crop "$1" +repage -format '%#' info:
}

# Mean brightness of a region, 0 (black) to 1 (white).
region_mean() {
    convert "$SHOT" -crop "$1" +repage -format '%[fx:mean]' info:
}

is_white() {
    [ "$(region_mean "$1")" = 1 ]
}

caption() {
    xdotool getwindowname "$WID"
}

# The fingerprint of REGION now, taken before an action so that settle can
# tell the old screen from the new one.
now() {
    grab
    region_hash "$1"
}

# Waits until REGION shows something other than AVOID_HASH and stays the same
# across two grabs (the fade has ended and the things in it are at rest), and
# the optional TEST ARGS... passes on that grab. Prints the fingerprint.
settle() {
    local region=$1 avoid=$2 what=$3 last="" h
    shift 3
    local deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        grab
        h=$(region_hash "$region")
        if [ "$h" = "$last" ] && [ "$h" != "$avoid" ] &&
            awk -v m="$(region_mean "$region")" 'BEGIN { exit !(m > 0.15) }' &&
            { [ $# -eq 0 ] || "$@"; }; then
            echo "$h"
            return 0
        fi
        last=$h
        sleep 0.15
    done
    die "timed out waiting for $what"
}

# Waits for the test TEST ARGS... to pass on a fresh grab.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -lt $deadline ]; do
        grab
        if "$@"; then return 0; fi
        sleep 0.1
    done
    die "timed out waiting for $what"
}

# --- acting like a player --------------------------------------------------
# The game samples the mouse once per frame and acts on a press or a release
# it sees there, so the button is held long enough for a slow frame too.
click() {
    xdotool mousemove --window "$WID" "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.25
    xdotool mouseup 1
}

# Somewhere with nothing to hover, so pictures show the idle look.
PARK_AT=(120 590)
park() {
    xdotool mousemove --window "$WID" "${PARK_AT[@]}"
    sleep 0.05
}

# Polls TEST ARGS... for a few seconds; true once it passes.
reacted() {
    local deadline=$((SECONDS + 4))
    while [ $SECONDS -lt $deadline ]; do
        grab
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

# Clicks a card or a text link at X Y until TEST ARGS... shows the game
# reacted: a busy machine can starve the game of frames and swallow a click.
# Retrying is safe because these clicks do nothing when they come late.
try_click() {
    local x=$1 y=$2 what=$3
    shift 3
    for _ in 1 2 3; do
        click "$x" "$y"
        park
        if reacted "$@"; then return 0; fi
    done
    die "no reaction to clicking $what"
}

changed() { # REGION HASH: the region no longer shows HASH
    [ "$(region_hash "$1")" != "$2" ]
}

save() {
    grab
    # Without the time stamps ImageMagick writes, a retake of an unchanged
    # screen is the same file.
    convert "$SHOT" -strip "$OUT/$1.png"
    echo "screenshots: $OUT/$1.png"
}

# Menu buttons rest at x 490 or 500 (200 wide); 510..690 is inside both.
MENU_TOP_BUTTON=180x60+510+200
MENU_BOTTOM_BUTTON=180x60+510+500
# The help page above its link strip.
HELP_PAGE=800x500+0+0
# The game's side panel, white only once the game has fully faded in.
PANEL_GAP=160x10+10+52
# The insides of the two picked faces in the side panel.
FIRST_FACE=100x100+40+85
SECOND_FACE=100x100+40+300
# The Resume button of the pause menu (rests at x 290 or 300, 200 wide).
RESUME_BUTTON=180x60+310+270

cell_x() { echo $((237 + 75 * $1)); }
cell_y() { echo $((37 + 75 * $1)); }

# A menu button acts when the frame that sees the release still finds the
# pointer over it, so the pointer waits there before it leaves; then the
# button's hovered look has to fade before the test can trust what it sees.
# TEST ARGS... must not look at the clicked button itself.
menu_click() { # X Y WHAT TEST ARGS...
    local x=$1 y=$2 what=$3
    shift 3
    for _ in 1 2 3; do
        click "$x" "$y"
        sleep 0.25
        park
        sleep 0.3
        if reacted "$@"; then return 0; fi
    done
    die "no reaction to clicking $what"
}

# A menu button that makes the menu move: REGION must lie outside the button.
menu_moves() { # X Y WHAT REGION
    local before
    before=$(now "$4")
    menu_click "$1" "$2" "$3" changed "$4" "$before"
}

# --- main menu, About panel, difficulty menu ---------------------------------
# The help viewer's black strip behind its links: only the help screen has it.
on_help() { [ "$(pixel 222 512)" = 0,0,0 ]; }

about_at() { # $1: About state, $2: offset or "*"
    [[ $(caption) == *") $1 | "$2 ]]
}
about_not_hidden() { ! about_at 2 "*"; }

park
menu=$(settle $MENU_TOP_BUTTON none "the main menu")
save menu

menu_click 600 430 "About" about_not_hidden
wait_for "the About panel to rest" 10 about_at 1 0
save menu-about

# Play: the About panel leaves, the difficulty menu comes in.
menu_moves 600 230 "Play" $MENU_BOTTOM_BUTTON
difficulty=$(settle $MENU_TOP_BUTTON "$menu" "the difficulty menu")
wait_for "the About panel to leave" 10 about_at 2 "*"
save difficulty

# --- help ------------------------------------------------------------------
menu_moves 600 530 "Back" $MENU_TOP_BUTTON
menu=$(settle $MENU_TOP_BUTTON "$difficulty" "the main menu again")
PARK_AT=(700 580)
menu_moves 600 330 "Help" $MENU_BOTTOM_BUTTON
page=$(settle $HELP_PAGE none "help page 1" on_help)
for _ in 1 2 3; do
    try_click 500 526 "Next" changed $HELP_PAGE "$page"
    page=$(settle $HELP_PAGE "$page" "the next help page" on_help)
done
save help

before=$(now $MENU_TOP_BUTTON)
try_click 410 526 "Back" changed $MENU_TOP_BUTTON "$before"
PARK_AT=(120 590)
park
menu=$(settle $MENU_TOP_BUTTON "$before" "the main menu after help")

# --- a Normal game, played with a perfect memory -----------------------------
# Every face seen is remembered by the fingerprint of its picture in the side
# panel; two cells with the same fingerprint are a pair, as a player would
# know after seeing both.
declare -A seen=()   # "c,r" -> face fingerprint, for cells still in play
declare -a cells=()  # "c,r" of cells still in play, in board order
CARD_BACK=""

not_white() { ! is_white "$1"; }

start_game() { # $1: y of the difficulty button
    menu_moves 600 230 "Play" $MENU_BOTTOM_BUTTON
    settle $MENU_TOP_BUTTON "$menu" "the difficulty menu" >/dev/null
    menu_moves 600 "$1" "a difficulty" $MENU_BOTTOM_BUTTON
    PARK_AT=(90 300)
    park
    wait_for "the game to fade in" 15 is_white $PANEL_GAP
    settle 600x600+190+0 none "the dealt board" >/dev/null
    seen=()
    cells=()
    for r in 0 1 2 3 4 5 6 7; do
        for c in 0 1 2 3 4 5 6 7; do cells+=("$c,$r"); done
    done
    CARD_BACK=$(pixel "$(cell_x 0)" "$(cell_y 0)")
}

pick() { # $1: "c,r", $2: the side panel region its face appears in
    try_click "$(cell_x "${1%,*}")" "$(cell_y "${1#*,}")" "card $1" not_white "$2"
}

# Two cells still in play with the same remembered face, or nothing.
known_pair() {
    local a b
    for a in "${cells[@]}"; do
        [ -n "${seen[$a]:-}" ] || continue
        for b in "${cells[@]}"; do
            if [ "$a" != "$b" ] && [ "${seen[$b]:-}" = "${seen[$a]}" ]; then
                echo "$a $b"
                return
            fi
        done
    done
}

first_unseen() { # $1: a cell to skip
    local a
    for a in "${cells[@]}"; do
        if [ -z "${seen[$a]:-}" ] && [ "$a" != "${1:-}" ]; then
            echo "$a"
            return
        fi
    done
}

cell_with_face() { # $1: fingerprint, $2: a cell to skip
    local a
    for a in "${cells[@]}"; do
        if [ "$a" != "$2" ] && [ "${seen[$a]:-}" = "$1" ]; then
            echo "$a"
            return
        fi
    done
}

MATCHES=0
# One turn: picks two cells, leaves the verdict showing, and sets VERDICT to
# "match" or "miss" by comparing the two faces in the side panel.
play_turn() {
    local pair a b fa fb
    pair=$(known_pair)
    if [ -n "$pair" ]; then
        a=${pair% *}
        b=${pair#* }
        pick "$a" $FIRST_FACE
    else
        a=$(first_unseen "")
        [ -n "$a" ] || die "no card left to try"
        pick "$a" $FIRST_FACE
        fa=$(region_hash $FIRST_FACE)
        seen[$a]=$fa
        b=$(cell_with_face "$fa" "$a")
        [ -n "$b" ] || b=$(first_unseen "$a")
        [ -n "$b" ] || die "no second card to try"
    fi
    pick "$b" $SECOND_FACE
    sleep 0.1
    grab
    fa=$(region_hash $FIRST_FACE)
    fb=$(region_hash $SECOND_FACE)
    seen[$a]=$fa
    seen[$b]=$fb
    if [ "$fa" = "$fb" ]; then
        VERDICT=match
        MATCHES=$((MATCHES + 1))
        local keep=() x
        for x in "${cells[@]}"; do
            if [ "$x" != "$a" ] && [ "$x" != "$b" ]; then keep+=("$x"); fi
        done
        cells=("${keep[@]}")
        unset "seen[$a]" "seen[$b]"
    else
        VERDICT=miss
    fi
    LAST_A=$a
    LAST_B=$b
}

# Clicks the turn message and checks that the board did what the verdict said.
acknowledge() {
    try_click 150 464 "the turn message" is_white $SECOND_FACE
    local c back
    for c in "$LAST_A" "$LAST_B"; do
        back=no
        [ "$(pixel "$(cell_x "${c%,*}")" "$(cell_y "${c#*,}")")" = "$CARD_BACK" ] && back=yes
        if [ "$VERDICT" = match ] && [ $back = yes ]; then die "matched card $c is still on the board"; fi
        if [ "$VERDICT" = miss ] && [ $back = no ]; then die "missed card $c did not turn back"; fi
    done
}

start_game 330 # Normal
# A few pairs first so the picture shows a game under way, then stop on a match.
while :; do
    play_turn
    if [ "$VERDICT" = match ] && [ $MATCHES -ge 4 ]; then break; fi
    acknowledge
    [ ${#cells[@]} -gt 0 ] || die "the game ended before the picture"
done
save game-verdict
acknowledge

# --- the pause menu --------------------------------------------------------
before=$(now $RESUME_BUTTON)
xdotool key --window "$WID" Escape
settle $RESUME_BUTTON "$before" "the pause menu" >/dev/null
save pause

# Exit to Menu: the Resume button above it slides away.
menu_moves 400 390 "Exit to Menu" $RESUME_BUTTON
PARK_AT=(120 590)
park
menu=$(settle $MENU_TOP_BUTTON none "the main menu after the game")

# --- an Easy game to the end --------------------------------------------------
start_game 230 # Easy
# Generous: on a machine busy with other work a turn can take seconds.
deadline=$((SECONDS + 600))
while [ ${#cells[@]} -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || die "the Easy game took too long"
    play_turn
    acknowledge
done
sleep 0.3
save result
echo "screenshots: done"
