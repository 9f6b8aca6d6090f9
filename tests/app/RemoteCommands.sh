#!/usr/bin/env bash
# The commands from the shell against the real program on a private X server: without a running
# program each says so (status 1, one line) and starts nothing; with one running, each is taken
# (status 0) and does what the user sees: --next and --previous change the picture on the root
# window, --remove and --remove-stop-timer take it away, --show brings the window up from where
# it waited minimised (no tray runs), --quit ends the program as "終了" does (status 0). --help lists them; a
# wrong option is said back (status 2). Run under xvfb-run; skipped (77) without ImageMagick's
# import or xdotool.
set -u
program=$1
for tool in import convert xdotool xprop openbox; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/tavolin-commands-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app/walls"
mkdir -m 700 "$work/runtime"
# The program keeps its files beside its executable.
cp "$program" "$work/app/tavolin"
tavolin() {
    env XDG_RUNTIME_DIR="$work/runtime" TAVOLIN_DESKTOP=x11 QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
        "$work/app/tavolin" "$@"
}
# Pictures the size of the screen, one colour each, so every pixel of the root shows it.
size=$(xdpyinfo 2>/dev/null | sed -n 's/.*dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')
for colour in red lime blue; do
    convert -size "${size:-640x480}" "xc:$colour" "$work/app/walls/$colour.png"
done
printf '%s\r\n' "$work/app/walls/red.png" "$work/app/walls/lime.png" "$work/app/walls/blue.png" >"$work/app/walllist.txt"
# No timer, so only the commands move the list; started minimised where no tray runs.
printf '[MAIN]\r\nWallDir=%s\r\ninterval=0\r\nwallNum=0\r\n[OPTION]\r\nToTaskTray=1\r\n' "$work/app/walls" \
    >"$work/app/Tavolin.ini"

. "$(dirname "$0")/../harness/checks.sh"
# The colour of the root window's top left corner as the X server has it, e.g. "#FF0000".
root_colour() { import -window root -crop 1x1+2+2 -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -1; }
root_is() { [ "$(root_colour)" = "$1" ]; }
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}
# The state the window manager gives the main window: Normal, Iconic (minimised).
main_window_is() {
    local window
    for window in $(xdotool search --pid "$1" --name '^Tavolin$' 2>/dev/null); do
        xprop -id "$window" WM_STATE 2>/dev/null | grep -q "window state: $2" && return 0
    done
    return 1
}
# Runs the command and checks its status and how many lines it printed on stderr.
expect() {
    local what=$1 status=$2 lines=$3
    shift 3
    local errors code
    errors=$(tavolin "$@" 2>&1 >/dev/null)
    code=$?
    local count
    count=$(printf '%s' "$errors" | grep -c .)
    if [ "$code" -eq "$status" ] && [ "$count" -eq "$lines" ]; then
        ok "$what"
    else
        fail "$what: status $code, $count lines on stderr: $errors"
    fi
}

for option in --next --previous --toggle-timer --remove --remove-stop-timer --show --quit; do
    expect "$option without a running program: status 1, one line" 1 1 "$option"
done
if [ -n "$(pgrep -f "$work/app/tavolin")" ]; then fail "a command started the program"; fi
if tavolin --help | grep -q -- '--remove-stop-timer' && tavolin --help | grep -q '次の壁紙'; then
    ok "--help lists the commands in Japanese and English"
else
    fail "--help lists the commands"
fi
expect "a wrong option: status 2, one line" 2 1 --nxt

openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# A window mapped while the window manager is still starting may be left unmanaged.
wait_for bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || fail "the window manager started"
tavolin >"$work/program.log" 2>&1 &
pid=$!
if wait_for root_is '#FF0000'; then ok "the program shows the first entry"; else fail "the first entry shows (root $(root_colour))"; fi
# The start-up is through once the list's first entry is written back.
wait_for grep -q "^wallNum=0" "$work/app/Tavolin.ini"
sleep 1

expect "--next is taken" 0 0 --next
if wait_for root_is '#00FF00'; then ok "--next shows the next picture"; else fail "--next shows the next picture (root $(root_colour))"; fi
expect "--previous is taken" 0 0 --previous
if wait_for root_is '#FF0000'; then ok "--previous shows the one before"; else fail "--previous (root $(root_colour))"; fi
expect "--toggle-timer is taken" 0 0 --toggle-timer
expect "--remove is taken" 0 0 --remove
if wait_for root_is '#000000'; then ok "--remove takes the wallpaper away"; else fail "--remove (root $(root_colour))"; fi
tavolin --next
if wait_for root_is '#00FF00'; then ok "after --remove, --next shows a picture again"; else fail "--next after --remove (root $(root_colour))"; fi
expect "--remove-stop-timer is taken" 0 0 --remove-stop-timer
if wait_for root_is '#000000'; then ok "--remove-stop-timer takes the wallpaper away"; else fail "--remove-stop-timer (root $(root_colour))"; fi
if main_window_is "$pid" Iconic; then ok "the window waits minimised"; else fail "the window waits minimised"; fi
expect "--show is taken" 0 0 --show
if wait_for main_window_is "$pid" Normal; then ok "--show brings the main window up"; else fail "--show brings the window up"; fi
expect "--quit is taken" 0 0 --quit
if wait_for eval "! running $pid"; then ok "--quit ends the program"; else fail "--quit ends the program"; kill "$pid"; fi
wait "$pid"
code=$?
if [ "$code" -eq 0 ]; then ok "with status 0, as 終了"; else fail "--quit's end: status $code"; fi
expect "--next once it has ended: status 1" 1 1 --next
kill "$openbox_pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then cat "$work/program.log"; fi
[ "$failures" -eq 0 ]
