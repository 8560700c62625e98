#!/usr/bin/env bash
# Regenerates every picture in docs/. The art sheet, the eight caves and the
# first play frame of level 1 at 640 x 480 and 1280 x 1024 are painted by
# grottix_picture_sheet; the five screenshots are taken by the tests that look
# at the real program, run here once more with ctest -R (they need the test
# packages: scripts/setup.sh play test):
#   dialog.png                      Dialog.SavesAScreenshot (SDL's offscreen driver)
#   dialog-3840x2160-192dpi.png     RealProgram.DialogOnEveryScreen (Xvfb, Xft.dpi 192)
#   game-800x600-on-1920x1080.png   SdlDisplay.At800x600On1920x1080EveryPixelIsAnEqualBlockBeforeOneSmoothPass
#   screenshot-play.png             platform_real_window (the game under Xvfb, after a few steps; where
#                                   there is no graphics processor, at the whole factor with its border)
#   windows.png                     Win32Game.DirectDraw1280x1024 in build-windows (Wine and Xvfb),
#                                   only when that build is there (make windows, or make test)
#   scripts/make-docs-images.sh     (uses ./build, configuring it with the tests if needed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
windows="${WINDOWS_BUILD_DIR:-$root/build-windows}"
if ! grep -q '^BUILD_TESTING:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
fi
cmake --build "$build" -j4
tool="$build/tools/grottix_picture_sheet"
docs="$root/docs"
mkdir -p "$docs"

"$tool" sheet "$docs/sheet.png"
for n in 1 2 3 4 5 6 7 8; do
  "$tool" cave "$n" "$docs/cave-$n.png"
done
"$tool" frame 640 480 "$docs/frame-640x480.png"
"$tool" frame 1280 1024 "$docs/frame-1280x1024.png"

# The screenshots, from the tests' own folders.
(cd "$build" && ctest --output-on-failure -R \
  '^(Dialog\.SavesAScreenshot|RealProgram\.DialogOnEveryScreen|SdlDisplay\.At800x600On1920x1080.*|platform_real_window)$')
cp "$build/tests/frontend/dialog.png" "$docs/dialog.png"
cp "$build/tests/frontend/artefacts/dialog-3840x2160-192dpi-screen.png" "$docs/dialog-3840x2160-192dpi.png"
convert "$build/tests/platform/game-800x600-on-1920x1080.bmp" "$docs/game-800x600-on-1920x1080.png"
cp "$build/tests/platform/artefacts/screenshot-play.png" "$docs/screenshot-play.png"
if [ -f "$windows/CMakeCache.txt" ]; then
  cmake --build "$windows" -j4
  (cd "$windows" && ctest --output-on-failure -R '^Win32Game\.DirectDraw1280x1024$')
  cp "$windows/tests/win32/artefacts/play-4.png" "$docs/windows.png"
else
  echo "no $windows: docs/windows.png kept as it is (make windows builds it)"
fi

# A picture of at most 256 colours (the painted ones have 187, the game's
# screenshots its palette's) is stored with a palette, which keeps every
# pixel and makes the file a fraction of the size.
if command -v convert > /dev/null; then
  for f in "$docs"/*.png; do
    [ "$(identify -format '%k' "$f")" -le 256 ] || continue
    convert "$f" -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "PNG8:$f.tmp" && mv "$f.tmp" "$f"
  done
fi
ls -l "$docs"/*.png
