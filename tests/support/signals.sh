# Sourced by the shell suites that end the real game with SIGTERM.

# Waits (bounded, 20 s) until process $1 has installed its quit-signal
# handler, so a SIGTERM (or the signal numbered $2) reaches it as a
# window-close request rather than killing it.
wait_for_handler() {
    local pid=$1 bit=$((${2:-15} - 1)) mask
    for _ in $(seq 400); do
        mask=$(awk '/^SigCgt/ {print $2}' /proc/"$pid"/status 2>/dev/null) || return 1
        [ -n "$mask" ] && (((16#$mask >> bit) & 1)) && return 0
        sleep 0.05
    done
    return 1
}
