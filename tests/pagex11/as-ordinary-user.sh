#!/usr/bin/env bash
# Runs a test program as an ordinary user, with a home of its own and nothing of the caller's
# environment but the display, the sanitizer options and the path. As root that is
# tavolin-page-test, made here when missing; as anyone else, the caller.
set -eu
program=$1
home=$(mktemp -d /tmp/tavolin-user-XXXXXX)
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id tavolin-page-test > /dev/null 2>&1; then
    useradd --system --user-group --no-create-home --shell /usr/sbin/nologin tavolin-page-test
  fi
  chown tavolin-page-test: "$home"
  as_user=(setpriv --reuid=tavolin-page-test --regid=tavolin-page-test --init-groups)
fi
status=0
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" \
  ASAN_OPTIONS="${ASAN_OPTIONS-}" UBSAN_OPTIONS="${UBSAN_OPTIONS-}" "$program" || status=$?
rm -rf "$home"
exit "$status"
