# Sourced by the start-up scripts that report a list of checks: each check
# prints one line, and the counts tell the script's outcome.
failed=0
passed=0
check() { # WHAT RESULT ("ok", or what went wrong)
    if [ "$2" = ok ]; then
        passed=$((passed + 1))
        echo "ok: $1"
    else
        failed=$((failed + 1))
        echo "FAIL $1: $2"
    fi
}
