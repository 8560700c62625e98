#!/bin/bash
# The real program's options dialog on small, middling and high-density
# screens under Xvfb: it is whole and centred on each, at 192 dpi (the X
# resource Xft.dpi, as desktops set it for 200 %) its text is twice the size,
# and Enter still confirms it; on 1920 x 1080 the game's 800 x 600 picture
# follows at its whole factor. Screenshots go to the artefact folder.
# Usage: DialogOnScreensTest.sh path/to/grottix ARTEFACT_FOLDER. Exits 77 (skipped) without the tools.
set -u
program=$1
artefacts=$2
for tool in Xvfb xdotool xrdb import convert; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$artefacts"

source "$(dirname "$0")/../platform/xvfb_session.sh"  # end_session
work=$(mktemp -d /tmp/grottix-screens-XXXXXX)
xvfb_pid=""
game_pid=""
stop_session() {
    end_session "$game_pid" "$xvfb_pid"
    game_pid=""
    xvfb_pid=""
}
# Each call to an outside tool is bounded, and each step says when it happened (seconds
# since the test began), so a slow or stuck step shows in the log.
x() { timeout 15 "$@"; }
step() { echo "[$SECONDS s] $screen: $*"; }
trap 'stop_session; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($screen): $*"; failures=$((failures + 1)); }

# Dialog units to pixels at a scale, as the dialog rounds them.
across() { awk -v u="$1" -v s="$2" 'BEGIN { printf "%d", int(u * 6 / 4 * s + 0.5) }'; }
down() { awk -v u="$1" -v s="$2" 'BEGIN { printf "%d", int(u * 13 / 8 * s + 0.5) }'; }

