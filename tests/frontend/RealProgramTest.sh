#!/bin/bash
# The real program on a virtual X display: the options dialog appears, Enter
# confirms it, the settings file is written and the game's window follows.
# Given a program that asks a window to close (as a window manager's close box
# does), it also checks that closing the dialog ends the program with status 0
# and writes nothing.
# Usage: RealProgramTest.sh path/to/grottix [path/to/closer]. Exits 77 (skipped) without Xvfb.
set -u
program=$1
closer=${2:-}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

# In the sanitized build the X display's GPU and D-Bus libraries keep memory
# to the end; leaks of the program's own code are the offscreen tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

source "$(dirname "$0")/../platform/xvfb_session.sh"  # end_process, end_session
work=$(mktemp -d /tmp/grottix-real-XXXXXX)
xvfb_pid=""
game_pid=""
finish() {
    end_session "$game_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display of its own, numbered by the server.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"

# The settings go to a folder of this test only.
mkdir -p "$work/home" "$work/data"
HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$program" >"$work/game.log" 2>&1 &
game_pid=$!

dialog=$(timeout 20 xdotool search --sync --name "^Mister Zelko's Grottix Welcome panel\$" | head -n1)
[ -n "$dialog" ] || fail "the options dialog did not appear"
find "$work/home" "$work/data" -name Grottix.ini | grep -q . && fail "settings written before confirming"
# 311 x 567 pixels, centred on the 1280 x 1024 screen.
geometry=$(xdotool getwindowgeometry --shell "$dialog" | tr '\n' ' ')
case "$geometry" in
*"X=484 Y=228 WIDTH=311 HEIGHT=567"*) ;;
*) fail "the dialog is not 311 x 567 in the middle of the screen: $geometry" ;;
esac

xdotool windowfocus "$dialog" 2>/dev/null
sleep 0.5
xdotool key --clearmodifiers Return

settings=""
for _ in $(seq 100); do
    settings=$(find "$work/home" "$work/data" -name Grottix.ini | head -n1)
    [ -n "$settings" ] && break
    sleep 0.1
done
[ -n "$settings" ] || fail "Enter did not confirm: no settings file"
expected=$'[Prefs]\nScreen=1\nPlayers=0\nRules=0\nJoystick=0\nLevelNumber=0\nTrainerMode=0\nBoulderSpeed=0\nWorldSpeed=0'
[ "$(cat "$settings")" = "$expected" ] || fail "unexpected settings file: $(cat "$settings")"

game=$(timeout 20 xdotool search --sync --name '^Grottix$' | head -n1)
[ -n "$game" ] || fail "the game's window did not follow the dialog"
xdotool search --name "^Mister Zelko's Grottix Welcome panel\$" >/dev/null && fail "the dialog stayed open"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended"
end_process "$game_pid" 10
game_pid=""
echo "dialog $dialog confirmed, settings in $settings, game window $game"

[ -n "$closer" ] || exit 0
rm -rf "$work/home" "$work/data"
mkdir -p "$work/home" "$work/data"
HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$program" >"$work/closed.log" 2>&1 &
game_pid=$!
dialog=$(timeout 20 xdotool search --sync --name "^Mister Zelko's Grottix Welcome panel\$" | head -n1)
[ -n "$dialog" ] || fail "the options dialog did not appear a second time"
"$closer" "$dialog" || fail "could not ask the dialog to close"
status=""
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; status=$?; break; }
    sleep 0.1
done
game_pid=""
[ "$status" = 0 ] || fail "closing the dialog did not end the program with status 0 (status '$status'): $(head -c 2000 "$work/closed.log")"
find "$work/home" "$work/data" -name Grottix.ini | grep -q . && fail "closing the dialog wrote the settings"
xdotool search --name '^Grottix$' >/dev/null && fail "a game window appeared after closing"
echo "closing the dialog ended the program with status 0, nothing written"
