#!/usr/bin/env bash
# Runs a test program on a private D-Bus session bus with a home of its own, so the settings
# daemons it starts (dconf, xfconfd) keep their files in a temporary folder and never touch the
# user's desktop settings.
set -euo pipefail
home=$(mktemp -d /tmp/tavolin-session-XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"
export GSETTINGS_BACKEND=dconf
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- "$@"
