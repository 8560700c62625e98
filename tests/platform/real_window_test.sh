#!/usr/bin/env bash
# The built program in a real X window: it starts, shows its window over the
# whole screen, goes through title and level intro into play, answers the arrow
# keys and Alt+Enter, and ends with status 0 both when its window is closed and when Escape
# is held. Leaves a screenshot of the play screen in the artefact folder.
# Usage: real_window_test.sh GROTTIX X11_CLOSE_WINDOW ARTEFACT_FOLDER
set -u
grottix=$1
close_window=$2
artefacts=$3
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_session.sh"

if ! xvfb_tools_present; then
  echo "Xvfb, xdotool or ImageMagick missing: skipped"
  exit 77
fi
mkdir -p "$artefacts"
trap xvfb_stop EXIT
width=1280
height=1024
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

shot() { import -display "$DISPLAY" -window root "$1" 2>/dev/null; }
# Pixels that differ between two screenshots.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'; }

xvfb_start $width $height || exit 1

# First run: into play, the arrow keys, then the window closed.
game_start "$grottix"
game_wait_window || exit 1
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
started=$(now_ms)
sleep 1
GAME_WINDOW=$(game_window)
xdotool windowfocus "$GAME_WINDOW" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$GAME_WINDOW")"
[ "$WIDTH" = $width ] && [ "$HEIGHT" = $height ] || fail "window is $WIDTH x $HEIGHT, not the whole screen"
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "window at $X,$Y, not at the screen's origin"

at() {  # sleeps until SECONDS after the window appeared
  local left=$(( started + $(awk "BEGIN { print int($1 * 1000) }") - $(now_ms) ))
  [ $left -gt 0 ] && sleep "$(awk "BEGIN { print $left / 1000 }")"
  return 0
}
at 1.5; shot "$SESSION_DIR/title.png"
at 5.6; shot "$SESSION_DIR/intro.png"
at 8.5; shot "$SESSION_DIR/play1.png"
game_running || fail "the program ended before play"
[ "$(differing "$SESSION_DIR/title.png" "$SESSION_DIR/intro.png")" -gt 0 ] || fail "the level intro looks like the title"
[ "$(differing "$SESSION_DIR/intro.png" "$SESSION_DIR/play1.png")" -gt 20000 ] || fail "play looks like the level intro"
colours=$(identify -format '%k' "$SESSION_DIR/play1.png")
[ "$colours" -gt 4 ] || fail "the play screen has only $colours colours"

# The arrow keys: moving changes much more of the screen than the animations do alone.
sleep 1.5
shot "$SESSION_DIR/play2.png"
still=$(differing "$SESSION_DIR/play1.png" "$SESSION_DIR/play2.png")
answered=
before="$SESSION_DIR/play2.png"
for key in Right Down Left Up; do
  xdotool keydown $key; sleep 1.5; xdotool keyup $key
  shot "$SESSION_DIR/moved-$key.png"
  moved=$(differing "$before" "$SESSION_DIR/moved-$key.png")
  echo "animations alone change $still pixels; holding $key changed $moved"
  before="$SESSION_DIR/moved-$key.png"
  if [ "$moved" -gt $((still + still / 2 + 2048)) ]; then answered=$key; break; fi
done
[ -n "$answered" ] || fail "the arrow keys moved nothing"
cp "$before" "$artefacts/screenshot-play.png"

# Alt+Enter: a window of the frame's size, then the whole screen again.
xdotool key alt+Return; sleep 1
eval "$(xdotool getwindowgeometry --shell "$(game_window)")"
[ "$WIDTH" -lt $width ] && [ "$HEIGHT" -lt $height ] || fail "Alt+Enter left a window of $WIDTH x $HEIGHT"
xdotool key alt+Return; sleep 1
eval "$(xdotool getwindowgeometry --shell "$(game_window)")"
[ "$WIDTH" = $width ] && [ "$HEIGHT" = $height ] || fail "Alt+Enter twice left a window of $WIDTH x $HEIGHT"

"$close_window" "$(game_window)"
if game_wait_exit 10; then
  [ "$GAME_STATUS" = 0 ] || fail "ended with status $GAME_STATUS after its window was closed"
else
  fail "still running 10 s after its window was closed"
fi
cat "$SESSION_DIR/game.log"

# Second run: Escape held during play ends the program.
game_start "$grottix"
game_wait_window || exit 1
sleep 8.5
xdotool windowfocus "$(game_window)" 2>/dev/null
game_running || fail "the program ended before play"
xdotool keydown Escape
if game_wait_exit 10; then
  [ "$GAME_STATUS" = 0 ] || fail "ended with status $GAME_STATUS with Escape held"
else
  fail "still running 10 s after Escape was held"
fi
xdotool keyup Escape
cat "$SESSION_DIR/game.log"

[ $failures = 0 ] && echo "real window: all well" || echo "real window: $failures failure(s)"
[ $failures = 0 ]
