#!/usr/bin/env bash
# Start-up time: from starting the program to the options dialog's first
# drawn frame, under a fresh Xvfb, measured from outside the program by
# first-frame.c (compiled here against Xlib).
#   startup-time.sh [PROGRAM] [RUNS]      defaults: build/grottix, 11
# Two series: "warm" runs with one HOME kept across runs (settings file and
# Mesa's shader cache present, after one untimed run), "first start" runs each
# with an empty HOME. Prints every run, then the median, the fastest and the
# slowest of each series, and the machine. A figure to report, not a test:
# it never fails on a slow machine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
program="${1:-$repo/build/grottix}"
runs="${2:-11}"
case "$program" in */*) program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")" ;; esac
command -v "$program" >/dev/null || { echo "startup-time: no program $program (make build first)" >&2; exit 2; }

CAPTION="Mister Zelko's Grottix Welcome panel"
work="$(mktemp -d)"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cc -std=c11 -O2 -Wall -Wextra -Werror "$here/first-frame.c" -o "$work/first-frame" -lX11

# A black root, so that a window not yet drawn reads back black.
# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 7 -br -screen 0 800x600x24 -nolisten tcp 7>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "startup-time: Xvfb did not start (see $work/xvfb.log)" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# series NAME fresh-home(0/1): prints the drawn times, one a line, to NAME.txt
series() {
    local name="$1" fresh="$2" home="$work/home-kept" i line
    mkdir -p "$home"
    [ "$fresh" -eq 0 ] && HOME="$home" "$work/first-frame" "$CAPTION" 10000 "$program" >/dev/null
    : >"$work/$name.txt"
    for ((i = 1; i <= runs; i++)); do
        if [ "$fresh" -eq 1 ]; then home="$work/home-$i"; mkdir -p "$home"; fi
        line="$(HOME="$home" "$work/first-frame" "$CAPTION" 10000 "$program")"
        echo "$name run $i: window viewable ${line% *} ms, first frame drawn ${line#* } ms"
        echo "${line#* } ${line% *}" >>"$work/$name.txt"
        sleep 0.2
    done
}
summary() {
    local name="$1"
    local viewable
    viewable="$(cut -d' ' -f2 "$work/$name.txt" | sort -n | awk '{ v[NR] = $1 }
        END { printf "%.0f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }')"
    cut -d' ' -f1 "$work/$name.txt" | sort -n | awk -v name="$name" -v viewable="$viewable" '{ v[NR] = $1 }
        END { printf "%s: first frame median %.0f ms, fastest %.0f ms, slowest %.0f ms over %d runs (window viewable: median %s ms)\n",
              name, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR], NR, viewable }'
}

series warm 0
series "first start" 1
echo
summary warm
summary "first start"
echo "machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "program: $program"
