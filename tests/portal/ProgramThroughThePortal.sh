#!/usr/bin/env bash
# The real program's choice of hot keys, on the private bus of run-portal.sh with the real
# xdg-desktop-portal and the test's desktop behind it, on Xvfb:
#  - in a Wayland session (XDG_SESSION_TYPE=wayland) the five hot keys are bound as the portal's
#    shortcuts: the five ids, the hot key page's labels as descriptions, the stored keys as
#    preferred triggers; the desktop firing "next" moves the list (wallNum);
#  - a desktop that refuses the shortcuts (the user cancelled its dialog) is told of;
#  - in a Wayland session without a session bus there is no portal to ask: the program says
#    once that the hot keys need the commands, and names them;
#  - in an X11 session the hot keys are X key grabs as before: a key press moves the list.
# Usage: ProgramThroughThePortal.sh PROGRAM. Skipped (77) without xdotool.
set -u
program=$1
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }

work=$(mktemp -d /tmp/tavolin-portal-program-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app/walls"
cp "$program" "$work/app/tavolin"
. "$(dirname "$0")/../harness/pictures.sh"
one_pixel_bmp '\0\x80\0' > "$work/app/walls/a.bmp"
one_pixel_bmp '\x80\0\0' > "$work/app/walls/b.bmp"
one_pixel_bmp '\0\0\x80' > "$work/app/walls/c.bmp"

. "$(dirname "$0")/../harness/checks.sh"
current_entry_is() { grep -q "^wallNum=$1"$'\r'"\$" "$work/app/Tavolin.ini"; }
binds() { [ -f "$TAVOLIN_SHORTCUTS_LOG" ] && wc -l < "$TAVOLIN_SHORTCUTS_LOG" || echo 0; }
has_binds() { [ "$(binds)" -ge "$1" ]; }
# Calls a method of the test's desktop: Press ID, Refuse true|false.
backend() {
    gdbus call --session --dest org.tavolin.TestShortcuts --object-path /org/freedesktop/portal/desktop \
        --method "org.tavolin.TestShortcuts.$1" "${@:2}" >/dev/null
}

# Starts the program afresh at the first of the three entries, with Ctrl+Alt+N for "next",
# Ctrl+Alt+Page Up for "previous", Shift+F11, Alt+Delete, and no key for the fifth; the
# environment given before the program. Sets $tavolin.
start() {
    printf '%s\r\n' "$work/app/walls/a.bmp" "$work/app/walls/b.bmp" "$work/app/walls/c.bmp" > "$work/app/walllist.txt"
    printf '[MAIN]\r\nWallDir=%s\r\nwallNum=0\r\ninterval=0\r\n[OPTION]\r\nWatchDir=0\r\n' "$work/app/walls" > "$work/app/Tavolin.ini"
    printf 'HotKey1 Mod=3\r\nHotKey1 ID =78\r\nHotKey2 Mod=3\r\nHotKey2 ID =33\r\nHotKey3 Mod=4\r\nHotKey3 ID =122\r\n' >> "$work/app/Tavolin.ini"
    printf 'HotKey4 Mod=1\r\nHotKey4 ID =46\r\nHotKey5 Mod=0\r\nHotKey5 ID =0\r\n' >> "$work/app/Tavolin.ini"
    env "$@" TAVOLIN_DESKTOP=x11 QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$work/app/tavolin" >"$work/program.log" 2>&1 &
    tavolin=$!
}
stop() {
    kill "$tavolin" 2>/dev/null
    wait "$tavolin" 2>/dev/null
}

# A Wayland session with the portal.
start XDG_SESSION_TYPE=wayland
expected='{"id": "next", "description": "次の壁紙", "trigger": "CTRL+ALT+N"}, {"id": "previous", "description": "前の壁紙", "trigger": "CTRL+ALT+Prior"}, {"id": "toggle-timer", "description": "タイマー停止", "trigger": "SHIFT+F11"}, {"id": "remove", "description": "壁紙はがす", "trigger": "ALT+Delete"}, {"id": "remove-stop-timer", "description": "壁紙はがす＋タイマー停止", "trigger": null}'
if wait_for has_binds 1 && grep -qF "\"shortcuts\": [$expected]" "$TAVOLIN_SHORTCUTS_LOG"; then
    ok "a Wayland session binds the five hot keys through the portal, once, with the stored keys"
else
    fail "the portal got other shortcuts:"; cat "$TAVOLIN_SHORTCUTS_LOG" 2>/dev/null; cat "$work/program.log"
fi
backend Press next
if wait_for current_entry_is 1; then ok "the desktop firing \"next\" moves to the next entry"; else
    fail "the desktop fired \"next\" and the list stayed"; fi
[ "$(binds)" -eq 1 ] && ok "bound in one call" || fail "bound in $(binds) calls"
stop

# A desktop that refuses the shortcuts.
backend Refuse true
start XDG_SESSION_TYPE=wayland
refused() { [ "$(grep -c 'the desktop did not take the hot keys' "$work/program.log")" -eq 1 ]; }
if wait_for refused; then ok "a desktop that refuses the shortcuts is told of on stderr"; else
    fail "a desktop refused the shortcuts, and the program said:"; cat "$work/program.log"; fi
stop
backend Refuse false

# A Wayland session without a session bus: no portal to ask. (A bus at $XDG_RUNTIME_DIR/bus
# would be the user's bus, which the program takes: the runtime folder here has none.)
mkdir -m 700 "$work/runtime-without-bus"
start -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime-without-bus" XDG_SESSION_TYPE=wayland
told() { [ "$(grep -c 'offers no global shortcuts' "$work/program.log")" -eq 1 ]; }
if wait_for told && grep -q 'tavolin --next, --previous, --toggle-timer, --remove and --remove-stop-timer' "$work/program.log"; then
    ok "without the portal the program names the commands, once"
else
    fail "without the portal the program said:"; cat "$work/program.log"
fi
stop

# An X11 session: X key grabs, as before.
start -u WAYLAND_DISPLAY XDG_SESSION_TYPE=x11
# The grab is taken at the end of the start, which nothing outside shows: press until it moves.
press_moves() {
    xdotool key ctrl+alt+n
    sleep 0.3
    ! current_entry_is 0
}
if wait_for press_moves; then ok "an X11 session's hot key is an X key grab"; else
    fail "Ctrl+Alt+N did not reach the program in an X11 session"; cat "$work/program.log"; fi
[ "$(binds)" -eq 2 ] && ok "an X11 session binds nothing through the portal" || fail "an X11 session bound through the portal"
stop

exit $((failures > 0))
