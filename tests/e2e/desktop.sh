#!/bin/bash
# On a desktop: a large screen managed by a window manager (openbox, with
# title bars), and the game started through its launcher as a player would.
#
# PART rest, on 1920x1440:
#   - At rest, on a still game and on a help page, the titles written differ
#     at most in the frames-per-second figure, which a frame the machine
#     wakes late really changes (the loop's unit tests hold the title to
#     being written only when it changes). The same at --scale 2, where the
#     help page is every pixel what the game draws at 1600x1200 headless.
# PART switches, on 1920x1080:
#   - F11 makes the window fullscreen, the frame letterboxed, and F11 makes it
#     a window again, which then shows exactly what it showed before. Both
#     ways the pointer stays over the game's pixel it was over.
#   - --fullscreen covers the screen; the pointer lands where the player sees
#     it, and a click where Play is drawn opens the difficulty menu.
#     Alt+Enter makes it a window.
#   - --scale 2 does not fit: the launcher says so in one line and opens the
#     largest window that fits, title bar and all.
#   - When the X server goes away under a running game, the launcher ends
#     with status 1 and says the display went away.
#
# usage: desktop.sh PART LAUNCHER FIT_SCALE GAME WORKDIR OUTDIR
. "$(dirname "$0")/lib.sh"
PART=$1
shift
e2e_init "desktop-$PART" "$3" "$4" "$5"
use_launcher "$1" "$2"

