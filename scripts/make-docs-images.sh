#!/usr/bin/env bash
# Regenerates every picture in docs/: the art sheet, the eight caves and the
# first play frame of level 1 at 640 x 480 and 1280 x 1024.
#   scripts/make-docs-images.sh            (uses ./build, configuring it if needed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j4 --target grottix_picture_sheet
tool="$build/tools/grottix_picture_sheet"
docs="$root/docs"
mkdir -p "$docs"

"$tool" sheet "$docs/sheet.png"
for n in 1 2 3 4 5 6 7 8; do
  "$tool" cave "$n" "$docs/cave-$n.png"
done
"$tool" frame 640 480 "$docs/frame-640x480.png"
"$tool" frame 1280 1024 "$docs/frame-1280x1024.png"

# The pictures have at most 187 colours: store them with a palette, which
# keeps every pixel and makes the files a fraction of the size.
if command -v convert > /dev/null; then
  for f in "$docs"/sheet.png "$docs"/cave-*.png "$docs"/frame-*.png; do
    convert "$f" -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "PNG8:$f.tmp" && mv "$f.tmp" "$f"
  done
fi
ls -l "$docs"/*.png
