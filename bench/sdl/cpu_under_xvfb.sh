#!/usr/bin/env bash
# The CPU a running game and the X server use while playing, under Xvfb: the
# program is started, the options dialog confirmed, and after title and intro
# the user and system time of both over SECONDS of play is read from /proc,
# standing still, walking (the right and left arrow keys held in turn),
# paused (P pressed first) or minimised (the window unmapped, as a window
# manager does when it iconifies one; mapped and focused again afterwards, and
# the game must still be playing).
#
# Usage: cpu_under_xvfb.sh GROTTIX [SECONDS [SCREEN_WIDTH SCREEN_HEIGHT [MODE [stand|walk|paused|minimised]]]]
#   MODE is the screen size's row in the options dialog (0 = 640 x 480 ...
#   4 = 1280 x 1024; 1, 800 x 600, by default).
# With GROTTIX alone: 20 s each in the 800 x 600 and the 1280 x 1024 mode on a
# 1280 x 1024 screen, standing and walking.
set -u
grottix=$1
here="$(cd "$(dirname "$0")" && pwd)"
if [ $# -eq 1 ]; then
  status=0
  for mode in 1 4; do
    for how in stand walk; do
      bash "$here/cpu_under_xvfb.sh" "$grottix" 20 1280 1024 $mode $how || status=1
    done
  done
  exit $status
fi
seconds=${2:-10}
width=${3:-1280}
height=${4:-1024}
mode=${5:-1}
how=${6:-stand}
source "$here/../../tests/platform/xvfb_session.sh"
xvfb_tools_present || { echo "Xvfb, xdotool or ImageMagick missing"; exit 77; }
walker=
stop() {
  [ -n "$walker" ] && kill "$walker" 2>/dev/null && wait "$walker" 2>/dev/null
  xdotool keyup Right keyup Left 2>/dev/null
  xvfb_stop
}
trap stop EXIT
xvfb_start "$width" "$height" || exit 1
GAME_SETTINGS="[Prefs]
Screen=$mode"
game_start "$grottix"
game_wait_window || exit 1
sleep 8  # title and level intro
game_running || { echo "the program ended before play"; cat "$SESSION_DIR/game.log"; exit 1; }
xdotool windowfocus "$(game_window)" 2>/dev/null
if [ "$how" = walk ]; then
  (
    while true; do
      xdotool keydown Right; sleep 0.7; xdotool keyup Right
      xdotool keydown Left; sleep 0.7; xdotool keyup Left
    done
  ) 2>/dev/null &
  walker=$!
fi
[ "$how" = paused ] && xdotool key p
[ "$how" = minimised ] && xdotool windowunmap "$(game_window)"
sleep 0.5
game_before=$(process_cpu_seconds "$GAME_PID")
xvfb_before=$(process_cpu_seconds "$XVFB_PID")
sleep "$seconds"
game_after=$(process_cpu_seconds "$GAME_PID")
xvfb_after=$(process_cpu_seconds "$XVFB_PID")
game_running || { echo "the program ended during the measurement"; exit 1; }
if [ "$how" = minimised ]; then
  xdotool windowmap "$(game_window)"
  sleep 0.3
  xdotool windowfocus "$(game_window)" 2>/dev/null
  sleep 1
  game_running || { echo "the program ended after coming back"; exit 1; }
fi
mode_size=$(echo "640x480 800x600 1024x768 1152x864 1280x1024" | cut -d' ' -f$((mode + 1)))
awk -v g0="$game_before" -v g1="$game_after" -v x0="$xvfb_before" -v x1="$xvfb_after" -v s="$seconds" \
  -v w="$width" -v h="$height" -v m="$mode_size" -v how="$how" 'BEGIN {
    if (how == "walk") what = "walking"; else if (how == "stand") what = "standing"; else what = how;
    printf "mode %s on a %d x %d screen, %d s %s: game %.2f CPU s (%.1f %% of one core), Xvfb %.2f s (%.1f %%), together %.1f %%\n",
      m, w, h, s, what, g1 - g0, 100 * (g1 - g0) / s, x1 - x0, 100 * (x1 - x0) / s, 100 * (g1 - g0 + x1 - x0) / s }'
