#!/bin/bash
# A game in a real window: Play and Easy, the fade to black and into the
# game, one turn of two picks judged by the rules and acknowledged by
# clicking the message, the pause menu through Escape and the "Menu" link,
# Resume, Exit to Menu, a second game on a fresh deal, and Exit Game.
#
# usage: game.sh GAME WORKDIR OUTDIR
. "$(dirname "$0")/lib.sh"
e2e_init game "$1" "$2" "$3"
start_display
start_game

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Spots read from the art: the middle of a face-down card (the idle frame,
# the left third of kaartje.png) and the card background at a cell's middle
# and in a gap between cells. The frame picture is drawn over everything, so
# it must leave those spots clear.
for spot in "$(cell_x 0) $(cell_y 0)" "$(cell_x 1) $(cell_y 0)" "275 74"; do
    media_clear_at Images/randen.png $spot || fail "the art changed: randen.png covers ($spot)"
done
IDLE_CENTRE=$(media_pixel Images/kaartje.png 30 30) || fail "the art changed: kaartje.png is see-through at (30, 30)"
BOARD_SPOT_X=275
BOARD_SPOT_Y=74
BOARD_SPOT=$(media_pixel Images/cardbackground.png 95 74) || fail "the art changed: cardbackground.png is see-through at (95, 74)"
background_at_cell() { media_pixel Images/cardbackground.png $(($(cell_x "$1") - 180)) "$(cell_y "$2")"; }
CELL0_BACKGROUND=$(background_at_cell 0 0) || fail "the art changed: cardbackground.png is see-through under cell (0, 0)"
CELL1_BACKGROUND=$(background_at_cell 1 0) || fail "the art changed: cardbackground.png is see-through under cell (1, 0)"

# Every cell of a fresh deal is face down, in one frame.
all_face_down() {
    local c r points=() got
    for c in 0 1 2 3 4 5 6 7; do
        for r in 0 1 2 3 4 5 6 7; do
            points+=("$(cell_x $c),$(cell_y $r)")
        done
    done
    got=$(pixels_at "${points[@]}" | sort -u)
    [ "$got" = "$IDLE_CENTRE" ]
}

# Which of the two Easy faces the side panel shows centred on (90, y): face 2
# is Cards/image3.png, face 18 Cards/image19.png.
panel_face() {
    if picture_centred_at Images/Cards/image3.png 90 "$1"; then
        echo 2
    elif picture_centred_at Images/Cards/image19.png 90 "$1"; then
        echo 18
    else
        echo none
    fi
}

# The verdict mark centred on (90, 227): match, miss or none.
verdict_mark() {
    if picture_centred_at Images/v.png 90 227; then
        echo match
    elif picture_centred_at Images/x.png 90 227; then
        echo miss
    else
        echo none
    fi
}
arrows_shown() { picture_at Images/arrows.png 1 422; }

wait_game_shown() {
    wait_pixel $BOARD_SPOT_X $BOARD_SPOT_Y "$BOARD_SPOT"
    wait_for "a fresh deal, every card face down" all_face_down
}

log "Play, then Easy"
open_difficulty_menu
main_labels=$MAIN_LABELS
difficulty_labels=$(menu_labels)

# A spot that is the two-player picture in the menu and the card background
# in the game: it darkens to black, then the game brightens into view.
click 600 230
start=$(now_ms)
# Out of the way at once; `park` makes sure once the fade is watched.
xdotool mousemove --window "$WID" $PARK_X $PARK_Y
darkest=765
steps=""
while ! pixel_is $BOARD_SPOT_X $BOARD_SPOT_Y "$BOARD_SPOT"; do
    game_alive || fail "the game ended during the fade"
    [ $(($(now_ms) - start)) -lt $((E2E_TIMEOUT * 1000)) ] || fail "the fade into the game never ended"
    read -r r g b < <(pixel $BOARD_SPOT_X $BOARD_SPOT_Y)
    level=$((r + g + b))
    [ "$level" -lt "$darkest" ] && darkest=$level
    steps="$steps $level"
done
took=$(($(now_ms) - start))
log "fade: $took ms, darkest $darkest, levels seen:$(echo $steps | tr ' ' '\n' | uniq | head -c 300 | xargs)"
[ "$darkest" -le 60 ] || fail "the screen never went black between menu and game (darkest $darkest)"
[ "$(echo $steps | tr ' ' '\n' | sort -un | wc -l)" -ge 6 ] || fail "the fade jumped instead of fading (levels:$steps)"
# 120 frames out and 120 in, each frame at least 16 ms.
[ "$took" -ge 3500 ] || fail "the fade took $took ms; 240 frames of at least 16 ms cannot"
park
wait_game_shown
screenshot new-game

message_sig() { signature 0 454 180 25; }
scores_sig() { signature 0 525 180 65; }
# The whole window: the pause buttons leave over the side panel, and only
# once they are past its left edge are they Gone and may be called back.
window_sig() { signature 0 0 800 600; }
start_message=$(message_sig) # "P1 chooses a card"
start_scores=$(scores_sig)   # 0 and 0
[ "$(verdict_mark)" = none ] || fail "a verdict mark before any pick"
! arrows_shown || fail "arrows before any pick"

log "player one picks two cards"
click "$(cell_x 0)" "$(cell_y 0)"
park
wait_for "the marker 1 on cell (0, 0)" marked 0 0
first=$(panel_face 135)
[ "$first" != none ] || fail "the first card's face is not in the side panel"
[ "$(verdict_mark)" = none ] || fail "a verdict after one pick"
click "$(cell_x 1)" "$(cell_y 0)"
park
wait_for "the marker 2 on cell (1, 0)" marked 1 0
second=$(panel_face 350)
[ "$second" != none ] || fail "the second card's face is not in the side panel"
marked 0 0 || fail "the marker 1 left cell (0, 0) at the second pick"
mark=$(verdict_mark)
arrows_shown || fail "no arrows under the verdict"
[ "$(message_sig)" != "$start_message" ] || fail "the message still asks player one to choose"
screenshot verdict
log "faces $first and $second, verdict $mark"
if [ "$first" = "$second" ]; then
    [ "$mark" = match ] || fail "faces $first and $second match but the mark shows $mark"
    [ "$(scores_sig)" != "$start_scores" ] || fail "a pair of face $first changed no score"
else
    [ "$mark" = miss ] || fail "faces $first and $second differ but the mark shows $mark"
    [ "$(scores_sig)" = "$start_scores" ] || fail "a miss changed the scores"
fi

log "acknowledge the verdict by clicking the message"
click 150 464
park
wait_for "the verdict mark to go" output_is none verdict_mark
! arrows_shown || fail "the arrows stay after the acknowledgement"
if marked 0 0 || marked 1 0; then fail "pick markers stay after the acknowledgement"; fi
if [ "$first" = "$second" ]; then
    # A matched pair leaves the board; the card background shows through.
    [ "$(pixel "$(cell_x 0)" 37)" = "$CELL0_BACKGROUND" ] || fail "matched cell (0, 0) is still drawn"
    [ "$(pixel "$(cell_x 1)" 37)" = "$CELL1_BACKGROUND" ] || fail "matched cell (1, 0) is still drawn"
else
    for c in 0 1; do
        [ "$(pixel "$(cell_x $c)" 37)" = "$IDLE_CENTRE" ] || fail "missed cell ($c, 0) did not turn back"
    done
fi
# Only a pair of face 2 keeps the turn with player one.
if [ "$first" = 2 ] && [ "$second" = 2 ]; then
    [ "$(message_sig)" = "$start_message" ] || fail "after a +5 pair player one should choose again"
else
    [ "$(message_sig)" != "$start_message" ] || fail "the turn did not pass to player two"
fi
screenshot acknowledged
before_pause=$(window_sig)

log "Escape opens the pause menu"
press_key Escape
pause_at() {
    local left=$1 y points=() want=""
    for y in 270 360 450; do
        points+=("$((left + 2)),$((y + 30))" "$((left + 12)),$((y + 30))")
        want="$want$FRAME_GREY"$'\n'"$FILL_GREY"$'\n'
    done
    [ "$(pixels_at "${points[@]}")"$'\n' = "$want" ]
}
wait_for "the pause buttons resting at x 300" pause_at 300
# The pause picture stands centred on (400, 125) while Resume rests at 300.
picture_centred_at Images/pause.png 400 125 ||
    fail "the pause picture is not centred on (400, 125)"
screenshot paused

log "Escape closes it; the board is as it was"
press_key Escape
wait_for "the pause menu to slide away" output_is "$before_pause" window_sig

log "the Menu link opens it again; Resume closes it"
click 35 505
park
wait_for "the pause buttons resting at x 290" pause_at 290
click 400 300
park
wait_for "the pause menu to slide away" output_is "$before_pause" window_sig
log "the board takes a pick again after Resume"
click "$(cell_x 2)" "$(cell_y 0)"
park
wait_for "the marker 1 on cell (2, 0)" marked 2 0

log "Exit to Menu fades back to the main menu"
press_key Escape
wait_for "the pause buttons resting at x 290" pause_at 290
click 400 390
park
wait_for "the main menu back at x 490" menu_shows 490 "$main_labels"

log "a second game, Normal, starts on a fresh deal"
click 590 230
park
wait_for "the difficulty menu at x 490" menu_shows 490 "$difficulty_labels"
click 590 330
park
wait_game_shown
[ "$(scores_sig)" = "$start_scores" ] || fail "the new game does not start at 0 to 0"
[ "$(message_sig)" = "$start_message" ] || fail "the new game does not start with player one"
[ "$(verdict_mark)" = none ] || fail "the new game starts with a verdict mark"

log "Exit Game from the pause menu ends the program"
press_key Escape
wait_for "the pause buttons resting at x 290" pause_at 290
click 400 480
expect_exit 0
echo "game: passed"
