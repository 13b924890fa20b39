#!/bin/bash
# Presenting in a real window. present_window first checks both ways of
# presenting pixel by pixel against the frame, and what happens around them
# (see present_window.cpp). Then the whole game runs twice, once presenting
# as start-up chooses (the direct way, in this window) and once with
# QUARVEL_PRESENT=flip: help page 1 at rest, links and all, must look the
# same to the last pixel both times.
#
# usage: present.sh GAME WORKDIR OUTDIR PRESENT_WINDOW
. "$(dirname "$0")/lib.sh"
e2e_init present "$1" "$2" "$3"
CHECKER=$(realpath "$4")
start_display

log "present_window"
(cd "$WORKDIR" && exec "$CHECKER") >"$E2E_OUT/present_window.log" 2>&1
status=$?
sed 's/^/    /' "$E2E_OUT/present_window.log"
[ "$status" = 0 ] || fail "present_window ended with status $status"

PAGE1=$(media_signature Images/Help/p1.png 0 0 800 500)

# Help page 1 at rest in a fresh game, the whole window saved as $1.rgb.
help_page_window() {
    start_game
    wait_menu_column 500
    log "Help ($1)"
    click 600 330
    park
    wait_for "help page 1 at rest" output_is "$PAGE1" signature 0 0 800 500
    grab 0 0 800 600 >"$E2E_OUT/$1.rgb"
    screenshot "$1"
    kill -TERM "$GAME_PID"
    expect_exit 0
}

help_page_window direct
QUARVEL_PRESENT=flip
export QUARVEL_PRESENT
help_page_window flip
cmp -s "$E2E_OUT/direct.rgb" "$E2E_OUT/flip.rgb" ||
    fail "help page 1 differs between the two ways of presenting ($(cmp -l "$E2E_OUT/direct.rgb" "$E2E_OUT/flip.rgb" | wc -l) bytes)"
log "help page 1 is the same both ways"
