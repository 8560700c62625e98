#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix (one per build folder) is made on first use, once, under a lock.
# Wine's own chatter is off; the program's CR LF line ends reach standard
# output as plain LF, so that CTest reads test lists and results as on Linux.
set -euo pipefail
prefix="$1"
shift
command -v wine >/dev/null || { echo "wine-run.sh: wine is not installed" >&2; exit 1; }
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installers
if [ ! -f "$prefix/.grottix-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.grottix-ready" ]; then
    wineboot -i >/dev/null 2>&1
    if [ -n "${GROTTIX_WINE_UNMANAGED:-}" ]; then
      # No window manager runs on the virtual displays: windows Wine would
      # leave to one make it wait two seconds each time they are hidden.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    fi
    wineserver -w
    touch "$prefix/.grottix-ready"
  fi
  exec 9>&-
fi
set +e
# A test program that Wine failed to start has written nothing at all (a
# GoogleTest program always prints); on a busy machine that happens now and
# then. Such a start is tried once more; a program that ran is never rerun.
testProgram=
for argument in "$@"; do
  case "$argument" in --gtest_*) testProgram=1 ;; esac
done
if [ -z "$testProgram" ]; then
  wine "$@" | tr -d '\r'
  exit "${PIPESTATUS[0]}"
fi
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
  wine "$@" >"$output"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$output" ]; then break; fi
  echo "wine-run.sh: the program did not start (status $status, no output), attempt $attempt" >&2
done
tr -d '\r' <"$output"
exit "$status"
