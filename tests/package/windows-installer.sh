#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh 64-bit Wine prefix and a fresh Xvfb:
#   windows-installer.sh PATH/grottix-VERSION-win64-setup.exe [PATH/grottix-VERSION-win64.zip]
# 1. runs the installer silently (/S): the program's files land in Program
#    Files\Grottix, the Start-menu shortcut and the "Apps & features" entry
#    (DisplayName, DisplayVersion, DisplayIcon, EstimatedSize, Publisher,
#    UninstallString) are there;
# 2. starts the shortcut's target (read from the .lnk itself) and waits for
#    the options dialog, screenshots it (dialog.png) and closes it, which
#    must end the program with status 0;
# 3. puts a settings file where the game keeps it, runs the uninstaller
#    silently and checks that no program file, shortcut or registry entry is
#    left, and that the settings file still is.
# With the zip given, also checks that it holds the program, README.txt and
# LICENSE.txt. Artefacts go to $GROTTIX_WINDOWS_TEST_OUT (default
# build-windows/package-test). Needs wine (64-bit), Xvfb, xdotool, ImageMagick, python3.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
setup="${1:-}"
zip="${2:-}"
[ -n "$setup" ] && [ -f "$setup" ] || { echo "usage: $0 PATH/grottix-VERSION-win64-setup.exe [ZIP]" >&2; exit 2; }
setup="$(cd "$(dirname "$setup")" && pwd)/$(basename "$setup")"
out="${GROTTIX_WINDOWS_TEST_OUT:-$repo/build-windows/package-test}"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log

say() { echo "windows-installer: $*"; }
fail() { echo "windows-installer: FAIL: $*" >&2; exit 1; }
for tool in wine wineserver Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (make setup installs it)"
done

DIALOG_CAPTION="Mister Zelko's Grottix Welcome panel"
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Grottix'

if [ -n "$zip" ]; then
    listing="$(unzip -Z1 "$zip")"
    for f in grottix.exe README.txt LICENSE.txt; do
        grep -q "^grottix-[0-9.]*-win64/$f\$" <<<"$listing" || fail "the zip holds no $f"
    done
    say "the zip holds grottix.exe, README.txt and LICENSE.txt"
fi

work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$work/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start (see xvfb.log)"
export DISPLAY=":$(head -1 "$work/display")"

