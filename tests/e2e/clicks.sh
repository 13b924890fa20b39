#!/bin/bash
# Clicks shorter than a frame in a real window. Each `xdotool click 1` sends
# its press and release back to back, as a touchpad's tap does, so both reach
# the game between two of its frames; ten of them in a row may put many into
# one frame. Every one must count, once: ten on Help open the help viewer,
# ten on "Next" turn to the last page and no further, three on "Previous"
# turn back exactly three, ten on Play open the difficulty menu and start a
# game, and two on two cards, sent in one go, pick both.
#
# usage: clicks.sh GAME WORKDIR OUTDIR
. "$(dirname "$0")/lib.sh"
e2e_init clicks "$1" "$2" "$3"
start_display
start_game

# N clicks, each press and release together, the pointer where it is.
quick_clicks() {
    local i
    for ((i = 0; i < $1; i++)); do
        xdotool click 1
    done
}

read_help_pages

wait_menu_column 500
main_labels=$(menu_labels)

log "ten clicks on Help: the help viewer opens"
move 600 330
quick_clicks 10
expect_page_stays 1

log "ten clicks on Next from page 1: page 7, and nothing more"
move 500 527
quick_clicks 10
expect_page_stays 7
[ "$(count_red 342 508 94 40)" -gt 30 ] || fail "no Back link on page 7: the viewer is leaving"
screenshot page7

log "three clicks on Previous from page 7: page 4"
move 300 527
quick_clicks 3
expect_page_stays 4

log "one click on Back: the main menu"
move 405 527
quick_clicks 1
wait_for "the main menu at x 490" menu_shows 490 "$main_labels"

# The first click on Play sends the main menu out and the difficulty menu in;
# Easy comes to rest under the pointer 15 frames later. The queue shows at
# most one press or release a frame, so the tenth press shows 18 frames or
# more after the first: Easy always takes one of the last clicks, and only
# one, since it starts sliding out at once.
log "ten clicks on Play: the difficulty menu, then Easy starts a game"
board_spot=$(media_pixel Images/cardbackground.png 95 74) || fail "the art changed: cardbackground.png is see-through at (95, 74)"
move 600 230
quick_clicks 10
wait_pixel 275 74 "$board_spot"
next_frame
! marked 5 3 || fail "a click on Play or Easy went on to pick the card under the pointer"
screenshot game

log "two clicks on two cards, sent in one go: both picked"
xdotool mousemove --window "$WID" "$(cell_x 0)" "$(cell_y 0)" click 1 \
    mousemove --window "$WID" "$(cell_x 1)" "$(cell_y 0)" click 1
wait_for "the marker 1 on cell (0, 0)" marked 0 0
wait_for "the marker 2 on cell (1, 0)" marked 1 0
screenshot two-picks
echo "clicks: passed"
