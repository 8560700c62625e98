#!/usr/bin/env bash
# The Windows downloads, from a built grottix.exe:
#   make-package.sh PATH/grottix.exe OUTDIR
# writes OUTDIR/grottix-VERSION-win64.zip (grottix.exe, README.txt and
# LICENSE.txt in a folder grottix-VERSION-win64) and the installer
# OUTDIR/grottix-VERSION-win64-setup.exe (makensis, packaging/windows/grottix.nsi).
# Both ship the program stripped; its symbols stay beside the build in
# OUTDIR/grottix.exe.debug, which the shipped program names (a debug link),
# so a debugger given both finds them.
# The texts get Windows line ends; the version comes from the top
# CMakeLists.txt, the web address from frontend/OptionsModel.h.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
exe="${1:?usage: make-package.sh PATH/grottix.exe OUTDIR}"
out="${2:?usage: make-package.sh PATH/grottix.exe OUTDIR}"
fail() { echo "make-package: FAIL: $*" >&2; exit 1; }

[ -f "$exe" ] || fail "no program $exe (make windows builds it)"
command -v makensis >/dev/null || fail "makensis is missing (make setup installs nsis)"
objcopy=x86_64-w64-mingw32-objcopy
objdump=x86_64-w64-mingw32-objdump
command -v $objcopy >/dev/null && command -v $objdump >/dev/null || fail "the mingw-w64 binutils are missing"
version="$(sed -n 's/^project(Grottix VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")"
[ -n "$version" ] || fail "no version in CMakeLists.txt"
web="$(sed -n 's/.*MAKER_WEB_ADDRESS\[\] = "\([^"]*\)".*/\1/p' "$repo/frontend/OptionsModel.h")"
[ -n "$web" ] || fail "no MAKER_WEB_ADDRESS in frontend/OptionsModel.h"

name="grottix-$version-win64"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
stage="$out/package/$name"
rm -rf "$out/package"
mkdir -p "$stage"

crlf() { sed 's/\r$//; s/$/\r/'; }
# The symbols beside the build, the program without them.
$objcopy --only-keep-debug "$exe" "$out/grottix.exe.debug"
$objcopy --strip-all "$exe" "$stage/grottix.exe"
(cd "$out" && $objcopy --add-gnu-debuglink=grottix.exe.debug "$stage/grottix.exe")
! $objdump -h "$stage/grottix.exe" | grep -q '\.debug' || fail "the program to ship still carries debug sections"
sed "s|@VERSION@|$version|g; s|@WEB_ADDRESS@|$web|g" "$here/README.txt" | crlf >"$stage/README.txt"
cat "$repo/LICENSE" "$here/third-party.txt" | crlf >"$stage/LICENSE.txt"

# The zip: the same bytes for the same input (fixed times, no extra fields).
rm -f "$out/$name.zip"
python3 - "$out/$name.zip" "$out/package" "$name/grottix.exe" "$name/README.txt" "$name/LICENSE.txt" <<'EOF_PY'
import sys, zipfile
target, base, names = sys.argv[1], sys.argv[2], sys.argv[3:]
with zipfile.ZipFile(target, "w") as archive:
    for name in names:
        entry = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
        with open(f"{base}/{name}", "rb") as file:
            archive.writestr(entry, file.read(), compresslevel=9)
EOF_PY

cp "$repo/frontend/win32/grottix.ico" "$stage/grottix.ico"  # the installer's icon, the program's too
rm -f "$out/$name-setup.exe"
makensis -V2 -NOCD -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out/$name-setup.exe" -DWEB_ADDRESS="$web" \
    "$here/grottix.nsi" || fail "makensis failed"
echo "make-package: $out/$name.zip and $out/$name-setup.exe"
