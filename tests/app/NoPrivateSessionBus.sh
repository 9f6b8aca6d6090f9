#!/usr/bin/env bash
# Started where the session names no bus, the program starts none of its own: no dbus-launch
# is run (one that would be is a stand-in here that leaves a mark). With a user bus at
# $XDG_RUNTIME_DIR/bus, that bus is the one the program and what it starts are given. Run
# under xvfb-run.
set -u
program=$1
command -v dbus-daemon >/dev/null || { echo "skipped: dbus-daemon is not installed"; exit 77; }
work=$(mktemp -d /tmp/tavolin-nobus-XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/app/walls" "$work/bin"
mkdir -m 700 "$work/runtime"
cp "$program" "$work/app/tavolin"
printf '[MAIN]\r\nWallDir=%s\r\ninterval=0\r\n' "$work/app/walls" >"$work/app/Tavolin.ini"
: >"$work/app/walllist.txt"
# The stand-in notes that it ran and what bus the program was given.
cat >"$work/bin/dbus-launch" <<STANDIN
#!/bin/sh
echo "dbus-launch \$*" >> "$work/launched"
exit 1
STANDIN
chmod +x "$work/bin/dbus-launch"
. "$(dirname "$0")/../harness/checks.sh"

# Runs the program for a few seconds, with the environment given after the runtime folder.
run_program() {
    env -u DBUS_SESSION_BUS_ADDRESS PATH="$work/bin:$PATH" XDG_RUNTIME_DIR="$1" TAVOLIN_DESKTOP=x11 \
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS=detect_leaks=0 \
        timeout 6 "$work/app/tavolin" >>"$work/program.log" 2>&1
}

run_program "$work/runtime"
if [ -e "$work/launched" ]; then fail "without a bus no dbus-launch runs: $(cat "$work/launched")"; else ok "without a bus no dbus-launch runs"; fi

# A user bus where the session keeps it: the program's accessibility bridge connects to it.
rm -f "$work/launched"
dbus-daemon --session --address="unix:path=$work/runtime/bus" --nofork --print-address >"$work/bus.address" 2>/dev/null &
for _ in $(seq 1 50); do [ -S "$work/runtime/bus" ] && break; sleep 0.1; done
run_program "$work/runtime" &
program_pid=$!
on_bus() { DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus" dbus-send --session --print-reply --dest=org.freedesktop.DBus / "org.freedesktop.DBus.$@"; }
# Whether a connection on the bus belongs to the program's process.
program_on_bus() {
    local pid name
    pid=$(pgrep -f "^$work/app/tavolin" | head -1)
    [ -n "$pid" ] || return 1
    for name in $(on_bus ListNames | grep -o '":1\.[0-9]*"' | tr -d '"'); do
        [ "$(on_bus GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ {print $2}')" = "$pid" ] && return 0
    done
    return 1
}
connected=0
for _ in $(seq 1 40); do
    sleep 0.1
    if program_on_bus; then
        connected=1
        break
    fi
done
wait "$program_pid"
if [ "$connected" -eq 1 ]; then ok "the user bus at \$XDG_RUNTIME_DIR/bus is used"; else fail "the user bus is used"; fi
if [ -e "$work/launched" ]; then fail "with the user bus no dbus-launch runs"; else ok "with the user bus no dbus-launch runs"; fi
if [ "$failures" -ne 0 ]; then cat "$work/program.log"; fi
[ "$failures" -eq 0 ]
