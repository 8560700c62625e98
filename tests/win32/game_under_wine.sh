#!/usr/bin/env bash
# grottix.exe as a player meets it, under Wine on a 1280 x 1024 virtual screen:
# the options dialog centred, Enter, the settings file in the user's folder,
# the title, the level intro and play (pixels checked against the golden
# first frame of cave 1), an arrow key moving the player, a 150 ms tap of
# Escape costing a life (the level's intro again, then play), the game
# minimised for 10 s using under 2 % of a core and playing on when it is
# back, and a held Escape ending the program with status 0; on the GDI path
# also, in a window, Escape held in another program in front of the game
# doing nothing to it. SCREEN picks the run: 4 (1280 x 1024, the
# screen's own size: DirectDraw's 8-bit mode) or 1 (800 x 600, which Wine's
# DirectDraw refuses: the frame goes through GDI, scaled to the screen), or
# "close": the dialog closed with Alt+F4 ends the program with status 0 and
# writes nothing.
# WINDOW_CONTROL is the program that minimises the game's window and brings
# it back, as a window manager would.
# Usage: game_under_wine.sh GROTTIX_EXE WINE_PREFIX GOLDEN_PNG ARTEFACT_FOLDER SCREEN [WINDOW_CONTROL]
set -u
exe=$1
prefix=$2
golden=$3
artefacts=$4
screen=$5
window_control=${6:-}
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
notepad=
cleanup() {
  # A game still running is ended through the session's own wineserver.
  [ -n "$game" ] && "$here/wine-run.sh" "$prefix" taskkill /F /IM grottix.exe >/dev/null 2>&1
  [ -n "$notepad" ] && "$here/wine-run.sh" "$prefix" taskkill /F /IM notepad.exe >/dev/null 2>&1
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
# (Only the game's window counts once it is a window among others.)
lit_area=
lit() { convert "$1" ${lit_area:+-crop "$lit_area" +repage} -fill white +opaque black -format '%[fx:int(mean * 1000)]' info:; }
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

# A process of this prefix, by the name of its program: the game, Notepad.
prefix_pid() {
  local pid
  for pid in $(pgrep -f "^[^ ]*$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$prefix" && { echo "$pid"; return; }
  done
}
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# A 150 ms tap of Escape costs a life and no more: the cave collapses, the
# level's intro comes again and then play.
xdotool keydown Escape sleep 0.15 keyup Escape  # one program: no start-up between the two
wait_phase "level intro after a tap of Escape" "$work/again.png" 0 10 12 &&
  wait_phase "play after the life lost" "$work/play2.png" 500 1000 10
kill -0 $game 2>/dev/null || fail "a 150 ms tap of Escape ended the program"
cp "$work/play2.png" "$artefacts/after-tap-$screen.png"

# Minimised for 10 s: under 2 % of a core, then back and playing on.
if [ -n "$window_control" ]; then
  pid=$(prefix_pid "$(basename "$exe")")
  "$here/wine-run.sh" "$prefix" "$window_control" minimise >/dev/null 2>&1 || fail "the window could not be minimised"
  sleep 1
  shot "$artefacts/minimised-$screen.png"
  if [ -n "$pid" ]; then
    before=$(cpu_ticks "$pid"); sleep 10; after=$(cpu_ticks "$pid")
    used=$(awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / 10 }')
    echo "minimised for 10 s: $used % of one core"
    awk -v u="$used" 'BEGIN { exit !(u < 2) }' || fail "minimised, the game used $used % of a core"
  else
    fail "no grottix.exe process to measure"
  fi
  "$here/wine-run.sh" "$prefix" "$window_control" restore >/dev/null 2>&1 || fail "the window could not be restored"
  wait_phase "play after the window came back" "$work/back.png" 500 1000 10
  cp "$work/back.png" "$artefacts/restored-$screen.png"
  xdotool keydown Left; sleep 0.4; xdotool keyup Left; sleep 0.6
  shot "$work/moved-back.png"
  [ "$(differing "$work/back.png" "$work/moved-back.png")" -gt 200 ] || fail "back from the task bar, the left arrow did not move the player"
fi

# In a window, with another program in front: Escape held there does nothing
# to the game (no life lost, the program runs on).
if [ "$screen" = 1 ]; then
  xdotool key alt+Return
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  lit_area="${WIDTH}x${HEIGHT}+$X+$Y"
  wait_phase "play in a window" "$work/windowed.png" 500 1000 5
  "$here/wine-run.sh" "$prefix" notepad >/dev/null 2>&1 &
  notepad=$!
  editor=$(wait_window "Notepad" 30) || fail "no Notepad"
  xdotool windowfocus "$editor" 2>/dev/null
  sleep 0.5
  shot "$artefacts/notepad-in-front.png"
  xdotool keydown Escape sleep 1.5 keyup Escape
  sleep 0.5
  kill -0 $game 2>/dev/null || fail "Escape held in Notepad ended the game"
  editor_pid=$(prefix_pid notepad)
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
  wait "$notepad" 2>/dev/null
  notepad=
  # Back to the game as a player goes back: a click into its window.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $(( X + WIDTH / 2 )) $(( Y + HEIGHT / 2 )) click 1
  # A life lost would show the level's intro within the 4 s of the cave's collapse.
  for _ in $(seq 12); do
    sleep 0.5
    shot "$work/behind.png"
    [ "$(lit "$work/behind.png")" -ge 300 ] || { fail "Escape held in Notepad cost a life"; break; }
  done
  cp "$work/behind.png" "$artefacts/after-notepad.png"
fi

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
