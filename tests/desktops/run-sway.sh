#!/usr/bin/env bash
# Runs the sway test program against a headless sway of its own, its IPC socket in SWAYSOCK and
# TAVOLIN_TEST_SWAY set. sway refuses to run as root, so under root it runs
# as nobody. Without sway, or when it does not start here, the program runs without SWAYSOCK
# and its cases skip.
set -u
program=$1
if ! command -v sway > /dev/null; then
  echo "sway is not installed: the sway cases skip"
  exec "$program"
fi
runtime=$(mktemp -d /tmp/tavolin-sway-XXXXXX)
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$runtime"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$runtime"
# A variable of sway's own, which a file name must not pick up.
echo 'set $tavolin_variable replaced' > "$runtime/config"
chmod 644 "$runtime/config"
(cd "$runtime" && exec "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$runtime/config" > "$runtime/../tavolin-sway-log.$$" 2>&1) &
sway_pid=$!
socket=""
for _ in $(seq 100); do
  socket=$(ls "$runtime"/sway-ipc.*.sock 2> /dev/null | head -n 1)
  [ -n "$socket" ] && break
  kill -0 "$sway_pid" 2> /dev/null || break
  sleep 0.1
done
if [ -z "$socket" ]; then
  echo "sway did not start here: the sway cases skip"
  tail -n 5 "/tmp/tavolin-sway-log.$$"
  kill "$sway_pid" 2> /dev/null
  rm -rf "$runtime" "/tmp/tavolin-sway-log.$$"
  exec "$program"
fi
SWAYSOCK="$socket" TAVOLIN_TEST_SWAY=1 "$program"
status=$?
kill "$sway_pid" 2> /dev/null
wait "$sway_pid" 2> /dev/null
rm -rf "$runtime" "/tmp/tavolin-sway-log.$$"
exit $status
