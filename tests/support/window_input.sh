# Sourced by the scripts that drive the game's window, $WID, with xdotool.
#
# Input sent once can be lost to a busy machine, or land somewhere else when
# the window moves or changes size on its way (as it does leaving
# fullscreen), and the game then never hears of it. So each step here sends
# its input again until a frame shows it was seen, within a bound, and
# nothing sleeps for a fixed time and hopes. The caption shows the pointer
# as the last finished frame sampled it, in the game's own pixels.
#
# INPUT_TIMEOUT is the bound in whole seconds (90), kept to the microsecond:
# a bound of 1 is one second wherever in a second the step begins. GAME_PID,
# where set, names the game: a step gives up at once when it has ended. A
# step that gives up returns 1; the caller says why.

INPUT_TIMEOUT=${INPUT_TIMEOUT:-90}
RESEND_LOOKS=10 # looks at the window, each 0.03 s and more apart, between two sendings
NUDGE=8         # window pixels: one of the game's at least, at any scale up to 8

caption() { xdotool getwindowname "$WID" 2>/dev/null; }

# Sets PX and PY to the pointer in the game's pixels; false before a frame
# has put it in the caption.
read_pointer() {
    local shown='\| \((-?[0-9]+), (-?[0-9]+)\) '
    [[ $(caption) =~ $shown ]] || return 1
    PX=${BASH_REMATCH[1]} PY=${BASH_REMATCH[2]}
}

# A frame has sampled the pointer on the game's (GX, GY), or within TOL game
# pixels of it on each axis.
pointer_seen() { # GX GY [TOL]
    local tol=${3:-0}
    read_pointer && ((PX - $1 <= tol && $1 - PX <= tol && PY - $2 <= tol && $2 - PY <= tol))
}

# A frame has sampled the pointer anywhere but the game's (GX, GY).
pointer_left() { read_pointer && [ "$PX $PY" != "$1 $2" ]; } # GX GY

# Runs CHECK until it holds, and the command line INPUT (none when empty)
# after every RESEND_LOOKS looks that it does not.
redrive() { # INPUT CHECK [ARG...]
    local input=$1 looks=0 deadline=$((${EPOCHREALTIME/[.,]/} + INPUT_TIMEOUT * 1000000))
    shift
    until "$@"; do
        [ "${EPOCHREALTIME/[.,]/}" -lt $deadline ] || return 1
        [ -z "${GAME_PID:-}" ] || kill -0 "$GAME_PID" 2>/dev/null || return 1
        looks=$((looks + 1))
        if [ -n "$input" ] && [ $((looks % RESEND_LOOKS)) = 0 ]; then
            eval "$input"
        fi
        sleep 0.03
    done
}

# The pointer to window pixel (WX, WY) again, by way of the pixel above it
# (below, on the top row): a warp onto the spot the pointer already holds
# makes no motion for the game to hear.
pointer_again() { # WX WY
    xdotool mousemove --window "$WID" "$1" $(($2 > 0 ? $2 - 1 : 1)) mousemove --window "$WID" "$1" "$2"
}

# Moves the pointer to window pixel (WX, WY) until a frame samples it as the
# game's (GX, GY), within TOL (0). A window that scales the frame by a
# fraction puts the game's pixel edges between its own, so a spot worked out
# from the scale may read as its neighbour: TOL 1 allows for that.
pointer_to() { # WX WY GX GY [TOL]
    xdotool mousemove --window "$WID" "$1" "$2"
    redrive "pointer_again $1 $2" pointer_seen "$3" "$4" "${5:-0}"
}

# At least two frames run after now, and the pointer is back where it was:
# it steps NUDGE pixels right until a frame samples it there, then back until
# one samples it home. Only a running frame writes the pointer into the
# caption, so a stalled game fails this where two looks at the window alone
# would find it at rest. Take it from a spot no screen reacts to.
frame_passes() {
    local gx gy X="" Y SCREEN
    read_pointer || return 1
    gx=$PX gy=$PY
    eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^(X|Y|SCREEN)=[0-9]+$')"
    [ -n "$X" ] || return 1
    screen_pointer_to $((X + NUDGE)) "$Y" "$SCREEN" pointer_left "$gx" "$gy" &&
        screen_pointer_to "$X" "$Y" "$SCREEN" pointer_seen "$gx" "$gy"
}

# pointer_to in the screen's pixels, until CHECK holds.
screen_pointer_to() { # X Y SCREEN CHECK [ARG...]
    local x=$1 y=$2 screen=$3
    shift 3
    xdotool mousemove --screen "$screen" "$x" "$y"
    redrive "xdotool mousemove --screen $screen $x $((y > 0 ? y - 1 : 1)) mousemove --screen $screen $x $y" "$@"
}

# One left click that frames see whole: a frame samples the pointer on (GX,
# GY) with the button up; the press, then the pointer NUDGE window pixels to
# the right, where only a frame after the press can see it (held down);
# the release, then the pointer back, seen by a frame after the release.
# The press and the release go once each, as sending either again could
# click twice: only the moves around them are sent again. Cards and links
# act on the press, menu buttons on the release.
click_at() { # WX WY GX GY
    pointer_to "$@" || return 1
    xdotool mousedown 1
    xdotool mousemove --window "$WID" $(($1 + NUDGE)) "$2"
    redrive "pointer_again $(($1 + NUDGE)) $2" pointer_left "$3" "$4" || return 1
    xdotool mouseup 1
    pointer_to "$@"
}

focused() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$WID" ]; }

# Gives the window the keyboard focus until the X server says it has it: a
# key then goes to the game. A window not yet shown refuses the focus.
focus_window() {
    xdotool windowfocus "$WID" 2>/dev/null
    redrive "xdotool windowfocus $WID 2>/dev/null" focused
}
