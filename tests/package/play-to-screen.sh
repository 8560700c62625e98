#!/usr/bin/env bash
# Plays an installed grottix under a fresh Xvfb to the play screen and ends it
# with a held Escape, leaving screenshots beside the game's output:
#   play-to-screen.sh OUTDIR [PROGRAM]
# OUTDIR gets dialog.png, title.png, play.png and game.log. Exits 0 only when
# the dialog and the game window appeared, the play screen is drawn (neither
# blank nor the title) and the program ended by itself with status 0.
# Needs Xvfb, xdotool and ImageMagick's import/compare; deb-clean-root.sh runs
# it inside the fresh root, and it runs as well on a developer's machine.
set -uo pipefail
out="${1:?usage: play-to-screen.sh OUTDIR [PROGRAM]}"
program="${2:-grottix}"
mkdir -p "$out"

DIALOG_CAPTION="Mister Zelko's Grottix Welcome panel"
# Title 4.5 s, level intro 2.25 s: play has begun 6.75 s after the window
# appears. Milliseconds from then.
TITLE_SHOT_AT=1500
PLAY_SHOT_AT=9000
# The screen matches the dialog's first display size, 800 x 600.
SCREEN="${GROTTIX_TEST_SCREEN:-800x600x24}"

fail() { echo "play-to-screen: FAIL: $*" >&2; exit 1; }

display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 "$SCREEN" -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start (see xvfb.log)"

"$program" >"$out/game.log" 2>&1 &
game=$!

# The options dialog first: confirm it with Enter.
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^${DIALOG_CAPTION}\$" | head -1)
[ -n "$dialog" ] || fail "the options dialog did not appear"
sleep 1
import -window root "$out/dialog.png"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers Return

# Then the game window: title, level intro, play.
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Grottix$' | head -1)
[ -n "$window" ] || fail "the game window did not appear after Enter"
xdotool windowfocus --sync "$window" 2>/dev/null || true
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
start=$(now_ms)
at() { local left=$(( $1 - ($(now_ms) - start) )); [ "$left" -gt 0 ] && sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"; }
at "$TITLE_SHOT_AT"
import -window root "$out/title.png"
at "$PLAY_SHOT_AT"
import -window root "$out/play.png"
kill -0 "$game" 2>/dev/null || fail "the game ended before the play screen"

colours=$(convert "$out/play.png" -format '%k' info:)
[ "$colours" -ge 4 ] || fail "the play screen is blank ($colours colours)"
differ=$(compare -metric AE "$out/title.png" "$out/play.png" null: 2>&1 | cut -d' ' -f1)
[ "${differ%%.*}" -gt 1000 ] || fail "the play screen still shows the title ($differ pixels differ)"

# Escape held ends the game: a short tap would only cost a life.
xdotool keydown Escape
status=""
for _ in $(seq 100); do
    if ! kill -0 "$game" 2>/dev/null; then wait "$game"; status=$?; break; fi
    sleep 0.1
done
xdotool keyup Escape
[ -n "$status" ] || fail "the game did not end with Escape held for 10 s"
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status (see game.log)"
echo "play-to-screen: the dialog, title and play screen shown; Escape ended the game with status 0"
