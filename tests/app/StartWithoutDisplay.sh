#!/usr/bin/env bash
# Started where no display can be reached, the program ends at once: exit status 1 and one
# line on stderr that says why, never Qt's abort.
set -u
program=$1
failures=0

expect_one_line_and_status_1() {
    local what=$1 pattern=$2
    shift 2
    local errors status
    errors=$(env -i PATH="$PATH" HOME="${HOME:-/tmp}" "$@" "$program" 2>&1 >/dev/null)
    status=$?
    local lines
    lines=$(printf '%s\n' "$errors" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$errors" | grep -q -- "$pattern"; then
        echo "FAIL $what: status $status, $lines lines: $errors"
        failures=$((failures + 1))
    else
        echo "ok   $what: $errors"
    fi
}

expect_one_line_and_status_1 "no display at all" "no display"
expect_one_line_and_status_1 "a display nobody serves" ":4242" DISPLAY=:4242
expect_one_line_and_status_1 "the X11 platform asked for, display unreachable" ":4243" DISPLAY=:4243 QT_QPA_PLATFORM=xcb

[ "$failures" -eq 0 ]