# A fresh 64-bit prefix; no menu entries written into this machine's desktop,
# no Mono or Gecko download prompts.
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export TMPDIR="$work/tmp"  # the wineserver's folder too goes with the work folder
mkdir -p "$TMPDIR"
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
say "making a fresh Wine prefix"
wineboot --init >"$out/wineboot.log" 2>&1 || fail "wineboot failed (see wineboot.log)"
wineserver -w
drive_c="$WINEPREFIX/drive_c"
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
reg_value() {  # reg_value NAME: the data of one value of the uninstall key, or nothing
    wine reg query "$UNINSTALL_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}

# 1. The silent install.
say "installing silently"
cp "$setup" "$work/setup.exe"
wine "$work/setup.exe" /S >"$out/install.log" 2>&1 || fail "the installer ended with status $? (see install.log)"
wineserver -w
install_dir="$(unix_path 'C:\Program Files\Grottix')"
for f in grottix.exe README.txt LICENSE.txt uninstall.exe; do
    [ -f "$install_dir/$f" ] || fail "Program Files\\Grottix\\$f is not installed"
done
[ ! -e "$(unix_path 'C:\Program Files (x86)')/Grottix" ] || fail "installed into Program Files (x86), not the 64-bit folder"
if command -v x86_64-w64-mingw32-objdump >/dev/null; then
    ! x86_64-w64-mingw32-objdump -h "$install_dir/grottix.exe" | grep -q '\.debug' ||
        fail "the installed grottix.exe carries debug sections"
fi

[ "$(reg_value DisplayName)" = "Grottix" ] || fail "no DisplayName Grottix in the uninstall entry"
version="$(basename "$setup" | sed -n 's/^grottix-\([0-9.]*\)-win64-setup\.exe$/\1/p')"
[ "$(reg_value DisplayVersion)" = "$version" ] || fail "DisplayVersion is '$(reg_value DisplayVersion)', not $version"
[ -n "$(reg_value Publisher)" ] || fail "no Publisher in the uninstall entry"
icon="$(reg_value DisplayIcon)"
[ -f "$(unix_path "${icon%,*}")" ] || fail "DisplayIcon '$icon' is not an installed file"
uninstall="$(reg_value UninstallString)"
uninstall="${uninstall//\"/}"
[ "$(unix_path "$uninstall")" = "$install_dir/uninstall.exe" ] || fail "UninstallString '$uninstall' is not the uninstaller"
size="$(reg_value EstimatedSize)"
[ -n "$size" ] && [ $((size)) -gt 0 ] || fail "no EstimatedSize in the uninstall entry"
installed_kib=$(( $(du -sk "$install_dir" | cut -f1) ))
[ $((size)) -ge $((installed_kib / 2)) ] && [ $((size)) -le $((installed_kib * 2)) ] ||
    fail "EstimatedSize $((size)) KiB is far from the $installed_kib KiB installed"
say "installed into Program Files\\Grottix; Apps & features entry: Grottix $version, $((size)) KiB"

# 2. The shortcut's target, started as the Start menu would.
shortcut="$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')/Grottix.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut Grottix.lnk"
read_link() {  # prints the target, then the icon file, one a line
    python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
if data[:4] != b"\x4c\x00\x00\x00":
    sys.exit("not a shell link")
flags = struct.unpack_from("<I", data, 20)[0]
pos = 76
if flags & 0x01:  # a target id list: skipped
    pos += 2 + struct.unpack_from("<H", data, pos)[0]
target = ""
if flags & 0x02:  # link info: the local base path
    info = data[pos:]
    size, header, info_flags, _, base = struct.unpack_from("<IIIII", info, 0)
    if info_flags & 1:
        if header >= 0x24:
            unicode_base = struct.unpack_from("<I", info, 28)[0]
            end = info.index(b"\x00\x00", unicode_base)
            end += (end - unicode_base) % 2
            target = info[unicode_base:end].decode("utf-16-le")
        else:
            target = info[base:info.index(b"\x00", base)].decode("latin-1")
    pos += size
strings = []
for bit in (0x04, 0x08, 0x10, 0x20, 0x40):  # name, relative path, working dir, arguments, icon
    if flags & bit:
        count = struct.unpack_from("<H", data, pos)[0]
        pos += 2
        unicode = flags & 0x80
        length = count * 2 if unicode else count
        strings.append((bit, data[pos:pos + length].decode("utf-16-le" if unicode else "latin-1")))
        pos += length
icon = dict(strings).get(0x40, "")
print(target)
print(icon)
EOF
}
mapfile -t link < <(read_link "$shortcut") || fail "the shortcut cannot be read"
target="${link[0]:-}"
link_icon="${link[1]:-}"
[ -n "$target" ] || fail "the shortcut names no target"
[ "$(unix_path "$target")" = "$install_dir/grottix.exe" ] || fail "the shortcut starts '$target', not the installed program"
[ -f "$(unix_path "$link_icon")" ] || fail "the shortcut's icon '$link_icon' is not installed"
say "the shortcut starts $target with the icon $link_icon"

(cd "$install_dir" && exec wine "$target") >"$out/game.log" 2>&1 &
game=$!
dialog="$(timeout 60 xdotool search --sync --onlyvisible --name "^${DIALOG_CAPTION}\$" | head -1)" || true
[ -n "$dialog" ] || fail "the options dialog did not appear (see game.log)"
sleep 1
import -window root "$out/dialog.png"
# Alt+F4, as a player closes it: the dialog's close, which ends the program.
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
status=""
for _ in $(seq 100); do
    if ! kill -0 "$game" 2>/dev/null; then wait "$game" && status=0 || status=$?; break; fi
    sleep 0.1
done
[ -n "$status" ] || fail "closing the options dialog did not end the program"
game=""
[ "$status" -eq 0 ] || fail "closing the options dialog ended the program with status $status"
wineserver -w
say "the options dialog appeared; closing it ended the program with status 0"

# 3. The silent uninstall, with a player's settings file in place.
settings_dir="$(unix_path 'C:\users')/$(wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')/AppData/Roaming/Grottix"
mkdir -p "$settings_dir"
printf '[Prefs]\r\nScreen=2\r\n' >"$settings_dir/Grottix.ini"
say "uninstalling silently"
wine "$install_dir/uninstall.exe" /S >"$out/uninstall.log" 2>&1 || fail "the uninstaller ended with status $? (see uninstall.log)"
# The uninstaller runs on from a copy of itself in the temporary folder: wait for it.
wineserver -w
if [ -e "$install_dir" ]; then
    find "$install_dir" >&2
    fail "the uninstaller left Program Files\\Grottix behind"
fi
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut"
[ -z "$(reg_value DisplayName)" ] || fail "the uninstaller left the Apps & features entry"
[ -f "$settings_dir/Grottix.ini" ] || fail "the uninstaller removed the player's settings file"
say "PASS: installed, started to the options dialog, uninstalled leaving only the settings file"
