#!/bin/bash
# The help viewer in a real window: Help fades into page 1, "Next" turns one
# page per click up to page 7, "Previous" turns back, each page showing only
# the links that make sense there, "Back" fades to the menu, and the next
# visit starts at page 1 again. The window is then closed the way a window
# manager's close button does it, which must end the program with status 0.
#
# usage: help.sh GAME WORKDIR OUTDIR CLOSE_WINDOW
. "$(dirname "$0")/lib.sh"
e2e_init help "$1" "$2" "$3" "$4"
start_display
start_game

read_help_pages

# Which links the black strip carries, as "Previous Back Next" with a dash
# for each one missing. Links are red while the pointer is elsewhere.
links() {
    local out="" name x w
    for name in Previous:200:141 Back:342:94 Next:437:95; do
        IFS=: read -r name x w <<<"$name"
        if [ "$(count_red "$x" 508 "$w" 40)" -gt 30 ]; then out="$out $name"; else out="$out -"; fi
    done
    echo $out
}

expect_page() {
    local n=$1 want_links=$2 got
    expect_page_stays "$n"
    got=$(links)
    [ "$got" = "$want_links" ] || fail "page $n shows the links '$got', wanted '$want_links'"
}

NEXT="500 527"
PREVIOUS="300 527"
BACK="405 527"

wait_menu_column 500
main_labels=$(menu_labels)

log "Help fades into page 1"
click 600 330
park
expect_page 1 "- Back Next"
screenshot page1

for n in 2 3 4 5 6 7; do
    log "Next: page $n"
    click $NEXT
    park
    if [ "$n" = 7 ]; then expect_page 7 "Previous Back -"; else expect_page "$n" "Previous Back Next"; fi
done
screenshot page7

log "Previous on page 7: page 6"
click $PREVIOUS
park
expect_page 6 "Previous Back Next"

log "Back fades to the main menu"
click $BACK
park
wait_for "the main menu at x 490" menu_shows 490 "$main_labels"

log "Help again starts at page 1"
click 590 330
park
expect_page 1 "- Back Next"

log "the window is closed"
xprop -id "$WID" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW ||
    fail "the window does not take part in WM_DELETE_WINDOW: $(xprop -id "$WID" WM_PROTOCOLS)"
"$CLOSER" "$WID" || fail "could not send WM_DELETE_WINDOW"
expect_exit 0
echo "help: passed"
