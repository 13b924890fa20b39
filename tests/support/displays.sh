# Sourced by the shell suites that need an X display of their own, or a
# display number where none runs.

# Starts Xvfb at GEOMETRY (e.g. 1024x768x24) on the first free display from
# :60 to :69, its output in LOG; further arguments go to Xvfb (more screens).
# Xvfb refuses a display whose lock a live server holds (and clears a stale
# one), and the lock must then name our server, so two test runs at once
# never share one. Sets XVFB_PID and XVFB_DISPLAY; returns 1 when no display
# was free.
start_xvfb() {
    local geometry=$1 log=$2 n lock
    shift 2
    for n in $(seq 60 69); do
        lock=/tmp/.X$n-lock
        Xvfb ":$n" -screen 0 "$geometry" "$@" -nolisten tcp -noreset >"$log" 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 100); do
            kill -0 "$XVFB_PID" 2>/dev/null || break
            if [ "$( { tr -d " " <"$lock"; } 2>/dev/null)" = "$XVFB_PID" ] &&
                xdpyinfo -display ":$n" >/dev/null 2>&1; then
                XVFB_DISPLAY=:$n
                return 0
            fi
            sleep 0.1
        done
        kill -TERM "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    return 1
}

# A display number with no X server: no lock, no socket, nothing listening on
# the abstract socket either.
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
