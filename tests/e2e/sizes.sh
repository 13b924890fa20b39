#!/bin/bash
# The picture and the pointer at the sizes players meet, under openbox, with
# the game started through its launcher: help page 1 at rest, every pixel of
# the window what the game draws at the picture's size headless (the demo
# runner), black bars around it; and at each of a few of the game's pixels,
# from the corners to the middle, the pointer on the window pixels wholly
# inside that pixel's block (its first and last, both ways) and on the
# middle of the block reads that pixel exactly.
#
# PART 1080, on 1920x1080: --scale 1.5 (a 1200x900 window); --fullscreen
#   (1.8, bars of 240); the window resized to 1013x677 (1.1283, a size that
#   is no multiple of anything).
# PART 1440, on 1920x1440: --scale 2 (a 1600x1200 window).
# PART screen, on a screen xrandr changes under the game: --fullscreen on
#   1024x768 (1.28), then the screen made 1920x1080 (1.8, bars of 240) and
#   1280x720 (1.2, bars of 160). The window takes each new size, and the
#   still page is shown anew at it. F11 then makes it a window and F11
#   fullscreen again, at the screen's new size.
#
# usage: sizes.sh PART LAUNCHER FIT_SCALE GAME WORKDIR OUTDIR
. "$(dirname "$0")/lib.sh"
PART=$1
shift
e2e_init "sizes-$PART" "$3" "$4" "$5"
use_launcher "$1" "$2"

# The game's pixels looked at: corners, their neighbours, the middle, two
# on their own. None is on a link or the strip under the links.
SPOTS="0,0 1,1 799,599 798,598 400,300 123,457 601,229"

# Window pixels along an axis where the picture starts at O and is L pixels
# for N, for game pixel G: the one under the middle of G's block, and the
# first and last wholly inside the block where any is (below 2 times, a
# block may lie across two window pixels and hold none wholly).
block_pixels() { # G O L N
    awk -v g="$1" -v o="$2" -v l="$3" -v n="$4" 'BEGIN {
        first = int((g * l + n - 1) / n); last = int((g + 1) * l / n) - 1
        print o + int((2 * g + 1) * l / (2 * n))
        if (first <= last) print o + first
        if (first < last) print o + last }'
}

# Help page 1 at rest in a window of the size the game has now.
check_picture() { # WHAT
    local what=$1 w h px py pw ph g gx gy wx wy
    read -r _ size < <(geometry)
    IFS=x read -r w h <<<"$size"
    read -r px py pw ph < <(picture_rect "$w" "$h")
    log "$what: ${w}x$h, the picture ${pw}x$ph at ($px, $py)"
    # The window pixel under the middle of the game's (X, Y).
    at() { echo $((px + (2 * $1 + 1) * pw / 1600)) $((py + (2 * $2 + 1) * ph / 1200)); }
    if ! on_help_page "$px" "$py" "$pw" "$ph"; then
        # shellcheck disable=SC2046 # two coordinates
        move_scaled $(at "$PARK_X" "$PARK_Y") "$PARK_X" "$PARK_Y"
        wait_for "$what: the main menu at rest" menu_rests "$(awk -v pw="$pw" 'BEGIN { print pw / 800 }')" "$px" "$py"
        # shellcheck disable=SC2046
        click_scaled $(at 600 330) 600 330 # Help
    fi
    # shellcheck disable=SC2046
    move_scaled $(at "$PARK_X" "$PARK_Y") "$PARK_X" "$PARK_Y"
    wait_for "$what: help page 1" on_help_page "$px" "$py" "$pw" "$ph"
    wait_still "$what: help page 1" "$w" "$h"
    expect_help_as_drawn "$what"
    for g in $SPOTS; do
        IFS=, read -r gx gy <<<"$g"
        for wx in $(block_pixels "$gx" "$px" "$pw" 800); do
            for wy in $(block_pixels "$gy" "$py" "$ph" 600); do
                move_scaled "$wx" "$wy" "$gx" "$gy"
            done
        done
    done
    screenshot "${what// /-}"
}

# Spots of the page above the strip, where the game's block centres lie, are
# as drawn headless at the picture's size.
on_help_page() { # PX PY PW PH
    local x y points=() want=()
    headless_help "$3x$4"
    for g in 10,10 790,20 400,250 20,490; do
        IFS=, read -r x y <<<"$g"
        x=$(((2 * x + 1) * $3 / 1600)) y=$(((2 * y + 1) * $4 / 1200))
        points+=("$(($1 + x)),$(($2 + y))")
        want+=("$(raw_pixel "$E2E_OUT/headless/help-$3x$4.rgb" "$3" "$x" "$y")")
    done
    [ "$(pixels_at "${points[@]}")" = "$(printf '%s\n' "${want[@]}")" ]
}

# The screen made W x H by xrandr, in a mode of that size added to the one
# output if it has none. Xvfb's screen can grow back to the size it started
# with, never beyond.
screen_size() { # WxH
    local output w=${1%x*} h=${1#*x}
    output=$(xrandr | awk '$2 == "connected" { print $1; exit }')
    xrandr | grep -q "^ *$1 " ||
        { xrandr --newmode "$1" 0 "$w" "$w" "$w" "$w" "$h" "$h" "$h" "$h" && xrandr --addmode "$output" "$1"; } ||
        fail "xrandr cannot add a $1 mode"
    xrandr --fb "$1" --output "$output" --mode "$1" || fail "xrandr cannot make the screen $1"
    log "the screen is now $(xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')"
}

# The fullscreen window made W x H, and help page 1, which has nothing that
# moves, shown anew at that size before check_picture looks closer.
page_shown_at() { # WxH WHAT
    local px py pw ph
    wait_for "$2: a fullscreen window" output_is "0,0 $1" geometry
    read -r px py pw ph < <(picture_rect "${1%x*}" "${1#*x}")
    wait_for "$2: help page 1 shown anew" on_help_page "$px" "$py" "$pw" "$ph"
    check_picture "$2"
}

if [ "$PART" = screen ]; then
    start_display 1920x1080
    screen_size 1024x768
    start_window_manager
    launch_game --fullscreen
    wait_for "a fullscreen window" output_is "0,0 1024x768" geometry
    check_picture "fullscreen on 1024x768"
    for size in 1920x1080 1280x720; do
        screen_size "$size"
        page_shown_at "$size" "the screen made $size"
    done
    press_key F11
    wait_for "an 800x600 window" window_size_is 800x600
    press_key F11
    page_shown_at 1280x720 "F11 twice on 1280x720"
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "sizes screen: passed"
    exit 0
fi

if [ "$PART" = 1440 ]; then
    start_display 1920x1440
    start_window_manager
    launch_game --scale 2
    wait_for "a 1600x1200 window" window_size_is 1600x1200
    check_picture "--scale 2"
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "sizes 1440: passed"
    exit 0
fi

start_display 1920x1080
start_window_manager

launch_game --scale 1.5
wait_for "a 1200x900 window" window_size_is 1200x900
check_picture "--scale 1.5"
kill -TERM "$GAME_PID"
expect_exit 0

launch_game --fullscreen
wait_for "a fullscreen window" output_is "0,0 1920x1080" geometry
check_picture "fullscreen"
kill -TERM "$GAME_PID"
expect_exit 0

launch_game
wait_for "an 800x600 window" window_size_is 800x600
# Sent again until it takes: the window may be made resizable only after it
# is shown.
wait_sending "xdotool windowsize $WID 1013 677" "a 1013x677 window" window_size_is 1013x677
check_picture "resized"
kill -TERM "$GAME_PID"
expect_exit 0
echo "sizes 1080: passed"
