#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# or the prefix's own wineserver:    wine-run.sh PREFIX wineserver ARGUMENTS...
# The prefix (one per build folder) is made on first use, once, under a lock.
# What Wine keeps outside the prefix stays beside it: its server's folder
# goes into PREFIX.tmp (Wine's TMPDIR, so every caller must come through
# here to find the server), and nothing goes into the user's desktop menus
# or file types (the menu builder is off). While the prefix's session is up
# (wine-x-session.sh: one virtual X display and one wineserver for a whole
# run), the program runs on its display.
# A test program listing its tests (--gtest_list_tests: CTest's discovery, at
# build time, several at once) needs no screen: it runs with no X display at
# all, neither the caller's nor a session's, so that no X server going away
# can end it.
# Wine's own chatter is off; the program's CR LF line ends reach standard
# output as plain LF, so that CTest reads test lists and results as on Linux.
set -euo pipefail
prefix="$1"
shift
command -v wine >/dev/null || { echo "wine-run.sh: wine is not installed" >&2; exit 1; }
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"  # no Mono or Gecko installers, no menus
export TMPDIR="$prefix.tmp"
mkdir -p "$TMPDIR"
testProgram=
listing=
for argument in "$@"; do
  case "$argument" in
    --gtest_list_tests) testProgram=1 listing=1 ;;
    --gtest_*) testProgram=1 ;;
  esac
done
if [ -n "$listing" ]; then
  unset DISPLAY
elif [ -s "$prefix.session/display" ]; then
  export DISPLAY=":$(head -1 "$prefix.session/display")"
fi
if [ "${1:-}" = wineserver ]; then
  shift
  exec wineserver "$@"
fi
if [ ! -f "$prefix/.grottix-ready" ] || [ ! -f "$prefix/.grottix-unmanaged" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.grottix-ready" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.grottix-ready"
  fi
  if [ ! -f "$prefix/.grottix-unmanaged" ]; then
    # No window manager runs on the virtual displays: windows Wine would
    # leave to one make it wait two seconds each time they are hidden.
    # (A prefix made before this setting was part of it gets it here.)
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    touch "$prefix/.grottix-unmanaged"
  fi
  exec 9>&-
fi
set +e
if [ -z "$testProgram" ]; then
  wine "$@" | tr -d '\r'
  exit "${PIPESTATUS[0]}"
fi
# A GoogleTest program always prints: one that wrote nothing at all was not
# started by Wine. That is said, and the status stands; a run that reruns a
# failed test (make test) shows both tries. A listing is no verdict and has
# nobody to rerun it (the build stops when it fails): it is tried once more,
# and both tries show in the build's output. (Listings start together on a
# wineserver that ends a few seconds after its last program; one starting
# just then is not started.)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
tries=1
if [ -n "$listing" ]; then tries=2; fi
for try in $(seq "$tries"); do
  wine "$@" >"$output"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$output" ]; then break; fi
  echo "wine-run.sh: Wine did not start the program (status $status, no output)" >&2
  if [ "$try" -lt "$tries" ]; then
    echo "wine-run.sh: listing its tests once more" >&2
    sleep 1
  fi
done
tr -d '\r' <"$output"
exit "$status"
