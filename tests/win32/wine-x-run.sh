#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual X display of its own:
# wine-x-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix leaves no window to a window manager (there is none).
# Xvfb starts at 1280 x 1024 x 24 (GROTTIX_XVFB_SIZE overrides), the prefix's
# wineserver starts afresh on it (a wineserver keeps the screen it first saw),
# and both stop afterwards. Callers of one prefix take turns (CTest's
# RESOURCE_LOCK); a missing Xvfb is a failure. A test program only listing
# its tests (CTest's discovery, at build time, beside the other programs'
# discoveries on the same prefix and its server) needs neither screen nor
# server of its own: it runs as wine-run.sh runs it.
set -euo pipefail
prefix="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
for argument in "$@"; do
  if [ "$argument" = --gtest_list_tests ]; then exec "$here/wine-run.sh" "$prefix" "$@"; fi
done
session="$prefix.session"
if [ -s "$session/display" ] && kill -0 "$(cat "$session/xvfb.pid")" 2>/dev/null; then
  # A session is up (wine-x-session.sh): its display and its wineserver.
  export DISPLAY=":$(head -1 "$session/display")" GROTTIX_WINE_UNMANAGED=1
  exec "$here/wine-run.sh" "$prefix" "$@"
fi
command -v Xvfb >/dev/null || { echo "wine-x-run.sh: Xvfb is not installed" >&2; exit 1; }
size="${GROTTIX_XVFB_SIZE:-1280x1024x24}"
displayfile="$(mktemp)"
Xvfb -displayfd 7 -screen 0 "$size" -nolisten tcp 7>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; "$here/wine-run.sh" "$prefix" wineserver -k 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  sleep 0.05
done
[ -s "$displayfile" ] || { echo "wine-x-run.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$displayfile")"
"$here/wine-run.sh" "$prefix" wineserver -k 2>/dev/null || true
export GROTTIX_WINE_UNMANAGED=1
set +e
"$here/wine-run.sh" "$prefix" "$@"
status=$?
exit $status
