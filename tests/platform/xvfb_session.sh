# Helpers for driving the built program in a real X window under Xvfb.
# Sourced by the real-window test and the CPU measurement.
#   xvfb_tools_present         -> false when Xvfb, xdotool or ImageMagick is missing
#   xvfb_start WIDTH HEIGHT    -> starts Xvfb on a free display, exports DISPLAY
#   game_start GROTTIX         -> starts the program in an empty HOME (with GAME_ENV
#                                 added to its environment, and GAME_SETTINGS, when
#                                 set, as its settings file), sets GAME_PID
#   game_wait_window           -> presses Enter in the options dialog if it shows,
#                                 waits for the game window, sets GAME_WINDOW
#   game_window               -> the game window's id now (SDL may make it anew
#                                 when the renderer starts)
#   game_wait_exit SECONDS     -> waits for the program's end, sets GAME_STATUS
#   xvfb_stop                  -> ends the program (if still running) and Xvfb
#   end_process PID [SECONDS]  -> asks a process to end, waits for it at most
#                                 SECONDS (5), then kills it and says so
#   end_session GAME_PID XVFB_PID -> ends the program, then its X server (either
#                                 pid may be empty)

xvfb_tools_present() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null &&
    command -v compare >/dev/null
}

XVFB_PID=
GAME_PID=
SESSION_DIR=

xvfb_start() {
  SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/grottix-xvfb.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$SESSION_DIR/display" 2>"$SESSION_DIR/xvfb.log" &
  XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$SESSION_DIR/display" ] && break
    sleep 0.1
  done
  [ -s "$SESSION_DIR/display" ] || { echo "Xvfb did not start"; cat "$SESSION_DIR/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$SESSION_DIR/display")"
  # The pointer in the middle, where the full-screen window will be: without a
  # window manager the keyboard follows the pointer.
  xdotool mousemove $(( $1 / 2 )) $(( $2 / 2 ))
}

game_start() {
  local home="$SESSION_DIR/home.$RANDOM"
  mkdir -p "$home/data" "$home/config" "$home/runtime"
  chmod 700 "$home/runtime"
  if [ -n "${GAME_SETTINGS:-}" ]; then
    mkdir -p "$home/data/Grottix"
    printf '%s\n' "$GAME_SETTINGS" >"$home/data/Grottix/Grottix.ini"
  fi
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" SDL_VIDEODRIVER=x11 \
    env ${GAME_ENV:-} "$1" >"$SESSION_DIR/game.log" 2>&1 &
  GAME_PID=$!
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

game_wait_window() {
  GAME_WINDOW=
  local i dialog pressed=
  for i in $(seq 300); do
    game_running || { echo "the program ended before showing its window"; cat "$SESSION_DIR/game.log"; return 1; }
    GAME_WINDOW=$(xdotool search --name '^Grottix$' 2>/dev/null | head -n1)
    [ -n "$GAME_WINDOW" ] && return 0
    if [ -z "$pressed" ]; then
      dialog=$(xdotool search --name "Mister Zelko's Grottix Welcome panel" 2>/dev/null | head -n1)
      if [ -n "$dialog" ]; then
        sleep 1
        xdotool windowfocus "$dialog" 2>/dev/null
        xdotool key --window "$dialog" Return 2>/dev/null
        xdotool key Return 2>/dev/null
        pressed=yes
        echo "the options dialog showed: Enter pressed in it"
      fi
    fi
    sleep 0.1
  done
  echo "no game window after 30 s"
  cat "$SESSION_DIR/game.log"
  return 1
}

game_window() { xdotool search --name '^Grottix$' 2>/dev/null | tail -n1; }

game_wait_exit() {
  local i
  for i in $(seq $(( $1 * 10 ))); do
    if ! game_running; then
      wait "$GAME_PID"
      GAME_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# A program stuck on its way out (a driver's exit handler waiting on a
# thread, say) must not hold up the test that started it: the wait is bounded.
end_process() {
  local pid=$1 limit=${2:-5} i
  kill "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
  for i in $(seq $(( limit * 10 ))); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    sleep 0.1
  done
  echo "process $pid did not end within $limit s of SIGTERM: killed"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# The program first, while its X server still answers, then the server.
end_session() {
  [ -n "$1" ] && end_process "$1" 10
  [ -n "$2" ] && end_process "$2" 5
  return 0
}

xvfb_stop() {
  end_session "$GAME_PID" "$XVFB_PID"
  [ -n "$SESSION_DIR" ] && rm -rf "$SESSION_DIR"
  XVFB_PID=
  GAME_PID=
}

# CPU seconds (user + system) the process has used so far.
process_cpu_seconds() {
  local ticks
  ticks=$(awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat")
  echo "$ticks $(getconf CLK_TCK)" | awk '{ printf "%.3f", $1 / $2 }'
}
