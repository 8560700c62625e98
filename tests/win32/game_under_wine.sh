#!/usr/bin/env bash
# grottix.exe as a player meets it, under Wine on a 1280 x 1024 virtual screen:
# the options dialog centred, Enter, the settings file in the user's folder,
# the title, the level intro and play (pixels checked against the golden
# first frame of cave 1), an arrow key moving the player, and a held Escape
# ending the program with status 0. SCREEN picks the run: 4 (1280 x 1024, the
# screen's own size: DirectDraw's 8-bit mode) or 1 (800 x 600, which Wine's
# DirectDraw refuses: the frame goes through GDI, scaled to the screen), or
# "close": the dialog closed with Alt+F4 ends the program with status 0 and
# writes nothing.
# Usage: game_under_wine.sh GROTTIX_EXE WINE_PREFIX GOLDEN_PNG ARTEFACT_FOLDER SCREEN
set -u
exe=$1
prefix=$2
golden=$3
artefacts=$4
screen=$5
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb xdotool import compare convert; do
  command -v $tool >/dev/null || { echo "FAILED: $tool is not installed"; exit 1; }
done
mkdir -p "$artefacts"
work="$(mktemp -d)"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The screen and the wineserver of the prefix's session (wine-x-session.sh,
# Win32Session.Start): the game runs there like every Windows test program.
[ -s "$prefix.session/display" ] || { echo "FAILED: no session of $prefix is up (wine-x-session.sh start)"; exit 1; }
export DISPLAY=":$(head -1 "$prefix.session/display")"
game=
cleanup() {
  # A game still running is ended through the session's own wineserver.
  [ -n "$game" ] && "$here/wine-run.sh" "$prefix" taskkill /F /IM grottix.exe >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# The user's folder, and the settings file: none (the first run) or one that
# chooses 1280 x 1024.
"$here/wine-run.sh" "$prefix" cmd /c exit >/dev/null 2>&1 </dev/null
appdata="$(find "$prefix/drive_c/users" -maxdepth 3 -type d -name Roaming | head -1)"
[ -n "$appdata" ] || { echo "FAILED: no user folder in the Wine prefix"; exit 1; }
ini="$appdata/Grottix/Grottix.ini"
rm -rf "$appdata/Grottix"
if [ "$screen" = 4 ]; then
  mkdir -p "$appdata/Grottix"
  printf '[Prefs]\r\nScreen=4\r\nPlayers=0\r\nRules=0\r\nJoystick=0\r\nLevelNumber=0\r\nTrainerMode=0\r\nBoulderSpeed=0\r\nWorldSpeed=0\r\n' >"$ini"
fi

shot() { import -display "$DISPLAY" -window root "$1" 2>/dev/null; }
differing() { compare -metric AE "$@" null: 2>&1 | awk '{ print int($1) }'; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
wait_window() {  # NAME SECONDS: the window's id once it is mapped
  local tries=$(( $2 * 10 ))
  for _ in $(seq $tries); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

"$here/wine-run.sh" "$prefix" "$exe" >"$work/out.txt" 2>&1 &
game=$!

# The dialog: centred, Enter confirms.
dialog=$(wait_window "Mister Zelko's Grottix Welcome panel" 60) || { fail "no options dialog"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# (X reports the dialog's inside: the caption Wine draws is above it.)
[ $(( (1280 - WIDTH) / 2 - X )) -ge -1 ] && [ $(( (1280 - WIDTH) / 2 - X )) -le 1 ] &&
  [ $(( Y - (1024 - HEIGHT) / 2 )) -ge 0 ] && [ $(( Y - (1024 - HEIGHT) / 2 )) -le 24 ] ||
  fail "the dialog is at $X,$Y ($WIDTH x $HEIGHT), not centred"
shot "$artefacts/dialog-$screen.png"
xdotool windowfocus "$dialog" 2>/dev/null
if [ "$screen" = close ]; then
  xdotool key Escape  # Escape keeps it open
  sleep 1
  kill -0 $game 2>/dev/null || fail "Escape closed the dialog"
  xdotool key alt+F4
  status=
  for _ in $(seq 100); do
    if ! kill -0 $game 2>/dev/null; then wait $game; status=$?; break; fi
    sleep 0.1
  done
  game=
  [ "$status" = 0 ] || fail "closing the dialog: status ${status:-none (still running)}"
  [ -e "$ini" ] && fail "closing the dialog wrote $ini"
  [ $failures = 0 ] && echo "passed" || exit 1
  exit 0
fi
xdotool key Return

# The game's window appears; the settings file holds the choices confirmed.
window=$(wait_window '^Grottix$' 30) || { fail "no game window after Enter"; exit 1; }
started=$(now_ms)
expected_ini="[Prefs]\r\nScreen=$screen\r\nPlayers=0\r\nRules=0\r\nJoystick=0\r\nLevelNumber=0\r\nTrainerMode=0\r\nBoulderSpeed=0\r\nWorldSpeed=0\r\n"
[ "$(od -c "$ini" 2>/dev/null)" = "$(printf "$expected_ini" | od -c)" ] ||
  fail "Grottix.ini holds $(od -c "$ini" 2>/dev/null | head -5)"
at() {  # sleeps until SECONDS after the game's window appeared
  local left=$(( started + $(awk "BEGIN { print int($1 * 1000) }") - $(now_ms) ))
  [ $left -gt 0 ] && sleep "$(awk "BEGIN { print $left / 1000 }")"
  return 0
}
# Each phase is waited for (a loaded machine may be late) and told by how
# much of the screen is not black: the title picture about a tenth, the level
# intro's lines of text almost none, the cave most of it.
lit() { convert "$1" -fill white +opaque black -format '%[fx:int(mean * 1000)]' info:; }
wait_phase() {  # NAME SHOT LEAST MOST SECONDS: a screenshot with LEAST..MOST thousandths lit
  for _ in $(seq $(( $5 * 4 ))); do
    shot "$2"
    local n
    n=$(lit "$2")
    [ "$n" -ge "$3" ] && [ "$n" -le "$4" ] && return 0
    sleep 0.25
  done
  fail "no $1 (the last screenshot $n thousandths lit)"
  return 1
}
at 1.5
wait_phase title "$work/title.png" 40 400 10
wait_phase "level intro" "$work/intro.png" 0 10 10
wait_phase "play screen" "$work/play1.png" 500 1000 10
sleep 1
shot "$work/play1.png"
cp "$work/title.png" "$artefacts/title-$screen.png"
cp "$work/intro.png" "$artefacts/intro-$screen.png"
kill -0 $game 2>/dev/null || { wait $game; fail "the program ended before play, status $?"; cat "$work/out.txt"; }

# Pixels against the golden first frame of cave 1 at 1280 x 1024. Where the
# frame is 800 x 600 it is shown 1.6 times as large from row 32 down.
if [ "$screen" = 4 ]; then
  # One to one: the diamonds-needed digits and their colours, and two dirt cells.
  for area in 96x32+304+0 32x32+160+192 32x32+384+448; do
    n=$(differing -extract "$area" "$work/play1.png" "$golden")
    [ "$n" = 0 ] || fail "$n pixels of $area differ from the golden frame"
  done
  player=64x32+32+64  # the player's cell (view cell 1, 1) and the one to its right
else
  digits=$(convert "$golden" -crop 96x32+304+0 +repage -unique-colors txt:- | awk 'NR > 1 { print $3 }' | sort -u)
  shown=$(convert "$work/play1.png" -crop 1280x52+0+32 +repage -unique-colors txt:- | awk 'NR > 1 { print $3 }' | sort -u)
  missing=$(comm -23 <(echo "$digits") <(echo "$shown") | wc -l)
  [ "$missing" = 0 ] || fail "$missing colours of the status-bar digits are missing"
  for cell in "5 5" "12 13"; do
    set -- $cell
    for offset in 3 16 29; do
      fx=$(( $1 * 32 + offset )); fy=$(( ($2 + 1) * 32 + offset ))
      sx=$(( (fx * 16 + 8) / 10 )); sy=$(( 32 + (fy * 16 + 8) / 10 ))
      want=$(convert "$golden" -format "%[hex:p{$fx,$fy}]" info:)
      got=$(convert "$work/play1.png" -format "%[hex:p{$sx,$sy}]" info:)
      [ "$want" = "$got" ] || fail "frame pixel $fx,$fy shows $got, not $want"
    done
  done
  top=$(convert "$work/play1.png" -format "%[hex:p{640,10}]%[hex:p{640,1010}]" info:)
  [ "$top" = 000000000000 ] || fail "no black bars above and below the picture"
  player=103x52+51+134
fi
cp "$work/play1.png" "$artefacts/play-$screen.png"

# An arrow key moves the player out of its cell.
xdotool keydown Right; sleep 0.4; xdotool keyup Right; sleep 0.6
shot "$work/moved.png"
[ "$(differing -extract "$player" "$work/play1.png" "$work/moved.png")" -gt 200 ] ||
  fail "the right arrow did not move the player"
cp "$work/moved.png" "$artefacts/moved-$screen.png"

# Escape held: the program ends with status 0.
xdotool keydown Escape
status=
for _ in $(seq 100); do
  if ! kill -0 $game 2>/dev/null; then wait $game; status=$?; break; fi
  sleep 0.1
done
xdotool keyup Escape
game=
[ "$status" = 0 ] || fail "held Escape: status ${status:-none (still running)}"
cat "$work/out.txt"
[ $failures = 0 ] && echo "passed" || exit 1
