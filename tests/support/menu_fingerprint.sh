# Which menu the game's window, $WID, shows. Sourced by the real-window
# tests, the package test and the check of an installed game. Pixels come
# from the built window_pixels tool where E2E_WINDOW_PIXELS names one, else
# from ImageMagick's import (the package test and the installed game's check
# build no tools): the same bytes either way.

RED='r >= 180 && g <= 90 && b <= 90' # an awk condition on a pixel's r, g and b

# Raw 8-bit RGB of the window's rectangle X Y W H, row by row, as the X
# server holds it now. window_pixels costs a fraction of what import does:
# the real-window tests grab many times a second while they wait.
grab() {
    if [ -n "${E2E_WINDOW_PIXELS:-}" ]; then
        "$E2E_WINDOW_PIXELS" "$WID" "$1" "$2" "$3" "$4" 2>/dev/null
    else
        import -window "$WID" -crop "${3}x$4+$1+$2" -depth 8 rgb:- 2>/dev/null
    fi
}

# The red label pixels of the four menu rows (the game's y 200, 300, 400 and
# 500, each 60 high, x 480 to 720), one count a row, from one grab of the
# column, in a frame drawn SCALE times as large from the window's (LEFT,
# TOP): 1 0 0 when not given. The labels are drawn once at start-up, so the
# counts tell the menus apart; take them with the pointer off the buttons.
menu_labels() { # [SCALE LEFT TOP]
    local s=${1:-1} left=${2:-0} top=${3:-0} x y w h
    read -r x y w h < <(awk -v s="$s" -v l="$left" -v t="$top" \
        'BEGIN { print int(l + 480 * s), int(t + 200 * s), int(240 * s), int(360 * s) }')
    grab "$x" "$y" "$w" "$h" | od -An -v -tu1 -w3 |
        awk -v w="$w" -v s="$s" -v y0=$((y - top)) "
            { r = \$1; g = \$2; b = \$3; gy = (y0 + int((NR - 1) / w)) / s - 200; row = int(gy / 100) }
            gy - 100 * row < 60 && $RED { n[row]++ }
            END { print n[0] + 0, n[1] + 0, n[2] + 0, n[3] + 0 }"
}

# A menu at rest: four labels, none empty, the same in three looks with
# frames between them (frame_passes, in window_input.sh, which a script
# sourcing this one sources too). Leaves the labels in MENU. Takes
# menu_labels' arguments.
MENU=""
menu_rests() {
    local a
    a=$(menu_labels "$@") && ! [[ " $a " == *" 0 "* ]] || return 1
    frame_passes && [ "$(menu_labels "$@")" = "$a" ] || return 1
    frame_passes && [ "$(menu_labels "$@")" = "$a" ] || return 1
    MENU=$a
}
menu_other_than() { # LABELS [SCALE LEFT TOP]
    local other=$1
    shift
    menu_rests "$@" && [ "$MENU" != "$other" ]
}
menu_is() { # LABELS [SCALE LEFT TOP]
    local want=$1
    shift
    menu_rests "$@" && [ "$MENU" = "$want" ]
}
