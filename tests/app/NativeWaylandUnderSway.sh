#!/usr/bin/env bash
# The program in a Wayland session with no X server at all: a headless sway of its own. Started
# without DISPLAY or QT_QPA_PLATFORM, the program chooses Qt's Wayland platform itself; its main
# window is an xdg-shell window of sway's, and the screenshot shows it; the wallpaper goes to
# sway, whose background shows the current entry's colour where no window covers it, measured
# against sway's output; the hot keys say once that the desktop's shortcut settings are the way,
# and `tavolin --next`, which such a binding runs, moves the list. Then the same beside an X
# server, in a session that calls itself GNOME's. Skipped (77) without sway, grim, jq, Xvfb or
# Qt's Wayland platform, or where sway does not start.
set -u
program=$1
for tool in sway swaymsg grim jq convert setpriv Xvfb; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    { echo "skipped: Qt's Wayland platform is not installed"; exit 77; }

work=$(mktemp -d /tmp/tavolin-wayland-XXXXXX)
mkdir -p "$work/app/walls" "$work/config" "$work/cache" "$work/runtime"
# sway refuses to run as root: then sway and the program, one user as in a session, run as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cp "$program" "$work/app/tavolin"
# Pictures in one colour each, tiled over the whole output of 800 x 600; larger than the X
# server of the second start, smaller than the output, so they are shown as they are only when
# they are measured against the output.
convert -size 400x300 xc:'rgb(0,128,0)' "BMP3:$work/app/walls/a.bmp"
convert -size 400x300 xc:'rgb(0,0,128)' "BMP3:$work/app/walls/b.bmp"
colour_of_entry=("0 128 0" "0 0 128")
printf '%s\r\n' "$work/app/walls/a.bmp" "$work/app/walls/b.bmp" > "$work/app/walllist.txt"
# Control+Alt+N as the hot key "次の壁紙".
printf '[MAIN]\r\nWallDir=%s\r\nwallNum=0\r\n[OPTION]\r\nToTaskTray=0\r\nStyle=1\r\nHotKey1 Mod=3\r\nHotKey1 ID=78\r\n' \
    "$work/app/walls" > "$work/app/Tavolin.ini"