# For 3 s at rest, every title written holds the pointer and About fields of
# the caption shown now: only the frames-per-second figure may change.
expect_steady_title() {
    local titles=$E2E_OUT/titles-${1// /-}.txt fields
    timeout 3 xprop -id "$WID" -spy WM_NAME | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p' >"$titles"
    fields=$(sed 's/ [0-9]* Frames per Second / N Frames per Second /' "$titles" | sort -u)
    [ "$(wc -l <<<"$fields")" = 1 ] && [[ $fields == *" N Frames per Second | ("* ]] ||
        fail "$1: the titles at rest differ in more than the figure: $(sort -u "$titles" | head -5 | xargs -d '\n' printf "'%s' ")"
    log "$1: $(($(wc -l <"$titles") - 1)) titles written in 3 s, all '$(head -1 <<<"$fields")'"
}

root_screenshot() {
    SHOT_COUNT=$((SHOT_COUNT + 1))
    import -window root "$E2E_OUT/$(printf %02d "$SHOT_COUNT")-$1.png" 2>/dev/null
}

if [ "$PART" = rest ]; then
    start_display 1920x1440
    start_window_manager

    log "the launcher without options: an 800x600 window with a title bar"
    start_game
    window_size_is 800x600 || fail "the window is $(geometry), wanted 800x600"
    xprop -id "$WID" _NET_FRAME_EXTENTS | grep -q '= [0-9]*, [0-9]*, [1-9]' ||
        fail "openbox gave the window no title bar: $(xprop -id "$WID" _NET_FRAME_EXTENTS)"
    rest_on_the_game
    expect_steady_title "still game"

    log "Exit to Menu, then Help: a help page at rest"
    open_help_from_game
    expect_steady_title "help page"
    kill -TERM "$GAME_PID"
    expect_exit 0

    log "--scale 2, which fits 1920x1440 with its title bar"
    launch_game --scale 2
    window_size_is 1600x1200 || fail "--scale 2 made a $(geometry) window on a 1920x1440 screen"
    move_scaled 180 600 90 300
    wait_for "the main menu at rest" menu_rests 2 0 0
    # The launcher's own lines only: SDL may add its own about the
    # environment (XDG_RUNTIME_DIR unset under su, ssh or a chroot).
    ! grep -q '^quarvel-memory: ' "$E2E_OUT/game.log" || fail "the launcher spoke: $(cat "$E2E_OUT/game.log")"
    screenshot scale-2-menu
    log "Help"
    click_scaled 1200 660 600 330
    move_scaled 180 600 90 300
    wait_still "help page 1 at --scale 2" 1600 1000
    expect_steady_title "help page at --scale 2"
    expect_help_as_drawn "help page 1 at --scale 2"
    screenshot scale-2-help
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "desktop rest: passed"
    exit 0
fi

start_display 1920x1080
start_window_manager
SCREEN_W=1920
SCREEN_H=1080

# ---- F11 both ways ---------------------------------------------------------------
start_game
rest_on_the_game
keep_frame
screenshot game-window

# The pointer on the screen, and whether the game reads it as its (400, 300)
# and sees it within one game pixel of window pixel (WX, WY) there.
pointer_on_400_300() { # WX WY
    local x y
    eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=[0-9]+$')"
    x=$(xwininfo -id "$WID" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$WID" | sed -n 's/^ *Absolute upper-left Y: *//p')
    pointer_seen 400 300 1 && ((X - x - $1 <= 2 && $1 - X + x <= 2 && Y - y - $2 <= 2 && $2 - Y + y <= 2))
}

log "F11: fullscreen, letterboxed, the pointer over the game's (400, 300) before and after"
move 400 300
press_key F11
wait_for "a fullscreen window" output_is "0,0 ${SCREEN_W}x$SCREEN_H" geometry
# The middle of the game's (400, 300) at 1.8: (240 + 1.8 * 400.5, 1.8 * 300.5).
wait_for "the pointer over the game's (400, 300) again" pointer_on_400_300 960 540
# 1080 / 600 = 1.8: the frame is 1440 wide, black bars of 240 on each side.
move_scaled $((240 + 162)) 540 90 300
wait_for "black bars beside the frame" output_is "$(printf '0 0 0\n%.0s' 1 2 3 4)" \
    pixels_at 0,540 239,1079 1680,0 1919,540
[ "$(pixel 241 540)" != "0 0 0" ] || fail "nothing drawn just inside the left bar"
root_screenshot game-fullscreen

log "F11 again: the window as it was, the pointer over the game's (400, 300) before and after"
move_scaled 960 540 400 300
press_key F11
wait_for "an 800x600 window" window_size_is 800x600
wait_for "the pointer over the game's (400, 300) again" pointer_on_400_300 400 300
wait_parked "the game screen as before the switch" shows_as_before
screenshot game-window-again
kill -TERM "$GAME_PID"
expect_exit 0

# ---- fullscreen from the start --------------------------------------------------
log "--fullscreen"
launch_game --fullscreen
wait_for "a fullscreen window" output_is "0,0 ${SCREEN_W}x$SCREEN_H" geometry
# The menu background, at a spot that is a whole game pixel at 1.8 (240 +
# 1.8 * 425, 1.8 * 555): SDL 2 truncates there, SDL 3 rounds.
move_scaled 1005 999 425 555
wait_for "the main menu at rest" menu_rests 1.8 240 0
main=$MENU
# Play, at the game's (600, 230), is drawn at (240 + 1.8 * 600, 1.8 * 230).
click_scaled 1320 414 600 230
move_scaled 1005 999 425 555
wait_for "the difficulty menu" menu_other_than "$main" 1.8 240 0
log "a click at (1320, 414) pressed Play: labels $main -> $MENU"
root_screenshot fullscreen-difficulty
log "Alt+Enter: a window again"
press_key alt+Return
wait_for "an 800x600 window" window_size_is 800x600
kill -TERM "$GAME_PID"
expect_exit 0

# ---- a scaled window that does not fit ----------------------------------------------
log "--scale 2 on 1920x1080: too tall, made 1.5"
launch_game --scale 2
message=$(grep '^quarvel-memory: ' "$E2E_OUT/game.log")
[ "$(wc -l <<<"$message")" = 1 ] && [[ $message == *"1600x1200"*"do not fit the 1920x1080 screen; using --scale 1.5, 1200x900" ]] ||
    fail "wanted one line saying 1600x1200 does not fit and 1.5 is used, got: $(cat "$E2E_OUT/game.log")"
log "$message"
wait_for "a 1200x900 window" window_size_is 1200x900
read -r position _ < <(geometry)
IFS=, read -r x y <<<"$position"
IFS=', ' read -r left right top bottom < <(xprop -id "$WID" _NET_FRAME_EXTENTS | sed 's/.*= //')
[ "$top" -gt 0 ] && [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + 1200 + right)) -le $SCREEN_W ] && [ $((y + 900 + bottom)) -le $SCREEN_H ] ||
    fail "the window at $position with its frame ($left, $right, $top, $bottom) is not all on the screen"
log "the 1200x900 window at $position and its ${top}-pixel title bar are on the screen"
move_scaled 900 345 600 230
root_screenshot scale-fitted

# ---- the display goes away -------------------------------------------------------
log "the X server ends under the game"
kill -KILL "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
# What a killed server leaves behind, so the display is free again.
rm -f "/tmp/.X${XVFB_DISPLAY#:}-lock" "/tmp/.X11-unix/X${XVFB_DISPLAY#:}"
XVFB_PID=""
WID=""
expect_exit 1
tail -1 "$E2E_OUT/game.log" | grep -q "^quarvel-memory: the display went away" ||
    fail "wanted the launcher to say the display went away, got: $(cat "$E2E_OUT/game.log")"
log "$(tail -1 "$E2E_OUT/game.log")"
echo "desktop switches: passed"
