#!/bin/bash
# A still game screen, covered by another window and uncovered again. The
# game leaves out frames that cannot differ from the one on show, so nothing
# would repaint what the X server dropped under the other window (there is no
# window manager or backing store to keep it): the game must present its
# frame again when told the window was exposed. The window must then show
# exactly what it showed before. A help page, the other still screen, too.
#
# usage: cover.sh GAME WORKDIR OUTDIR COVER_WINDOW
. "$(dirname "$0")/lib.sh"
e2e_init cover "$1" "$2" "$3"
COVER=$4
start_display
start_game

window_sig() { signature 0 0 800 600; }

# Covers most of the window until the cover is seen, takes it away, and waits
# for the window to show again what it showed before.
cover_and_uncover() {
    local what=$1 before x y hold cover_pid
    before=$(window_sig)
    IFS=', ' read -r x y _ < <(geometry)
    # The cover stays while `hold` is open.
    exec {hold}> >(exec "$COVER" $((x + 50)) $((y + 40)) 700 520)
    cover_pid=$!
    wait_for "the other window over the $what" eval '[ "$(window_sig)" != "$before" ]'
    screenshot "$what-covered"
    exec {hold}>&-
    wait "$cover_pid" || fail "cover_window failed"
    wait_for "the $what shown again as it was" eval '[ "$(window_sig)" = "$before" ]'
    screenshot "$what-uncovered"
    log "the $what came back exactly after being covered"
}

rest_on_the_game
cover_and_uncover "game screen"

log "Exit to Menu, then Help"
open_help_from_game
cover_and_uncover "help page"
