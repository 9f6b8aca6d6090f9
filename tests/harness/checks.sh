# The checks of the tests that run the real program from a shell script; sourced by them.
# Each check prints one line; $failures counts those that failed.

failures=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# Waits for a command to succeed: up to 30 seconds, or the seconds given after --within.
wait_for() {
    local limit=30
    if [ "$1" = "--within" ]; then limit=$2; shift 2; fi
    local deadline=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
