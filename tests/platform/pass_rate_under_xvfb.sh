#!/usr/bin/env bash
# The passes a second of the running program under Xvfb, through the SDL layer:
# the program is started with a pass counter loaded beside it
# (pass_counter.c), the options dialog confirmed, and the passes of each second
# of title, intro and play are printed, then their median.
#
# Usage: pass_rate_under_xvfb.sh GROTTIX [SECONDS [SCREEN_WIDTH SCREEN_HEIGHT [MODE]]]
#   MODE is the screen size's row in the options dialog (0 = 640 x 480 ...
#   4 = 1280 x 1024; 1, 800 x 600, by default). SECONDS of play (10) after
#   title and intro. PASS_ENV adds to the program's environment (for example
#   SDL_RENDER_DRIVER=software for SDL's software renderer instead of the
#   window's surface that an OpenGL emulated on the CPU leads to).
set -u
grottix=$(realpath "$1")
seconds=${2:-10}
width=${3:-1280}
height=${4:-1024}
mode=${5:-1}
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_session.sh"
xvfb_tools_present || { echo "Xvfb, xdotool or ImageMagick missing"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/grottix-passes.XXXXXX")
stop() {
  xvfb_stop
  rm -rf "$work"
}
trap stop EXIT
cc -shared -fPIC -O2 $(pkg-config --cflags sdl2) -o "$work/pass_counter.so" "$here/pass_counter.c" -ldl ||
  { echo "the pass counter did not build"; exit 1; }
xvfb_start "$width" "$height" || exit 1
GAME_SETTINGS="[Prefs]
Screen=$mode"
GAME_ENV="LD_PRELOAD=$work/pass_counter.so PASS_COUNT_FILE=$work/passes ${PASS_ENV:-}"
game_start "$grottix"
game_wait_window || exit 1
: >"$work/passes"
# Title (4.5 s), intro (2.25 s), then play.
sleep $(( 7 + seconds ))
game_running || { echo "the program ended early"; cat "$SESSION_DIR/game.log"; exit 1; }
echo "passes a second at ${width} x ${height}, mode $mode, from the game window's first second on:"
awk '{ print $2 }' "$work/passes" | tail -n +2 | tr '\n' ' '
echo
awk '{ print $2 }' "$work/passes" | tail -n +2 | sort -n |
  awk '{ v[NR] = $1 } END { if (NR) printf "median %d passes a second over %d seconds\n", v[int((NR + 1) / 2)], NR }'
