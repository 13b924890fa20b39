# Which menu a game window shows, read back from the X server with ImageMagick,
# for scripts that have no window_pixels helper: the package test and the check
# of an installed game. Sourced; the window is $WID, drawn MENU_SCALE times as
# large as the game's 800x600 (a whole number, 1 when unset).

# The red label pixels of the four menu rows (the game's y 200, 300, 400 and
# 500, each 60 high, x 480 to 720), one count a row, in one grab of the
# column. The labels are drawn once at start-up, so the counts tell the menus
# apart; take them with the pointer away from the buttons.
menu_labels() {
    local s=${MENU_SCALE:-1}
    import -window "$WID" -crop $((240 * s))x$((360 * s))+$((480 * s))+$((200 * s)) -depth 8 rgb:- 2>/dev/null |
        od -An -v -tu1 -w3 |
        awk -v width=$((240 * s)) -v s="$s" '{ y = int((NR - 1) / width); row = int(y / (100 * s)) }
             y - 100 * s * row < 60 * s && $1 >= 180 && $2 <= 90 && $3 <= 90 { n[row]++ }
             END { print n[0] + 0, n[1] + 0, n[2] + 0, n[3] + 0 }'
}

# A menu at rest: four labels, the same in three looks a moment apart. Leaves
# the labels in MENU.
MENU=""
menu_rests() {
    local a b c
    a=$(menu_labels) && sleep 0.15 && b=$(menu_labels) && sleep 0.15 && c=$(menu_labels)
    [ "$a" = "$b" ] && [ "$b" = "$c" ] && ! [[ " $a " == *" 0 "* ]] || return 1
    MENU=$a
}
menu_other_than() { menu_rests && [ "$MENU" != "$1" ]; }
menu_is() { menu_rests && [ "$MENU" = "$1" ]; }
