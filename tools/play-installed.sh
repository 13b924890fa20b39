#!/bin/bash
# The installed game as a player meets it: `quarvel-memory` from the PATH, in
# a window on a virtual X display of its own. The main menu must show and come
# to rest, a click on Play must open the difficulty menu, Back must bring the
# main menu back, and Exit must end the game with status 0. Screenshots of the
# three menus go to OUTDIR. tools/debian-release-check.sh runs it in the
# release's root; it needs the package installed, Xvfb, xdotool and
# ImageMagick (make test's set-up installs them).
#
# usage: tools/play-installed.sh OUTDIR
set -u
OUT=${1:?usage: play-installed.sh OUTDIR}
TIMEOUT=60   # seconds for any one thing to show
PARK="90 300" # the menu background: no button there
mkdir -p "$OUT" && OUT=$(realpath "$OUT") || exit 1
rm -f "$OUT"/*.png "$OUT"/*.log

fail() {
    echo "FAIL: $*"
    [ -n "${WID:-}" ] && import -window "$WID" "$OUT/failure.png" 2>/dev/null && echo "  screenshot: $OUT/failure.png"
    [ -s "$OUT/game.log" ] && sed 's/^/  game: /' "$OUT/game.log" | tail -20
    exit 1
}
XVFB_PID=""
GAME_PID=""
trap '[ -n "$GAME_PID" ] && kill -KILL "$GAME_PID" 2>/dev/null; [ -n "$XVFB_PID" ] && kill -TERM "$XVFB_PID" 2>/dev/null' EXIT

game=$(command -v quarvel-memory) || fail "quarvel-memory is not on the PATH ($PATH)"
echo "$game, from $(dpkg -S "$game" 2>/dev/null || echo "no package")"

SUPPORT=$(dirname "$0")/../tests/support
# shellcheck source=../tests/support/displays.sh
. "$SUPPORT/displays.sh"
# shellcheck source=../tests/support/window_input.sh
. "$SUPPORT/window_input.sh"
INPUT_TIMEOUT=$TIMEOUT
# shellcheck source=../tests/support/menu_fingerprint.sh
. "$SUPPORT/menu_fingerprint.sh"

start_xvfb 1024x768x24 "$OUT/xvfb.log" || fail "Xvfb did not start: $(cat "$OUT/xvfb.log")"
export DISPLAY=$XVFB_DISPLAY

# Waits, bounded, for a command to succeed while the game runs.
within() { redrive "" "$@"; }
move() { pointer_to "$1" "$2" "$1" "$2" || fail "the game never saw the pointer at ($1, $2): $(caption)"; }
click() { click_at "$1" "$2" "$1" "$2" || fail "no frames saw a whole click at ($1, $2): $(caption)"; }
# A click, and the pointer back at rest on the background.
click_and_park() {
    click "$1" "$2"
    # shellcheck disable=SC2086 # two coordinates
    move $PARK
}

(cd "$HOME" && exec "$game") >"$OUT/game.log" 2>&1 &
GAME_PID=$!
WID=""
find_window() { WID=$(xdotool search --name '^Quarvel Memory \(C\)' 2>/dev/null | head -1) && [ -n "$WID" ]; }
within find_window || fail "no game window on $DISPLAY"
# shellcheck disable=SC2086 # two coordinates
move $PARK

within menu_rests || fail "the main menu never came to rest: $(menu_labels)"
main=$MENU
import -window "$WID" "$OUT/menu.png"
echo "main menu shown on $DISPLAY (label pixels per row: $main)"

click_and_park 600 230 # Play
within menu_other_than "$main" || fail "a click on Play did not open the difficulty menu"
import -window "$WID" "$OUT/difficulty.png"
echo "Play opened the difficulty menu (label pixels per row: $MENU)"

click_and_park 600 530 # Back
within menu_is "$main" || fail "a click on Back did not bring the main menu back"
import -window "$WID" "$OUT/menu-again.png"
echo "Back brought the main menu back"

click 600 530 # Exit
deadline=$((SECONDS + TIMEOUT))
while kill -0 "$GAME_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game still runs ${TIMEOUT} s after Exit"
wait "$GAME_PID"
status=$?
GAME_PID=""
[ "$status" = 0 ] || fail "Exit ended the game with status $status"
echo "Exit ended the game with status 0"
