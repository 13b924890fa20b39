#!/bin/bash
# Fullscreen where nothing can show it, and a window the player maximises and
# resizes, with the game started through its launcher as a player would.
#
# PART bare, on an X server with no window manager (1920x1080):
#   - F11 leaves the 800x600 window as it was, and the game says once on
#     standard error that there is no fullscreen; a second F11 and Alt+Enter
#     say nothing more. The picture is the frame unscaled, the pointer is read
#     where the player sees it, and a click on Play opens the difficulty menu.
#   - --fullscreen opens the same window and says the same, once.
#   - A window manager that went away leaves its word on the root window,
#     naming a window that is gone: F11 is refused all the same, and asking
#     about the missing window does not end the game.
# PART resize, under openbox (1920x1080):
#   - Maximised, the window shows the frame as large as it allows, its shape
#     kept, black bars left and right, and the pointer is read where the
#     player sees it. Restored, it is the window it was, showing what it
#     showed.
#   - Resized to 1200x600, it shows the frame unscaled between black bars of
#     200, and a click on a card picks it.
# PART redraw, under openbox (1920x1080), also run on a release build: a
#   still help page, resized to 900x700 and back at once, then maximised and
#   restored at once, is shown again without the pointer moving. SDL makes
#   the window's new surface where the old one was, which the sanitizers'
#   allocator never does.
# PART switch_click, under openbox (1920x1080): with the pointer on Play, a
#   click sent at once after F11, or 5 ms after it, presses Play, going
#   fullscreen.
# PART same_size, under openbox on a screen of 800x600, the window's own
#   size, also run on a release build: F11 moves the window but leaves its
#   size, both ways, and a move of the pointer right after it is read within
#   a second.
# PART iconify, under openbox (1920x1080): iconified while the About panel
#   comes down, the game sleeps and draws nothing, a click sent to the window
#   meanwhile included; restored, the panel goes on from where it stopped.
#
# usage: window_modes.sh PART LAUNCHER FIT_SCALE GAME WORKDIR OUTDIR
. "$(dirname "$0")/lib.sh"
PART=$1
shift
e2e_init "window-modes-$PART" "$3" "$4" "$5"
use_launcher "$1" "$2"

# Lines in which the game said there is no fullscreen.
refusals() { grep -c '^quarvel-memory: no fullscreen: ' "$E2E_OUT/game.log"; }

# After a key the game may answer with nothing to see: once a frame has read
# a later move of the pointer, the key has been handled too.
key_handled() {
    press_key "$1"
    next_frame
}

if [ "$PART" = bare ]; then
    start_display 1920x1080
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        fail "the new X server has a window manager's word on it"

    log "no window manager: F11"
    start_game
    wait_menu_column 500
    read -r before _ < <(geometry)
    press_key F11
    wait_for "the line saying there is no fullscreen" output_is 1 refusals
    log "$(cat "$E2E_OUT/game.log")"
    key_handled F11
    key_handled alt+Return
    [ "$(refusals)" = 1 ] || fail "the line came more than once: $(cat "$E2E_OUT/game.log")"
    [ "$(geometry)" = "$before 800x600" ] || fail "the window moved or changed size: $(geometry), was $before 800x600"
    screenshot no-fullscreen
    # Play, where the player sees it: the picture and the pointer are right.
    open_difficulty_menu
    kill -TERM "$GAME_PID"
    expect_exit 0

    log "no window manager: --fullscreen"
    launch_game --fullscreen
    wait_for "the line saying there is no fullscreen" output_is 1 refusals
    window_size_is 800x600 || fail "--fullscreen made a $(geometry) window"
    park
    key_handled F11
    [ "$(refusals)" = 1 ] || fail "the line came more than once: $(cat "$E2E_OUT/game.log")"
    open_difficulty_menu
    kill -TERM "$GAME_PID"
    expect_exit 0

    log "a window manager that went away"
    start_window_manager
    kill -KILL "$WM_PID"
    wait "$WM_PID" 2>/dev/null
    WM_PID=""
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        fail "openbox left nothing on the root window: the test no longer shows a stale word"
    start_game
    press_key F11
    wait_for "the line saying there is no fullscreen" output_is 1 refusals
    window_size_is 800x600 || fail "F11 made a $(geometry) window"
    open_difficulty_menu
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "window modes bare: passed"
    exit 0
fi

if [ "$PART" = redraw ]; then
    start_display 1920x1080
    start_window_manager
    start_game
    wait_menu_column 500
    click 600 330 # Help
    park
    wait_still "help page 1"
    keep_frame
    # The window painted over behind the game's back first: only a frame put
    # there after the change can show the page, where the one from before
    # could pass for it until the game has taken the change in.
    away_and_back() { # WHAT COMMAND...
        log "$1"
        "$E2E_WINDOW_PIXELS" "$WID" --paint 0 0 800 600 || fail "cannot paint over the window"
        ! shows_as_before || fail "the page still shows through the paint"
        "${@:2}"
        wait_for "$1: the page shown again, the pointer not moved" shows_as_before
    }
    away_and_back "resized to 900x700 and back at once" xdotool windowsize "$WID" 900 700 windowsize "$WID" 800 600
    maximise_and_restore() {
        wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
        wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
    }
    away_and_back "maximised and restored at once" maximise_and_restore
    screenshot shown-again
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "window modes redraw: passed"
    exit 0
