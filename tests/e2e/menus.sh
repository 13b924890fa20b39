#!/bin/bash
# The menus in a real window: the main menu coming in, Play and Back between
# the main and the difficulty menu, the About panel arriving and leaving as
# the caption reports it, no frame faster than the 16 ms pace, and Exit
# ending the program with status 0.
#
# usage: menus.sh GAME WORKDIR OUTDIR
. "$(dirname "$0")/lib.sh"
e2e_init menus "$1" "$2" "$3"
start_display
start_game

log "main menu comes in"
wait_menu_column 500
# The About panel hides its lower edge on the top of the screen.
read -r _ about_h < <(picture_size Images/about.png)
hidden=$((-267 - about_h))
wait_caption "^Quarvel Memory \(C\) \| [0-9]+ Frames per Second \| \(90, 300\) 2 \| $hidden\$"
main_labels=$(menu_labels)
log "label pixels: $main_labels"
for n in $main_labels; do
    [ "$n" -gt 40 ] || fail "a main menu button shows almost no label ($main_labels)"
done
[ "$(tr ' ' '\n' <<<"$main_labels" | sort -u | wc -l)" = 4 ] ||
    fail "two main menu labels look the same ($main_labels)"
screenshot main-menu

log "Play: the difficulty menu replaces the main menu"
click 600 230
park
# The main menu must have left too: Back while it still slides out would stop
# it where it stands (left of its place), not bring it home.
wait_for "the difficulty menu resting at x 500, the main menu gone" menu_replaced 500 "$main_labels"
difficulty_labels=$(menu_labels)
read -r -a mains <<<"$main_labels"
read -r -a diffs <<<"$difficulty_labels"
for i in 0 1 2 3; do
    [ "${mains[i]}" != "${diffs[i]}" ] ||
        fail "row $i still shows a main menu label ($main_labels / $difficulty_labels)"
done
screenshot difficulty-menu

log "Back: the main menu returns, 10 pixels left of its first place"
click 600 530
park
wait_for "the main menu resting at x 490 with its own labels" menu_shows 490 "$main_labels"

log "About: the panel arrives, rests and leaves"
captions=$E2E_OUT/about-captions.txt
start_caption_log "$captions"
click 590 430
park
wait_caption ' 1 \| 0$'
# At rest the panel is the About picture with its top-left corner at (33, 267).
picture_at Images/about.png 33 267 || fail "the resting About panel is not the About picture at (33, 267)"
next_frame
picture_at Images/about.png 33 267 || fail "the resting About panel moved"
screenshot about-shown
click 590 430
park
wait_caption " 2 \| $hidden\$"
stop_caption_log "$captions"
! picture_at Images/about.png 33 267 || fail "the About panel is still drawn after leaving"

# The loop waits out 16 ms in every frame, however idle the machine; as SDL's
# ticks, which may each be off by less than one, count them at least 15, so
# no caption may report more than 1000 / 15 frames per second.
fast=$(awk -F' [|] ' '{ split($2, f, " ") } f[1] + 0 > 66 { print f[1] }' "$captions" | sort -un | xargs)
[ -z "$fast" ] || fail "frames faster than the 16 ms pace: $fast frames per second (see $captions)"
[ "$(grep -c 'Frames per Second' "$captions")" -gt 20 ] || fail "too few captions to judge the pace (see $captions)"

# The panel's states in the order seen, each with its offsets: arriving from
# the hidden offset in steps of 13.35 to rest at 0, then leaving the same way.
awk '{ print $(NF - 2), $NF }' "$captions" | uniq >"$E2E_OUT/about-states.txt"
states=$(awk '{ print $1 }' "$E2E_OUT/about-states.txt" | uniq | xargs)
log "About states seen: $states"
[ "$states" = "2 4 1 3 2" ] || fail "About went through '$states', wanted '2 4 1 3 2' (see $captions)"
bad=$(awk '
    function off_grid(o, from,   k) { k = (o - from) / 13.35; return (k - int(k + 0.5)) ^ 2 > 0.0001 }
    $1 == 4 && (off_grid($2, (hidden + 0)) || $2 <= (hidden + 0) || $2 >= 0 || (last4 != "" && $2 <= last4)) { print "arriving at " $2 }
    $1 == 4 { last4 = $2 }
    $1 == 1 && $2 != 0 { print "resting at " $2 }
    $1 == 3 && (off_grid($2, 0) || $2 <= 0 || $2 + 267 >= 600 || (last3 != "" && $2 <= last3)) { print "leaving at " $2 }
    $1 == 3 { last3 = $2 }
    $1 == 2 && $2 != (hidden + 0) { print "hidden at " $2 }
' hidden="$hidden" "$E2E_OUT/about-states.txt")
[ -z "$bad" ] || fail "About panel offsets out of order: $bad"

log "Exit: the buttons slide away and the program ends"
click 590 530
expect_exit 0
echo "menus: passed"
