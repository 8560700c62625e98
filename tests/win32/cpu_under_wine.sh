#!/usr/bin/env bash
# grottix.exe under Wine on a virtual X screen: the passes a second and the CPU
# of the game, of the wineserver and of the X server while playing. The
# program is started with a settings file choosing MODE, the options dialog
# confirmed, and after the title and the level intro SECONDS of play are
# measured, standing still or walking (the right and left arrow keys held in
# turn). The CPU is read from /proc (user + system time); the passes are
# counted in a second run of the same kind, by Wine's relay trace of the
# PeekMessageA calls the program makes, which would slow the first run's
# figures: one a pass while nothing is pending (PEEKS_PER_PASS=2 for builds
# whose message check looked at the keyboard's messages first); the key
# messages of a walk add a few. Paused (P pressed) or
# minimised (by WINDOW_CONTROL, as a window manager would) the game runs no
# pass: only the CPU is measured, and the game must still run afterwards.
#
# Usage: cpu_under_wine.sh GROTTIX_EXE WINE_PREFIX [SECONDS [SCREEN_W SCREEN_H [MODE [stand|walk|paused|minimised [WINDOW_CONTROL]]]]]
#   MODE is the screen size's row in the options dialog (0 = 640 x 480 ...
#   4 = 1280 x 1024). With the program and the prefix alone: 15 s each of the
#   Wine DirectDraw path at 1280 x 1024 on a 1280 x 1024 screen and at 800 x 600
#   on an 800 x 600 screen (the screen's own size is the only one Wine sets),
#   and the GDI path at 800 x 600 on a 1280 x 1024 screen, standing and walking.
set -u
exe=$1
prefix=$2
here="$(cd "$(dirname "$0")" && pwd)"
if [ $# -eq 2 ]; then
  status=0
  for run in "1280 1024 4" "800 600 1" "1280 1024 1"; do
    for how in stand walk; do
      bash "$here/cpu_under_wine.sh" "$exe" "$prefix" 15 $run $how || status=1
    done
  done
  exit $status
fi
seconds=${3:-10}
width=${4:-1280}
height=${5:-1024}
mode=${6:-1}
how=${7:-stand}
window_control=${8:-}
[ "$how" = minimised ] && [ -z "$window_control" ] && { echo "minimised needs WINDOW_CONTROL"; exit 2; }
for tool in Xvfb xdotool wine wineserver; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 77; }
done
source "$here/../platform/xvfb_session.sh"
export WINEPREFIX="$prefix" WINEDEBUG=-all

# Once: the prefix, and the relay trace limited to PeekMessageA.
GROTTIX_WINE_UNMANAGED=1 "$here/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 </dev/null
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d user32.PeekMessageA /f >/dev/null 2>&1
wineserver -k 2>/dev/null

# A process of this prefix (WINEPREFIX in its environment) whose command
# line matches: the wineserver, the game.
prefix_pid() {
  local pid
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && { echo "$pid"; return; }
  done
}
server_pid() { prefix_pid '^[^ ]*wineserver(64)?( |$)'; }
game_pid() { prefix_pid "^[^ ]*$(basename "$exe")"; }

# One run: sets the figures of the measured seconds. $1: "cpu" or "passes".
measure() {
  xvfb_start "$width" "$height" || return 1
  wineserver -k 2>/dev/null
  local appdata trace="$SESSION_DIR/trace.txt"
  GROTTIX_WINE_UNMANAGED=1 "$here/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 </dev/null
  appdata="$(find "$prefix/drive_c/users" -maxdepth 3 -type d -name Roaming | head -1)"
  mkdir -p "$appdata/Grottix"
  printf '[Prefs]\r\nScreen=%s\r\nPlayers=0\r\nRules=0\r\nJoystick=0\r\nLevelNumber=0\r\nTrainerMode=0\r\nBoulderSpeed=0\r\nWorldSpeed=0\r\n' \
    "$mode" >"$appdata/Grottix/Grottix.ini"
  if [ "$1" = passes ]; then
    WINEDEBUG=-all,+relay wine "$exe" >/dev/null 2>"$trace" &
  else
    wine "$exe" >/dev/null 2>&1 &
  fi
  GAME_PID=$!
  local dialog= window= walker= i
  for i in $(seq 300); do
    dialog=$(xdotool search --onlyvisible --name "Mister Zelko's Grottix Welcome panel" 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || { echo "no options dialog"; xvfb_stop; return 1; }
  sleep 1
  xdotool windowfocus "$dialog" 2>/dev/null
  xdotool key Return
  sleep 9  # title and level intro
  window=$(xdotool search --name '^Grottix$' 2>/dev/null | head -1)
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null
  local game server
  game=$(game_pid)
  server=$(server_pid)
  [ -n "$game" ] && [ -n "$server" ] || { echo "the program or its wineserver is not running"; xvfb_stop; return 1; }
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
  [ "$how" = minimised ] && wine "$window_control" minimise >/dev/null 2>&1  # in the game's own Wine session
  sleep 0.5
  if [ "$1" = passes ]; then
    local calls0 calls1
    calls0=$(grep -c 'Call user32.PeekMessageA' "$trace")
    sleep "$seconds"
    calls1=$(grep -c 'Call user32.PeekMessageA' "$trace")
    passRate=$(awk -v a="$calls0" -v b="$calls1" -v s="$seconds" -v k="${PEEKS_PER_PASS:-1}" 'BEGIN { printf "%.0f", (b - a) / k / s }')
  else
    local g0 w0 x0 g1 w1 x1
    g0=$(process_cpu_seconds "$game"); w0=$(process_cpu_seconds "$server"); x0=$(process_cpu_seconds "$XVFB_PID")
    sleep "$seconds"
    g1=$(process_cpu_seconds "$game"); w1=$(process_cpu_seconds "$server"); x1=$(process_cpu_seconds "$XVFB_PID")
    cpu=$(awk -v g0="$g0" -v g1="$g1" -v w0="$w0" -v w1="$w1" -v x0="$x0" -v x1="$x1" -v s="$seconds" 'BEGIN {
      g = 100 * (g1 - g0) / s; w = 100 * (w1 - w0) / s; x = 100 * (x1 - x0) / s
      printf "game %.1f %%, wineserver %.1f %%, Xvfb %.1f %%, together %.1f %% of one core", g, w, x, g + w + x }')
  fi
  kill -0 "$game" 2>/dev/null || { echo "the program ended during the measurement"; xvfb_stop; return 1; }
  [ -n "$walker" ] && kill "$walker" 2>/dev/null && wait "$walker" 2>/dev/null
  xdotool keyup Right keyup Left 2>/dev/null
  kill "$game" 2>/dev/null
  wineserver -k 2>/dev/null
  xvfb_stop
}

cpu=
passRate=
measure cpu || exit 1
mode_size=$(echo "640x480 800x600 1024x768 1152x864 1280x1024" | cut -d' ' -f$((mode + 1)))
case "$how" in
paused | minimised)
  echo "mode $mode_size on a $width x $height screen, $seconds s $how: $cpu"
  exit 0
  ;;
esac
measure passes || exit 1
[ "$how" = walk ] && what=walking || what=standing
echo "mode $mode_size on a $width x $height screen, $seconds s $what: $passRate passes/s; $cpu"
