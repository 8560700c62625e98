#!/usr/bin/env bash
# The Win32 layer's present benchmark under Wine on a 1280 x 1024 virtual screen:
# bench_present_under_wine.sh BENCH_EXE WINE_PREFIX
here="$(cd "$(dirname "$0")" && pwd)"
GROTTIX_XVFB_SIZE=1280x1024x24 exec "$here/wine-x-run.sh" "$2" "$1"
