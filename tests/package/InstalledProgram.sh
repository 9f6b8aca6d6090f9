#!/usr/bin/env bash
# The program installed from the Debian package into a temporary root (dpkg-deb --extract),
# run there by an ordinary user on a private X server with a window manager and no tray:
# - the first start asks for the folder; once it is chosen, the settings and the list are in the
#   user's ~/.config/tavolin (a folder for the user alone) and nothing is written beside the
#   executable;
# - SIGTERM ends it within a second, as "終了" would, and leaves no temporary file;
# - the next start shows the list without asking;
# - a second start while it runs leaves one process, whose minimised window it brings back;
# - with "start in the tray" set and no tray, the window starts minimised on the task bar
#   (iconic), stderr says why, and a second start brings it up.
# Prints one line per check; fails when any fails. Skipped (77) without the X tools.
set -u
if [ "${1-}" != "--session" ]; then
    deb=$1
    for tool in xvfb-run openbox xdotool xprop; do
        command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
    work=$(mktemp -d /tmp/tavolin-installed-XXXXXX)
    chmod 755 "$work"
    trap 'rm -rf "$work"' EXIT
    dpkg-deb --extract "$deb" "$work/root"
    # As the package manager leaves it: the user may not write there.
    chmod 0555 "$work/root/usr/bin"
    status=0
    xvfb-run -a -s "-ac -screen 0 1280x1024x24 -noreset" bash "$0" --session "$work" || status=$?
    exit "$status"
fi

