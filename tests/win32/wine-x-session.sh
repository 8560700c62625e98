#!/usr/bin/env bash
# One virtual X display, one running wineserver and one Wine desktop for a run
# of the Windows build's tests: wine-x-session.sh start PREFIX [DESKTOP_HOLDER]
# or wine-x-session.sh stop PREFIX.
# While a session is up, wine-run.sh runs every program of the prefix on its
# display and with its wineserver, which stays up between programs (a server
# ending between two programs made the next one fail to start now and then).
# DESKTOP_HOLDER (DesktopHolder.cpp) starts Wine's desktop process and keeps
# it until the stop. Otherwise the first test program with a window starts it
# and hands it its standard error: CTest then waits for that test until the
# desktop closes, a second after the session's last window, which in a whole
# run is minutes later.
set -euo pipefail
action="$1"
prefix="$2"
holder="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
session="$prefix.session"
wineserver() { "$here/wine-run.sh" "$prefix" wineserver "$@"; }  # the prefix's server, found as wine-run.sh puts it

stop() {
  if [ -f "$session/xvfb.pid" ]; then kill "$(cat "$session/xvfb.pid")" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  rm -rf "$session"
}

case "$action" in
  stop) stop ;;
  start)
    stop
    command -v Xvfb >/dev/null || { echo "wine-x-session.sh: Xvfb is not installed" >&2; exit 1; }
    mkdir -p "$session"
    setsid Xvfb -displayfd 7 -screen 0 "${GROTTIX_XVFB_SIZE:-1280x1024x24}" -nolisten tcp \
      7>"$session/display.tmp" >/dev/null 2>&1 </dev/null &
    echo $! >"$session/xvfb.pid"
    for _ in $(seq 100); do
      [ -s "$session/display.tmp" ] && break
      sleep 0.05
    done
    [ -s "$session/display.tmp" ] || { echo "wine-x-session.sh: Xvfb did not start" >&2; stop; exit 1; }
    export DISPLAY=":$(head -1 "$session/display.tmp")"
    # The prefix (made on first use), a wineserver that stays, and Wine's
    # desktop process started on this display.
    # (Their output goes nowhere: they outlive this script, CTest waits on its pipes.)
    if [ ! -f "$prefix/.grottix-ready" ]; then
      GROTTIX_WINE_UNMANAGED=1 "$here/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 </dev/null
      wineserver -k 2>/dev/null || true
    fi
    wineserver -p >/dev/null 2>&1 </dev/null
    GROTTIX_WINE_UNMANAGED=1 "$here/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 </dev/null
    if [ -n "$holder" ]; then
      # (It outlives this script too; wineserver -k ends it.)
      GROTTIX_WINE_UNMANAGED=1 setsid "$here/wine-run.sh" "$prefix" "$holder" \
        >"$session/holder.out" 2>&1 </dev/null &
      holding=$!
      for _ in $(seq 300); do
        grep -q "^ready" "$session/holder.out" 2>/dev/null && break
        kill -0 $holding 2>/dev/null || break
        sleep 0.1
      done
      grep -q "^ready" "$session/holder.out" ||
        { echo "wine-x-session.sh: no desktop: $(cat "$session/holder.out")" >&2; stop; exit 1; }
    fi
    mv "$session/display.tmp" "$session/display"
    ;;
  *) echo "usage: wine-x-session.sh start PREFIX [DESKTOP_HOLDER] | stop PREFIX" >&2; exit 2 ;;
esac
