#!/usr/bin/env bash
# Without any display the program says so on standard error and ends with
# status 1, before showing anything. Usage: no_display_test.sh GROTTIX
set -u
grottix=$1
home=$(mktemp -d "${TMPDIR:-/tmp}/grottix-nodisplay.XXXXXX")
trap 'rm -rf "$home"' EXIT
failures=0
for driver in "" "x11" "wayland" "no-such-driver"; do
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
           ${driver:+SDL_VIDEODRIVER=$driver} timeout 20 "$grottix" 2>&1 </dev/null)
  status=$?
  if [ $status != 1 ] || ! grep -q "^grottix: no display to show the game on" <<<"$said"; then
    echo "FAILED with SDL_VIDEODRIVER='$driver': status $status, said: $said"
    failures=$((failures + 1))
  fi
done
[ $failures = 0 ]