work=$2
program="$work/root/usr/bin/tavolin"
user_home="$work/home"
config="$user_home/.config/tavolin"
failures=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
check() {
    local what=$1
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}
# Waits up to 30 seconds (or the seconds given after --within) for a command to succeed.
wait_for() {
    local limit=30
    if [ "$1" = "--within" ]; then limit=$2; shift 2; fi
    local deadline=$((SECONDS + limit))
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The user: as root, tavolin-package-test, made here when missing; as anyone else, the caller.
as_user=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    if ! id tavolin-package-test > /dev/null 2>&1; then
        useradd --system --user-group --no-create-home --shell /usr/sbin/nologin tavolin-package-test
    fi
    owner=tavolin-package-test
    as_user=(setpriv --reuid=tavolin-package-test --regid=tavolin-package-test --init-groups)
fi
mkdir -p "$user_home" "$user_home/Pictures" "$work/runtime"
chmod 700 "$work/runtime"
. "$(dirname "$0")/../harness/pictures.sh"
one_pixel_bmp '\0\x80\0' > "$user_home/Pictures/a.bmp"
one_pixel_bmp '\x80\0\0' > "$user_home/Pictures/b.bmp"
chown -R "$owner:" "$user_home" "$user_home/Pictures" "$work/runtime"

openbox > "$work/openbox.log" 2>&1 &
openbox_pid=$!
# A window mapped while the window manager is still starting may be left unmanaged and unseen.
wait_for bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || fail "the window manager started"
log="$work/program.log"
# Starts the installed program as the user, in the background; $! is its process.
start() {
    "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$user_home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
        TAVOLIN_DESKTOP=x11 QT_QPA_PLATFORM=xcb "$program" >> "$log" 2>&1 &
}
# A shown window of exactly that name. (xdotool's own name patterns miss names that are not
# ASCII, so the UTF-8 names are compared here.)
named_window() {
    local window
    for window in $(xdotool search --onlyvisible --name '.' 2> /dev/null); do
        if [ "$(xprop -id "$window" _NET_WM_NAME 2> /dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
has_window() { [ -n "$(named_window "$1")" ]; }
# Types into the window with the keyboard the server has (XTEST): Qt takes no sent key events.
keys_to() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" > /dev/null 2>&1
    "$@"
}
# The main window of the process: its window named "Tavolin" that the window manager manages
# (it has a WM_STATE) and that stands for nobody else (no WM_TRANSIENT_FOR).
main_window() {
    local window
    for window in $(xdotool search --pid "$1" --name '^Tavolin$' 2>/dev/null); do
        xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state' || continue
        xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && continue
        echo "$window"
        return 0
    done
    return 1
}
window_state_is() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: $2"; }
main_window_state_is() {
    local window
    window=$(main_window "$1") && window_state_is "$window" "$2"
}
# Whether the process runs (an ended one waits as a zombie until the script collects it).
running() {
    local state
    state=$(ps -o stat= -p "$1" 2> /dev/null) && [[ $state != Z* ]]
}
# Ends the process with SIGTERM and says whether it was gone within the seconds given.
ends_within() {
    local pid=$1 limit=$2
    kill -TERM "$pid"
    for _ in $(seq 1 $((limit * 20))); do
        running "$pid" || return 0
        sleep 0.05
    done
    return 1
}
user_processes() { pgrep -u "$owner" -x tavolin | wc -l; }

# The first start: the folder picker. The folder is typed into its name box and opened with
# Enter, then "開く" is clicked while it is shown (until then a click opens it again, so it is
# clicked until the picker goes); the registration's message is answered. The pointer goes to
# where the picker's template puts the two controls, in pixels of the dialog font.
start
first=$!
if wait_for has_window '壁紙フォルダの選択'; then
    ok "the first start asks for the folder"
    picker=$(named_window '壁紙フォルダの選択')
    xdotool windowactivate --sync "$picker" > /dev/null 2>&1
    xdotool mousemove --window "$picker" 278 199 click 1
    sleep 0.3
    xdotool key ctrl+a type --delay 5 "$user_home/Pictures"
    xdotool key Return
    open_x=$(( $(xdotool getwindowgeometry --shell "$picker" | sed -n 's/^WIDTH=//p') - 61 ))
    for _ in $(seq 1 10); do
        sleep 1
        xdotool mousemove --window "$picker" "$open_x" 199 click 1
        sleep 0.5
        has_window '壁紙フォルダの選択' || break
    done
    wait_for has_window 'Tavolin' && keys_to "$(named_window Tavolin)" xdotool key Return
else
    fail "the first start asks for the folder"
fi
check "after the folder is chosen the main window shows" wait_for main_window "$first"
check "the settings are in the user's ~/.config/tavolin" test -f "$config/Tavolin.ini"
check "the list is there too, with both pictures" wait_for --within 5 grep -q b.bmp "$config/walllist.txt"
check "~/.config/tavolin is the user's alone" test "$(stat -c %a "$config")" = 700
check "~/.cache/tavolin is the user's alone" test "$(stat -c %a "$user_home/.cache/tavolin")" = 700
check "nothing is written beside the executable" test "$(ls "$work/root/usr/bin")" = tavolin

check "SIGTERM ends the program within a second" ends_within "$first" 1
wait "$first"
code=$?
check "and it ends as 終了 does (status 0, not $code)" test "$code" -eq 0
check "no temporary file is left" test -z "$(find "$config" -name '*.tmp*')"

# The next start: the list, no picker.
start
second=$!
check "the next start shows the main window" wait_for main_window "$second"
check "without asking for the folder" test -z "$(named_window '壁紙フォルダの選択')"

# One instance: minimised (no tray: iconic), then started again.
xdotool windowminimize "$(main_window "$second")"
check "minimised without a tray, the window stays on the task bar (iconic)" wait_for --within 10 main_window_state_is "$second" Iconic
start
again=$!
check "a second start ends by itself" wait_for --within 10 eval "! running $again"
wait "$again"
code=$?
check "with status 0 (not $code)" test "$code" -eq 0
check "one process remains" test "$(user_processes)" -eq 1
check "and its main window is up again" wait_for --within 10 main_window_state_is "$second" Normal
ends_within "$second" 5
wait "$second"

# Start in the tray, without a tray.
sed -i 's/^\[OPTION\]\r$/[OPTION]\r\nToTaskTray=1\r/' "$config/Tavolin.ini"
grep -q '^ToTaskTray=1' "$config/Tavolin.ini" || printf '[OPTION]\r\nToTaskTray=1\r\n' >> "$config/Tavolin.ini"
: > "$log"
start
tray=$!
check "started in the tray without a tray, the window is iconic" wait_for main_window_state_is "$tray" Iconic
check "stderr says why" grep -q 'no system tray' "$log"
start
again=$!
wait_for --within 10 eval "! running $again"
wait "$again"
check "a second start brings it up" wait_for --within 10 main_window_state_is "$tray" Normal
ends_within "$tray" 5
wait "$tray"

kill "$openbox_pid" 2> /dev/null
wait "$openbox_pid" 2> /dev/null
if [ "$failures" -ne 0 ]; then
    echo "--- the program's output"
    cat "$log"
fi
[ "$failures" -eq 0 ]
