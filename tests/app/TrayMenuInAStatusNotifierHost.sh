#!/usr/bin/env bash
# The tray menu where the panel shows it itself: xfce4-panel's status tray, a StatusNotifierItem
# host, reads the icon's menu over D-Bus. On a private session bus and X server, with the
# program started in the tray: the menu the panel reads holds the twelve items in order with
# "タイマー再開" grayed while the timer runs; a right click on the icon opens it, and commands
# chosen in it with the keyboard reach the program ("次の壁紙" moves to the next entry, which
# the program writes as wallNum; "終了" ends it). Run under xvfb-run; skipped (77) without the
# panel or xdotool.
set -u
program=$1
for tool in xfce4-panel xdotool gdbus dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/tavolin-tray-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app/walls" "$work/config/xfce4/xfconf/xfce-perchannel-xml" "$work/cache"
mkdir -m 700 "$work/runtime"
# The program keeps its files beside its executable.
cp "$program" "$work/app/tavolin"
. "$(dirname "$0")/../harness/pictures.sh"
one_pixel_bmp '\0\x80\0' > "$work/app/walls/a.bmp"
one_pixel_bmp '\x80\0\0' > "$work/app/walls/b.bmp"
printf '%s\r\n' "$work/app/walls/a.bmp" "$work/app/walls/b.bmp" > "$work/app/walllist.txt"
printf '[MAIN]\r\nWallDir=%s\r\nwallNum=0\r\n[OPTION]\r\nToTaskTray=1\r\n' "$work/app/walls" > "$work/app/Tavolin.ini"
# One panel along the top with the status tray alone, so the icon is its first item.
cat > "$work/config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML

session() {
    failures=0
    ok() { echo "ok   $1"; }
    fail() { echo "FAIL $1"; failures=$((failures + 1)); }
    # Waits up to 30 seconds for a command to succeed.
    wait_for() {
        local deadline=$((SECONDS + 30))
        while [ "$SECONDS" -lt "$deadline" ]; do
            "$@" >/dev/null 2>&1 && return 0
            sleep 0.2
        done
        return 1
    }
    watcher_items() {
        gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
            --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems
    }
    has_item() { watcher_items | grep -q StatusNotifierItem; }
    current_entry_is() { grep -q "^wallNum=$1"$'\r'"\$" "$work/app/Tavolin.ini"; }

    xfce4-panel --disable-wm-check >"$work/panel.log" 2>&1 &
    local panel=$!
    wait_for gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Peer.Ping || { echo "FAIL the panel's status tray never started"; return 1; }
    TAVOLIN_DESKTOP=x11 QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$work/app/tavolin" >"$work/program.log" 2>&1 &
    local tavolin=$!
    wait_for has_item || { echo "FAIL the icon never reached the panel"; cat "$work/program.log"; return 1; }

    local service menu layout
    service=$(watcher_items | sed -n "s/.*'\([^'/]*\)\/StatusNotifierItem'.*/\1/p")
    menu=$(gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu | sed -n "s/.*objectpath '\([^']*\)'.*/\1/p")
    if [ -n "$menu" ] && [ "$menu" != /NO_DBUSMENU ]; then ok "the icon names its menu: $menu"; else fail "the icon names no menu ($menu)"; fi

    # The items as the panel reads them, one a line: the label, or "-" for a separator, and
    # "(grayed)" after a disabled one.
    local expected actual
    expected=$'メイン画面を開く\n-\n次の壁紙\n前の壁紙\n-\nタイマー停止\nタイマー再開 (grayed)\n壁紙をはがす\n壁紙なし＋タイマー停止\n-\n設定\nバージョン情報\n終了'
    read_items() {
        gdbus call --session --dest "$service" --object-path "$menu" --method com.canonical.dbusmenu.GetLayout -- 0 -1 '[]' |
            sed 's/<(/\n<(/g' | sed -n '2,$p' | while IFS= read -r item; do
                local label
                label=$(printf '%s\n' "$item" | sed -n "s/.*'label': <'\([^']*\)'>.*/\1/p")
                case "$item" in
                    *"'separator'"*) echo "-" ;;
                    *"'enabled': <false>"*) echo "$label (grayed)" ;;
                    *) echo "$label" ;;
                esac
            done
    }
    items_are_expected() { [ "$(read_items)" = "$expected" ]; }

    # The panel puts the icon at its left end. A right click opens the menu, which the panel
    # reads again as it opens, graying as the program has it now that it has started. In it
    # the second item that can be chosen is "次の壁紙".
    wait_for current_entry_is 0
    xdotool mousemove 12 16 click 3
    if wait_for items_are_expected; then ok "the open menu holds the twelve items, the grayed one grayed"; else
        fail "the open menu holds other items:"; read_items; fi
    xdotool key Down Down Return
    if wait_for current_entry_is 1; then ok "a right click opens the menu, and 次の壁紙 moves to the next entry"; else
        fail "次の壁紙 chosen from the panel's menu did not reach the program"; fi

    # Up from the top of a menu goes round to its last item, "終了".
    xdotool mousemove 12 16 click 3
    sleep 1
    xdotool key Up Return
    program_ended() { ! kill -0 "$tavolin"; }
    if ! wait_for program_ended; then fail "終了 chosen from the panel's menu did not end the program"; kill "$tavolin"; else
        ok "終了 ends the program"; fi
    kill "$panel" 2>/dev/null
    wait 2>/dev/null
    [ "$failures" -eq 0 ]
}

# Services the bus starts (xfconfd for the panel's settings) take their home from the bus.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export work
export -f session
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- bash -c session
