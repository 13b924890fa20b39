#!/bin/bash
# Ending the program in the middle of a game, with a card picked: by the
# window's close request (what a window manager's close button sends), or by
# SIGTERM (what a session sends at log-out). Either way the frame finishes,
# shut-down runs and the exit status is 0.
#
# usage: close.sh GAME WORKDIR OUTDIR CLOSE_WINDOW window|sigterm
. "$(dirname "$0")/lib.sh"
HOW=$5
e2e_init "close-$HOW" "$1" "$2" "$3" "$4"
start_display
start_game

log "into an Easy game"
open_difficulty_menu
click 600 230
park
wait_pixel 275 74 "$(media_pixel Images/cardbackground.png 95 74)"
click 237 37
park
wait_for "the marker 1 on the picked card" marked 0 0

case $HOW in
window)
    xprop -id "$WID" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW ||
        fail "the window does not take part in WM_DELETE_WINDOW: $(xprop -id "$WID" WM_PROTOCOLS)"
    log "close request"
    "$CLOSER" "$WID" || fail "could not send WM_DELETE_WINDOW"
    ;;
sigterm)
    mask=$(awk '/^SigCgt/ {print $2}' "/proc/$GAME_PID/status")
    (((16#$mask >> 14) & 1)) || fail "the game does not catch SIGTERM (SigCgt $mask)"
    log "SIGTERM"
    kill -TERM "$GAME_PID"
    ;;
*) fail "unknown way to close: $HOW" ;;
esac
expect_exit 0
echo "close-$HOW: passed"