cat > "$work/config/sway" <<'CONFIG'
xwayland disable
output HEADLESS-1 mode 800x600
CONFIG
if [ ${#as_user[@]} -gt 0 ]; then chown -R nobody:nogroup "$work"; fi
chmod 700 "$work/runtime"

session_env=(env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
             XDG_CACHE_HOME="$work/cache")
"${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/config/sway" > "$work/sway.log" 2>&1 &
sway_pid=$!
tavolin_pid="" xvfb_pid=""
cleanup() {
    [ -n "$tavolin_pid" ] && kill "$tavolin_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    kill "$sway_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

socket="" display=""
for _ in $(seq 100); do
    socket=$(ls "$work"/runtime/sway-ipc.*.sock 2>/dev/null | head -n 1)
    display=$(cd "$work/runtime" && ls wayland-* 2>/dev/null | grep -v lock | head -n 1)
    [ -n "$socket" ] && [ -n "$display" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$socket" ] || [ -z "$display" ]; then
    echo "skipped: sway did not start here"
    tail -n 5 "$work/sway.log"
    exit 77
fi

. "$(dirname "$0")/../harness/checks.sh"
in_session() { "${as_user[@]}" "${session_env[@]}" WAYLAND_DISPLAY="$display" SWAYSOCK="$socket" "$@"; }

# The colour at a point of the screenshot, as "red green blue".
shot="$work/shot.ppm"
pixel() { convert "$shot" -crop "1x1+$1+$2" +repage -depth 8 rgb:- | od -An -tu1 | xargs; }
screenshot() { in_session grim -t ppm "$shot"; }
current_entry() { sed -n 's/^wallNum=\([0-9]*\)\r$/\1/p' "$work/app/Tavolin.ini"; }

# The program's window as sway's tree has it: its shell and where it stands on the output.
program_window() {
    in_session swaymsg -r -t get_tree | jq -c --argjson pid "$tavolin_pid" \
        '[.. | objects | select(.pid? == $pid and .visible == true)] | first | select(. != null)
         | {shell, x: .rect.x, y: .rect.y, width: .rect.width, height: .rect.height}'
}
has_window() { [ -n "$(program_window)" ]; }

# One start of the program in the session, with the variables given besides, checked and ended.
start_in_session() {
    local round=$1
    shift
    rm -f "$work/app/conv.bmp"
    # exec, so that the background job is the program itself, known by its pid in sway's tree.
    (exec "${as_user[@]}" "${session_env[@]}" WAYLAND_DISPLAY="$display" SWAYSOCK="$socket" "$@" \
        ASAN_OPTIONS=detect_leaks=0 "$work/app/tavolin" > "$work/program.log" 2>&1) &
    tavolin_pid=$!
    local window shell x y width height
    if ! wait_for has_window; then
        fail "$round: no window of the program in sway's tree"
        cat "$work/program.log"
        return
    fi
    window=$(program_window)
    shell=$(jq -r .shell <<<"$window")
    if [ "$shell" = xdg_shell ]; then ok "$round: the main window is a native Wayland window ($window)"; else
        fail "$round: the main window runs through $shell"; fi

    x=$(jq .x <<<"$window") y=$(jq .y <<<"$window") width=$(jq .width <<<"$window") height=$(jq .height <<<"$window")
    # The dialog's own background, inside its frame: Qt's window colour, which neither wallpaper
    # nor sway's decoration has.
    window_drawn() { screenshot && [ "$(pixel $((x + 2)) $((y + 2)))" = "239 239 239" ]; }
    if wait_for window_drawn; then ok "$round: the screenshot shows the main window at $x,$y"; else
        fail "$round: the screenshot shows $(pixel $((x + 2)) $((y + 2))) where the main window stands"; fi

    # A corner of the output that the window does not cover shows the current entry.
    local corner_x=799 corner_y=599
    if [ $((x + width)) -ge 790 ] && [ $((y + height)) -ge 590 ]; then corner_x=0 corner_y=0; fi
    wallpaper_is_current() {
        screenshot && [ "$(pixel $corner_x $corner_y)" = "${colour_of_entry[$(current_entry)]}" ]
    }
    if wait_for wallpaper_is_current; then ok "$round: sway shows entry $(current_entry) as the wallpaper"; else
        fail "$round: sway shows $(pixel $corner_x $corner_y) at $corner_x,$corner_y, entry $(current_entry) is current"; fi

    # The desktop's own key binding would run this command; it moves the list, and sway shows
    # the next entry.
    if [ -n "$next_entry" ]; then
        local before
        before=$(current_entry)
        if in_session "$work/app/tavolin" --next 2>> "$work/program.log"; then ok "$round: tavolin --next is taken"; else
            fail "$round: tavolin --next failed"; fi
        moved_on() { [ "$(current_entry)" = "$next_entry" ]; }
        if wait_for moved_on && wait_for wallpaper_is_current; then
            ok "$round: tavolin --next moves from entry $before to $(current_entry), and sway shows it"
        else
            fail "$round: after tavolin --next entry $(current_entry) is current, sway shows $(pixel $corner_x $corner_y)"
        fi
    fi
    if [ ! -e "$work/app/conv.bmp" ]; then ok "$round: the picture is measured against the output, not converted"; else
        fail "$round: the picture was shrunk for a smaller screen than the output"; fi
    if grep -q "tavolin --next" "$work/program.log"; then ok "$round: the hot keys name the commands to bind instead"; else
        fail "$round: nothing said about hot keys"; fi
    if grep -q "wallpapers go to sway" "$work/program.log"; then ok "$round: wallpapers go to sway"; else
        fail "$round: the desktop chosen: $(grep 'wallpapers go' "$work/program.log")"; fi
    [ "$failures" -eq 0 ] || cat "$work/program.log"
    kill "$tavolin_pid"
    wait "$tavolin_pid" 2>/dev/null
    tavolin_pid=""
}

next_entry=1 start_in_session "no X server"
# An X server beside the compositor, as XWayland is in most Wayland sessions (an Xvfb stands in
# for it): the windows still go to the compositor, and no key is grabbed on the X server.
Xvfb -displayfd 3 -nolisten tcp -screen 0 320x240x24 3> "$work/x-display" 2> "$work/xvfb.log" &
xvfb_pid=$!
read_display() { [ -s "$work/x-display" ]; }
if wait_for read_display; then
    next_entry="" start_in_session "beside an X server" DISPLAY=":$(head -n 1 "$work/x-display")" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME TAVOLIN_DESKTOP=sway
else
    fail "the X server did not start"
    cat "$work/xvfb.log"
fi
[ "$failures" -eq 0 ]