# One screen: WIDTH HEIGHT DPI (empty: no Xft.dpi resource).
check_screen() {
    local sw=$1 sh=$2 dpi=$3
    screen="${sw}x${sh}${dpi:+ at $dpi dpi}"
    local name="dialog-${sw}x${sh}${dpi:+-${dpi}dpi}"
    # -noreset: the resources must outlive xrdb's connection.
    rm -f "$work/display"
    exec 3>"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${sw}x${sh}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { fail "Xvfb did not start"; stop_session; return; }
    export DISPLAY=":$(head -n1 "$work/display")"
    [ -n "$dpi" ] && printf 'Xft.dpi: %s\n' "$dpi" | x xrdb -nocpp -merge

    local home="$work/home-$name"
    mkdir -p "$home/data"
    HOME="$home" XDG_DATA_HOME="$home/data" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 "$program" \
        >"$work/$name.log" 2>&1 &
    game_pid=$!
    local dialog=""
    for _ in $(seq 200); do
        dialog=$(x xdotool search --name "^Mister Zelko's Grottix Welcome panel\$" 2>/dev/null | head -n1)
        [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || { fail "the options dialog did not appear: $(head -c 1000 "$work/$name.log")"; stop_session; return; }
    step "the dialog shown"
    # Drawn once the face is grey and two looks a moment apart agree.
    local face="" previous=""
    for _ in $(seq 50); do
        x import -window "$dialog" "$work/$name.png" 2>/dev/null &&
            face=$(x convert "$work/$name.png" -format '%[pixel:p{3,3}]' info: 2>/dev/null)
        case "$face" in
        *212,208,200*)
            [ -n "$previous" ] && cmp -s "$previous" "$work/$name.png" && break
            previous="$work/$name-before.png"
            cp "$work/$name.png" "$previous"
            ;;
        esac
        sleep 0.2
    done
    cp "$work/$name.png" "$artefacts/$name.png" 2>/dev/null
    x import -window root "$artefacts/$name-screen.png" 2>/dev/null

    local X Y WIDTH HEIGHT
    eval "$(x xdotool getwindowgeometry --shell "$dialog" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    echo "$screen: dialog $WIDTH x $HEIGHT at $X,$Y"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$sw" ] && [ $((Y + HEIGHT)) -le "$sh" ] ||
        fail "the dialog ($WIDTH x $HEIGHT at $X,$Y) is not whole on the screen"
    [ "$X" = $(((sw - WIDTH) / 2)) ] && [ "$Y" = $(((sh - HEIGHT) / 2)) ] ||
        fail "the dialog ($WIDTH x $HEIGHT at $X,$Y) is not centred"
    case "$face" in *212,208,200*) ;; *) fail "the dialog was never drawn (corner $face)" ;; esac

    # The banner's text: its ink, from the top of its tallest letter to the
    # foot of its lowest, at the dialog's scale.
    local scale bx by bw bh ink
    scale=$(awk -v w="$WIDTH" 'BEGIN { print w / 310.5 }')
    bx=$(across 14 "$scale") by=$(down 17 "$scale") bw=$(across 179 "$scale") bh=$(down 9 "$scale")
    ink=$(x convert "$work/$name.png" -crop "${bw}x$((bh + 4))+${bx}+${by}" +repage -colorspace Gray \
        -threshold 40% -negate -format '%@' info: 2>/dev/null)
    local rows=${ink#*x}
    rows=${rows%%+*}
    echo "$screen: banner text $rows pixels tall (ink box $ink)"
    if [ -n "$dpi" ] && [ "$dpi" -ge 192 ]; then
        [ "$rows" -ge 12 ] 2>/dev/null || fail "the banner's text is $rows pixels tall at $dpi dpi"
        [ "$WIDTH" -ge 600 ] || fail "the dialog is $WIDTH pixels wide at $dpi dpi"
    else
        [ "$rows" -ge 6 ] 2>/dev/null || fail "the banner's text is $rows pixels tall"
    fi

    x xdotool windowfocus "$dialog" 2>/dev/null
    sleep 0.5
    step "Enter pressed"
    x xdotool key --clearmodifiers Return
    local settings=""
    for _ in $(seq 100); do
        settings=$(find "$home" -name Grottix.ini | head -n1)
        [ -n "$settings" ] && break
        sleep 0.1
    done
    [ -n "$settings" ] || fail "Enter did not confirm: no settings file"
    # Searched again and again: a search dies of the dialog's window going away under it.
    local game=""
    for _ in $(seq 200); do
        game=$(x xdotool search --name '^Grottix$' 2>/dev/null | head -n1)
        [ -n "$game" ] && break
        sleep 0.1
    done
    if [ -n "$game" ]; then step "the game's window shown"; else fail "the game's window did not follow"; fi
    [ "$sw" = 1920 ] && check_game_picture
    stop_session
    step "done"
}

# The first run's 800 x 600 on a 1920 x 1080 screen, drawn on the CPU here
# (no graphics processor under Xvfb): once, nearest pixel, in the middle,
# black around it.
check_game_picture() {
    local box=""
    for _ in $(seq 30); do
        sleep 0.5
        x import -window root "$work/game.png" 2>/dev/null || continue
        box=$(x convert "$work/game.png" -colorspace Gray -threshold 1% -format '%@' info: 2>/dev/null)
        case "$box" in 0x0*|"") continue ;; esac
        [ "${box%%x*}" -gt 400 ] && break
    done
    cp "$work/game.png" "$artefacts/game-800x600-on-1920x1080-cpu.png" 2>/dev/null
    echo "$screen: the game's picture covers $box"
    local w=${box%%x*} rest=${box#*x}
    local h=${rest%%+*} x=${rest#*+}
    local y=${x#*+}
    x=${x%%+*}
    [ "$x" -ge 560 ] && [ "$y" -ge 240 ] && [ $((x + w)) -le 1360 ] && [ $((y + h)) -le 840 ] && [ "$w" -gt 400 ] ||
        fail "the 800 x 600 picture is not once its size in the middle: $box"
}

check_screen 640 480 ""
check_screen 1366 768 ""
check_screen 3840 2160 192
check_screen 1920 1080 ""

[ $failures = 0 ] && echo "dialog on every screen: all well" || echo "dialog on screens: $failures failure(s)"
[ $failures = 0 ]