fi

if [ "$PART" = switch_click ]; then
    start_display 1920x1080
    start_window_manager
    start_game
    # Where the game's (X, Y) is drawn, and the two again, at the scale S and
    # left edge L the window shows the frame at: pointer_to's arguments.
    at() { awk -v s="$S" -v l="$L" -v x="$1" -v y="$2" 'BEGIN { print int(l + (x + 0.5) * s), int((y + 0.5) * s), x, y }'; }
    # The window as F11 makes it, the pointer parked there.
    switched_to() { # window | fullscreen
        if [ "$1" = fullscreen ]; then
            wait_for "a fullscreen window" output_is "0,0 1920x1080" geometry
            S=1.8 L=240
        else
            wait_for "an 800x600 window" window_size_is 800x600
            S=1 L=0
        fi
        # shellcheck disable=SC2046 # four coordinates
        move_scaled $(at "$PARK_X" "$PARK_Y")
    }
    # No menu button's dark grey frame left of the main menu's column (the
    # game's x 480), where the difficulty menu slides out.
    no_button_left_of_the_menu() { # S L
        local w
        w=$(awk -v s="$1" 'BEGIN { print int(470 * s) }')
        [ "$(grab "$2" 0 "$w" "$(awk -v s="$1" 'BEGIN { print int(600 * s) }')" | od -An -v -tu1 -w3 |
            awk '$1 == 80 && $2 == 80 && $3 == 80 { n++ } END { print n + 0 }')" = 0 ]
    }
    # The main menu's labels fullscreen, to tell it from another menu.
    wait_menu_column 500
    press_key F11
    switched_to fullscreen
    wait_for "the main menu, fullscreen" menu_rests $S $L 0
    main_menu=$MENU
    # Coming back, openbox makes the window small where it stood before it
    # moves it back under the pointer, and a click at once after F11 may
    # reach the X server meanwhile: it goes to what lies under the pointer,
    # and the game never hears of it (seen in the game's own log, on a busy
    # machine). So clicks follow F11 into fullscreen only.
    for gap in "" "sleep 0.005"; do
        press_key F11
        switched_to window
        log "F11 to fullscreen with the pointer on Play, a click ${gap:+${gap#sleep } s }after it"
        # shellcheck disable=SC2046
        move_scaled $(at 600 230)
        focus_window || fail "the window never got the keyboard focus for F11"
        # shellcheck disable=SC2086 # none, or a command and its argument
        xdotool key F11 $gap click 1
        switched_to fullscreen
        wait_for "the difficulty menu: the click pressed Play" menu_other_than "$main_menu" $S $L 0
        # shellcheck disable=SC2046
        click_scaled $(at 600 530) # Back
        # shellcheck disable=SC2046
        move_scaled $(at "$PARK_X" "$PARK_Y")
        wait_for "the main menu again" menu_is "$main_menu" $S $L 0
        # Play while the difficulty buttons still slide out leaves them
        # where they stand, off the left edge, as the menus always did.
        wait_for "the difficulty menu gone" no_button_left_of_the_menu $S $L
    done
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "window modes switch_click: passed"
    exit 0
fi

if [ "$PART" = iconify ]; then
    start_display 1920x1080
    start_window_manager
    start_game
    wait_menu_column 500
    # The game itself, under its launcher, and the time its main thread has
    # run, in nanoseconds.
    read -r game _ </proc/"$GAME_PID"/task/"$GAME_PID"/children
    run_time() { cut -d' ' -f1 /proc/"$game"/task/"$game"/schedstat; }
    [ -n "$(run_time)" ] || fail "cannot read the run time of the game's main thread"
    asleep() {
        local before
        before=$(run_time)
        sleep 0.2
        [ "$(run_time)" = "$before" ]
    }
    iconified() { xprop -id "$WID" WM_STATE | grep -q 'window state: Iconic'; }
    # The About panel's state and offset in each caption logged, once each.
    about_path() { awk '{ print $(NF - 2), $NF }' "$captions" | uniq; }
    captions=$E2E_OUT/captions.txt
    start_caption_log "$captions"

    log "About, and iconified while the panel comes down"
    click 590 430
    xdotool windowminimize "$WID"
    wait_for "the window iconified" iconified
    wait_for "the game asleep" asleep
    stopped=$(about_path | tail -1)
    [ "${stopped% *}" = 4 ] || fail "the panel was not coming down when the game stopped: '$stopped'"
    logged=$(wc -l <"$captions")
    ran=$(run_time)
    log "stopped at '$stopped'; a click sent to the window, and 2 s"
    xdotool mousemove --window "$WID" "$PARK_X" "$PARK_Y" click --window "$WID" 1
    # Nothing shows that nothing happens: hidden for 2 s, where the whole
    # slide takes 35 frames, 0.56 s.
    sleep 2
    [ "$(wc -l <"$captions")" = "$logged" ] ||
        fail "iconified, the game still ran frames: $(tail -n +$((logged + 1)) "$captions" | head -3)"
    [ $(($(run_time) - ran)) -lt 100000000 ] ||
        fail "iconified, the game ran $((($(run_time) - ran) / 1000000)) ms of 2 s: it does not wait"

    log "restored"
    xdotool windowactivate "$WID"
    wait_caption ' 1 \| 0$'
    stop_caption_log "$captions"
    picture_at Images/about.png 33 267 || fail "restored, the window does not show the panel at rest"
    next=$(about_path | grep -F -x -A1 "$stopped" | tail -1)
    awk -v s="${stopped#* }" -v n="$next" 'BEGIN { split(n, f, " "); d = f[2] - s - 13.35; exit !(f[1] == 4 && d * d < 0.0001) }' ||
        fail "restored, the panel went from '$stopped' to '$next', not on to the next frame's place"
    log "the panel went on from '$stopped' to '$next'"
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "window modes iconify: passed"
    exit 0
