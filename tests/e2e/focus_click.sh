#!/bin/bash
# A click that brings the game forward. Under a window manager (openbox) with
# another program's window focused, the player's press on the game gives it
# the focus and must count too, as in any other program: one click on Help
# opens the help viewer, and one click on a card picks it.
#
# usage: focus_click.sh GAME WORKDIR OUTDIR COVER_WINDOW
. "$(dirname "$0")/lib.sh"
e2e_init focus-click "$1" "$2" "$3"
COVER=$4
start_display 1280x1024
start_window_manager
start_game
read_help_pages
rest_on_the_game

# The other program's window, in the corner the game's (placed first, in the
# middle) leaves free, open while `other` is.
exec {other}> >(exec "$COVER" 0 0 160 120 managed)
trap 'exec {other}>&-; e2e_cleanup' EXIT
find_other() { OTHER=$(xdotool search --name '^cover_window$' 2>/dev/null | head -1) && [ -n "$OTHER" ]; }
wait_for "the other window" find_other
other_focused() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$OTHER" ]; }

# The player turns to the other window: the game's goes to the background.
focus_other() {
    xdotool windowactivate "$OTHER" 2>/dev/null
    redrive "xdotool windowactivate $OTHER 2>/dev/null" other_focused ||
        fail "the other window never got the focus"
}

focus_other
screenshot other-focused
log "one click on a card from the other window: the card is picked"
click "$(cell_x 3)" "$(cell_y 2)"
park
wait_for "the marker 1 on cell (3, 2)" marked 3 2
focused || fail "the click on the card did not give the game the focus"

log "Escape, Exit to Menu, then one click on Help from the other window"
press_key Escape
wait_still "the pause menu"
click 400 390
park
wait_menu_column 490
focus_other
click 600 330
park
expect_page_stays 1
screenshot help
echo "focus_click: passed"
