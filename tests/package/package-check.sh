#!/usr/bin/env bash
# Checks the .deb against Debian's and the desktops' rules, without installing it:
#   package-check.sh build/grottix_VERSION_ARCH.deb
#       lintian (no error, no warning; info tags are listed), then the files
#       checks below on the package's contents
#   package-check.sh --installed ROOT
#       the files checks alone, on a system where the package is installed
#       (deb-clean-root.sh runs them on its fresh root)
# Files checks: the program in /usr/games and nowhere else, the desktop entry
# (desktop-file-validate), the AppStream metainfo (appstreamcli validate
# --explain, and validate-tree for the entry and icons it points at), the
# icons at 64, 128 and 256 pixels and the scalable one, the manual page
# rendered by man, groff and mandoc without a warning, and the changelog and
# copyright files. The AppStream checks run with --no-net: the screenshots and
# the home page sit on the maker's placeholder address, which does not resolve.
set -euo pipefail

fail() { echo "package-check: FAIL: $*" >&2; exit 1; }
say() { echo "package-check: $*"; }

for tool in desktop-file-validate appstreamcli mandoc groff man identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (make setup installs it)"
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = "--installed" ]; then
    root="${2:?usage: package-check.sh --installed ROOT}"
    [ -d "$root/usr" ] || fail "$root holds no /usr"
else
    deb="${1:-}"
    [ -n "$deb" ] && [ -f "$deb" ] || { echo "usage: $0 PATH/grottix_VERSION_ARCH.deb | --installed ROOT" >&2; exit 2; }
    command -v lintian >/dev/null || fail "lintian is missing (make setup installs it)"
    say "lintian $(basename "$deb")"
    # Every tag, info ones too, is printed; errors and warnings fail.
    set +e
    lintian --info --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1
    status=$?
    set -e
    grep -v 'running with root privileges' "$work/lintian.txt" || true
    [ "$status" -eq 0 ] || fail "lintian reports errors or warnings, or could not run (above)"
    root="$work/root"
    dpkg-deb -x "$deb" "$root"
fi

# The program where Debian keeps games.
[ -x "$root/usr/games/grottix" ] || fail "/usr/games/grottix is not installed"
[ ! -e "$root/usr/bin/grottix" ] || fail "the program is in /usr/bin as well as /usr/games"

# Desktop entry and AppStream data under one id.
# (An installed system may hold other packages' data: ours is named by grottix.example.org.)
metainfo=("$root"/usr/share/metainfo/*grottix*.metainfo.xml)
[ "${#metainfo[@]}" -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "not exactly one grottix metainfo file in /usr/share/metainfo"
id="$(basename "${metainfo[0]}" .metainfo.xml)"
entry="$root/usr/share/applications/$id.desktop"
[ -f "$entry" ] || fail "no desktop entry $id.desktop beside the metainfo $id.metainfo.xml"
grep -q "<id>$id</id>" "${metainfo[0]}" || fail "the metainfo's <id> is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" ||
    fail "the metainfo does not launch $id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --explain --no-net --pedantic "${metainfo[0]}" || fail "appstreamcli rejects the metainfo"

# The categories of the entry are those of the metainfo.
entry_categories="$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' | sed '/^$/d' | sort | tr '\n' ' ')"
meta_categories="$(sed -n 's:.*<category>\(.*\)</category>.*:\1:p' "${metainfo[0]}" | sort | tr '\n' ' ')"
[ "$entry_categories" = "$meta_categories" ] ||
    fail "categories differ: desktop entry '$entry_categories', metainfo '$meta_categories'"

# Its program and icons.
exec_line="$(sed -n 's/^Exec=//p' "$entry" | head -1)"
[ -x "$root/usr/games/${exec_line%% *}" ] || fail "the entry starts '$exec_line', which is not in /usr/games"
icon="$(sed -n 's/^Icon=//p' "$entry" | head -1)"
for size in 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || fail "no ${size} px icon $icon.png"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not $size x $size"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"

# The metainfo, entry and icons together, as a software centre's collector reads them.
tree="$work/tree/usr/share"
mkdir -p "$tree/metainfo" "$tree/applications"
cp "${metainfo[0]}" "$tree/metainfo/"
cp "$entry" "$tree/applications/"
(cd "$root/usr/share" && cp --parents icons/hicolor/*/apps/"$icon".* "$tree/")
appstreamcli validate-tree --explain --no-net "$work/tree" || fail "appstreamcli rejects the metainfo, entry and icons together"
say "desktop entry, metainfo and icons valid, id $id"

# The manual page, rendered without a warning by each of man, groff and mandoc.
page="$root/usr/share/man/man6/grottix.6.gz"
[ -f "$page" ] || fail "no manual page grottix.6.gz"
zcat "$page" >"$work/grottix.6"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/grottix.6" >"$work/man.txt" 2>"$work/man.err" ||
    fail "man -l could not render the page"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man -l warns about the page"; }
grep -q 'EXIT STATUS' "$work/man.txt" || fail "the rendered page has no EXIT STATUS"
groff -man -ww -z "$work/grottix.6" 2>"$work/groff.err" || fail "groff could not read the page"
[ ! -s "$work/groff.err" ] || { cat "$work/groff.err" >&2; fail "groff -ww warns about the page"; }
mandoc -T lint -W warning "$work/grottix.6" || fail "mandoc -T lint warns about the page"
say "manual page renders without warnings"

doc="$root/usr/share/doc/grottix"
for f in copyright changelog.gz README.md; do [ -f "$doc/$f" ] || fail "/usr/share/doc/grottix/$f is missing"; done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
    fail "the copyright file is not machine-readable"
say "PASS"