fi

if [ "$PART" = same_size ]; then
    start_display 800x600
    start_window_manager
    start_game
    wait_menu_column 500
    move 400 300
    was=$(geometry)
    # F11, then the pointer to the game's (GX, GY): read there within a
    # second, where the game once held it over its pixel for 2 s when the
    # switch left the size alone. Then the window as the switch made it.
    switch_and_move() { # GX GY WHAT GEOMETRY
        log "F11 to $3, then the pointer moved"
        press_key F11
        INPUT_TIMEOUT=1 pointer_to "$1" "$2" "$1" "$2" ||
            fail "a second after F11 the game reads the pointer as ($PX, $PY), not ($1, $2)"
        wait_for "$3" output_is "$4" geometry
    }
    switch_and_move 600 450 "a fullscreen window" "0,0 800x600"
    switch_and_move 200 150 "the window again" "$was"
    kill -TERM "$GAME_PID"
    expect_exit 0
    echo "window modes same_size: passed"
    exit 0
fi

start_display 1920x1080
start_window_manager

start_game
rest_on_the_game
keep_frame
was=$(geometry)

log "maximised"
wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
wait_for "a window as wide as the screen" output_is 1920 eval 'geometry | sed "s/.* \([0-9]*\)x.*/\1/"'
read -r _ size < <(geometry)
IFS=x read -r w h <<<"$size"
# As large as the window allows, its shape kept: the height decides, with
# bars left and right (SDL rounds the frame's width and left edge down).
read -r scale frame_w left < <(awk -v w="$w" -v h="$h" 'BEGIN {
    s = h / 600; fw = int(800 * s); print s, fw, int((w - fw) / 2) }')
log "${w}x$h: the frame ${frame_w} wide from $left, scaled $scale"
middle=$((h / 2))
bars_black() {
    [ "$(pixels_at 0,$middle $((left - 2)),$middle $((left + frame_w + 1)),$middle $((w - 1)),$middle | sort -u)" = "0 0 0" ] &&
        [ "$(pixel $((left + 3)) $middle)" != "0 0 0" ]
}
wait_for "black bars beside the scaled frame" bars_black
for spot in "237 37" "700 500" "90 300"; do
    read -r gx gy <<<"$spot"
    move_scaled "$(awk -v l="$left" -v s="$scale" -v x="$gx" 'BEGIN { print int(l + (x + 0.5) * s) }')" \
        "$(awk -v s="$scale" -v y="$gy" 'BEGIN { print int((y + 0.5) * s) }')" "$gx" "$gy" 1
done
screenshot maximised

log "restored"
wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
wait_for "the window as it was, $was" output_is "$was" geometry
wait_parked "the game screen as before" shows_as_before

log "resized to 1200x600"
xdotool windowsize "$WID" 1200 600
wait_for "a 1200x600 window" window_size_is 1200x600
bars_empty() { [ "$(count_pixels 0 0 200 600 'r + g + b > 0')" = 0 ] && [ "$(count_pixels 1000 0 200 600 'r + g + b > 0')" = 0 ]; }
wait_for "the frame unscaled between black bars" eval 'shows_as_before 200 && bars_empty'
screenshot resized
x=$(cell_x 0)
y=$(cell_y 0)
click_scaled $((200 + x)) "$y" "$x" "$y"
picked() { [ "$(count_red $((200 + x - 25)) $((y - 25)) 50 50)" -gt 20 ]; }
wait_for "the marker of the card picked" picked
screenshot picked
kill -TERM "$GAME_PID"
expect_exit 0
echo "window modes resize: passed"
