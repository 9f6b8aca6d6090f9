#!/usr/bin/env bash
# Runs a test program in a desktop session of its own: a private X server (Xvfb, 1280 x 1024),
# a private session bus and a fresh home, set before the bus starts, since the services the bus
# starts (xfconfd, kded) take the bus's environment, not the client's. The program starts the
# desktops itself. Several desktops refuse to run as root: under root the session runs as an
# ordinary user made for these tests, unless that user cannot reach the program.
set -euo pipefail
user=tavolin-desktop

if [ "${1:-}" = "--session" ]; then
  home=$2
  shift 2
  mkdir -p -m 700 "$home/runtime"
  mkdir -p "$home/Desktop" "$home/.config" "$home/.cache" "$home/.local/share"
  export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/runtime"
  unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_SESSION_VERSION \
    SWAYSOCK WAYLAND_DISPLAY
  # The web engine's sandbox needs user namespaces, which test machines do not give.
  export QTWEBENGINE_DISABLE_SANDBOX=1
  # The web engine frees some of its objects with a sized delete of another size when a page
  # window closes under a window manager; that is inside its library, built without the
  # sanitizer, and no fault of the page program's.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}new_delete_type_mismatch=0"
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- "$@"
fi

home=$(mktemp -d /tmp/tavolin-desktop-XXXXXX)
as=()
# Desktops leave helpers behind (Plasma's kioslave5); whatever still runs as the test's user
# when the session ends is the session's, and goes with its home.
end_session() {
  if [ ${#as[@]} -gt 0 ]; then
    for pid in $(ps -u "$user" -o pid=); do kill -KILL "$pid" 2> /dev/null || true; done
  fi
  rm -rf "$home"
}
trap end_session EXIT
if [ "$(id -u)" -eq 0 ]; then
  if ! id -u "$user" > /dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  fi
  if setpriv --reuid="$user" --regid="$user" --clear-groups test -x "$1"; then
    chown "$user": "$home"
    as=(setpriv --reuid="$user" --regid="$user" --clear-groups)
  else
    echo "$user cannot reach $1 (a folder on the way is closed to others): the session runs as root"
  fi
fi
"${as[@]}" "$0" --session "$home" "$@"
