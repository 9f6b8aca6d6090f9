#!/usr/bin/env bash
# Runs a test program beside the real xdg-desktop-portal with a desktop of the test's own behind
# its global shortcuts (ShortcutsBackend.py), on a private session bus whose configuration is
# ours: it starts no services of the machine, so nothing but these two answers. HOME and the XDG
# folders are set before the bus starts, and the portal is told of the test's desktop both ways
# its versions read it: the portal folder with UseIn (1.16) and portals.conf (later ones). The
# test program finds the backend's bind log in TAVOLIN_SHORTCUTS_LOG and presses a shortcut with
#   gdbus call --session --dest org.tavolin.TestShortcuts --object-path /org/freedesktop/portal/desktop \
#     --method org.tavolin.TestShortcuts.Press next
# Skipped (77) when the portal, python3's dbus or gdbus is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
portal=/usr/libexec/xdg-desktop-portal
[ -x "$portal" ] || { echo "skipped: xdg-desktop-portal is not installed"; exit 77; }
# Debian's python, which the Debian packages python3-dbus and python3-gi extend.
python=/usr/bin/python3
"$python" -c 'import dbus, gi' 2>/dev/null || { echo "skipped: python3-dbus or python3-gi is not installed"; exit 77; }
command -v gdbus >/dev/null || { echo "skipped: gdbus is not installed"; exit 77; }

work=$(mktemp -d /tmp/tavolin-portal-XXXXXX)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
mkdir -p "$work/home" "$work/config/xdg-desktop-portal" "$work/data" "$work/cache" "$work/portals"
mkdir -m 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS="$work/data:/usr/share" XDG_CURRENT_DESKTOP=tavolintest
export XDG_DESKTOP_PORTAL_DIR="$work/portals" TAVOLIN_SHORTCUTS_LOG="$work/binds.jsonl"
cp "$here/tavolintest.portal" "$work/portals/"
printf '[preferred]\norg.freedesktop.impl.portal.GlobalShortcuts=tavolintest\n' \
    > "$work/config/xdg-desktop-portal/tavolintest-portals.conf"
cat > "$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/runtime/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork >"$work/bus.log" 2>&1 &
pids+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus"

# Waits up to 20 seconds for a command to succeed.
wait_for() {
    local deadline=$((SECONDS + 20))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
wait_for gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetId || { echo "the private bus did not start"; cat "$work/bus.log"; exit 1; }
"$python" "$here/ShortcutsBackend.py" org.tavolin.TestShortcuts "$TAVOLIN_SHORTCUTS_LOG" >"$work/backend.log" 2>&1 &
pids+=($!)
wait_for gdbus call --session --dest org.tavolin.TestShortcuts --object-path /org/freedesktop/portal/desktop \
    --method org.freedesktop.DBus.Peer.Ping || { echo "the test's shortcuts backend did not start"; cat "$work/backend.log"; exit 1; }
"$portal" --replace >"$work/portal.log" 2>&1 &
pids+=($!)
wait_for gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
    --method org.freedesktop.DBus.Properties.Get org.freedesktop.portal.GlobalShortcuts version ||
    { echo "the portal offers no global shortcuts"; cat "$work/portal.log"; exit 1; }
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- portal"; cat "$work/portal.log"; echo "--- backend"; cat "$work/backend.log"
fi
exit "$status"
