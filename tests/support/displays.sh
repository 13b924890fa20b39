# Sourced by the shell scripts that need an X display of their own, or a
# display number where none runs.

# Starts Xvfb at GEOMETRY (e.g. 1024x768x24), its output in LOG; further
# arguments go to Xvfb (more screens). The server takes a free display
# itself and names it once it accepts clients: parallel runs and other
# users' servers never meet on one. Sets XVFB_PID and XVFB_DISPLAY; returns 1
# when no server came up within 60 s.
start_xvfb() {
    local geometry=$1 log=$2 pipe number=""
    shift 2
    pipe=$(mktemp -d) || return 1
    mkfifo "$pipe/display" || return 1
    Xvfb -displayfd 3 -screen 0 "$geometry" "$@" -nolisten tcp -noreset 3>"$pipe/display" >"$log" 2>&1 &
    XVFB_PID=$!
    # Ends early, with nothing read, when the server ends before naming one.
    read -r -t 60 number <"$pipe/display"
    rm -rf "$pipe"
    if [ -z "$number" ]; then
        kill -TERM "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
        return 1
    fi
    XVFB_DISPLAY=:$number
}

# A display number with no X server: no lock, no socket, nothing listening on
# the abstract socket either. For starts that must find no server, which no
# server can hand out; numbers this high are ones Xvfb -displayfd, counting
# up from 0, does not reach.
free_display() {
    local n
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
        echo ":$n"
        return 0
    done
    return 1
}
