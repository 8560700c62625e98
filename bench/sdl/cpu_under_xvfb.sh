#!/usr/bin/env bash
# The CPU the running game uses while playing, under Xvfb: the program is
# started, the options dialog confirmed, and after title and intro its user and
# system time over SECONDS of play (default 10) is read from /proc.
# Usage: cpu_under_xvfb.sh GROTTIX [SECONDS] [SCREEN_WIDTH SCREEN_HEIGHT]
set -u
grottix=$1
seconds=${2:-10}
width=${3:-1280}
height=${4:-1024}
source "$(cd "$(dirname "$0")/../../tests/platform" && pwd)/xvfb_session.sh"
xvfb_tools_present || { echo "Xvfb, xdotool or ImageMagick missing"; exit 77; }
trap xvfb_stop EXIT
xvfb_start "$width" "$height" || exit 1
game_start "$grottix"
game_wait_window || exit 1
sleep 8  # title and level intro
game_running || { echo "the program ended before play"; cat "$SESSION_DIR/game.log"; exit 1; }
xdotool windowfocus "$(game_window)" 2>/dev/null
game_before=$(process_cpu_seconds "$GAME_PID")
xvfb_before=$(process_cpu_seconds "$XVFB_PID")
sleep "$seconds"
game_after=$(process_cpu_seconds "$GAME_PID")
xvfb_after=$(process_cpu_seconds "$XVFB_PID")
awk -v g0="$game_before" -v g1="$game_after" -v x0="$xvfb_before" -v x1="$xvfb_after" -v s="$seconds" \
  -v w="$width" -v h="$height" 'BEGIN {
    printf "screen %d x %d, %d s of play: the game used %.2f CPU s (%.1f %% of one core); Xvfb %.2f s (%.1f %%)\n",
      w, h, s, g1 - g0, 100 * (g1 - g0) / s, x1 - x0, 100 * (x1 - x0) / s }'
