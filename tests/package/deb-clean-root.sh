#!/usr/bin/env bash
# Installs the .deb on a fresh, minimal Debian 12 root with apt (which must
# find every dependency from the package's own Depends), checks the installed
# layout (package-check.sh --installed), then starts the game from its desktop entry under Xvfb inside that
# root, confirms the options dialog with Enter, waits through the title and
# the level intro to the play screen, screenshots it and ends the game with a
# held Escape, which must give exit status 0.
#
#   deb-clean-root.sh build/grottix_VERSION_ARCH.deb
#
# Needs root (debootstrap, chroot, mounts) and Debian's archive. The minimal
# root is debootstrapped once into $GROTTIX_ROOT_CACHE/base (default
# /var/cache/grottix-package-test) and never changed; each run copies it
# afresh. Downloaded packages are kept in $GROTTIX_ROOT_CACHE/archives, so a
# rerun takes well under a minute. Artefacts (dialog.png, title.png,
# play.png, game.log, apt.log) go to $GROTTIX_PACKAGE_TEST_OUT (default
# build/package-test).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
deb="${1:-}"
[ -n "$deb" ] && [ -f "$deb" ] || { echo "usage: $0 PATH/grottix_VERSION_ARCH.deb (make package builds it)" >&2; exit 2; }
deb="$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, chroot and mounts)" >&2; exit 2; }

cache="${GROTTIX_ROOT_CACHE:-/var/cache/grottix-package-test}"
out="${GROTTIX_PACKAGE_TEST_OUT:-$repo/build/package-test}"
mirror="${GROTTIX_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security="${GROTTIX_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}"
suite=bookworm
base="$cache/base"
root="$cache/run"
archives="$cache/archives"
mkdir -p "$cache" "$archives/partial" "$out"
rm -f "$out"/*.png "$out"/*.log

say() { echo "deb-clean-root: $*"; }
fail() { echo "deb-clean-root: FAIL: $*" >&2; exit 1; }

# Mounts of the run root, undone in reverse order on every way out.
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
    done
    mounted=()
}
trap unmount_all EXIT
mount_in() {  # mount_in TARGET mount-arguments...
    local target="$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }

# The fresh root, made once.
if [ ! -f "$base/.grottix-base-complete" ]; then
    command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/setup.sh package installs it)"
    say "debootstrapping a minimal Debian 12 into $base (once; a few minutes)"
    rm -rf "$base.tmp"
    debootstrap --variant=minbase "$suite" "$base.tmp" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        fail "debootstrap failed (see $cache/debootstrap.log)"
    rm -rf "$base"
    mv "$base.tmp" "$base"
    touch "$base/.grottix-base-complete"
fi

# A copy of it for this run: nothing of an earlier run survives.
# An interrupted run may have left its mounts (/dev among them): undo them,
# deepest first, and never remove the old copy while any is left.
mounts_under_root() { awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | sort -r; }
for m in $(mounts_under_root); do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
[ -z "$(mounts_under_root)" ] || fail "could not unmount what an earlier run left under $root"
rm -rf "$root"
say "copying the fresh root"
cp -a "$base" "$root"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"  # no services start inside
chmod +x "$root/usr/sbin/policy-rc.d"
mount_in "$root/proc" -t proc proc
mount_in "$root/sys" -t sysfs sysfs
mount_in "$root/dev" --bind /dev
mount_in "$root/dev/pts" --bind /dev/pts
mount_in "$root/dev/shm" -t tmpfs tmpfs
mount_in "$root/tmp" -t tmpfs tmpfs
mount_in "$root/var/cache/apt/archives" --bind "$archives"

# The package, from a clean root: apt must resolve every dependency itself.
cp "$deb" "$root/tmp/"
debname="$(basename "$deb")"
say "installing $debname with apt"
in_root apt-get update -qq >"$out/apt.log" 2>&1 || fail "apt-get update failed (see $out/apt.log)"
in_root apt-get install -y --no-install-recommends "/tmp/$debname" >>"$out/apt.log" 2>&1 ||
    fail "the package did not install on a fresh Debian 12 (see $out/apt.log)"
in_root dpkg-query -W -f='${Status}\n' grottix | grep -q 'install ok installed' || fail "grottix is not installed"

# What a desktop needs to find and start it: the program in /usr/games, the
# desktop entry, the AppStream data, icons and manual page, checked on the
# installed files with the host's validators.
bash "$here/package-check.sh" --installed "$root" || fail "the installed files do not pass the package checks"
entry="$root$(in_root dpkg -L grottix | grep '^/usr/share/applications/.*\.desktop$' | head -1)"
exec_line="$(sed -n 's/^Exec=//p' "$entry" | head -1)"
missing="$(in_root ldd /usr/games/grottix | grep 'not found' || true)"
[ -z "$missing" ] || fail "libraries missing after install: $missing"
say "installed; desktop entry starts '$exec_line'"

# The test's own tools, after the check above so they cannot hide a missing dependency.
say "installing Xvfb, xdotool and ImageMagick inside the root"
in_root apt-get install -y --no-install-recommends xvfb xauth xdotool imagemagick procps >>"$out/apt.log" 2>&1 ||
    fail "could not install the test tools (see $out/apt.log)"

# The game, started from its desktop entry, as an ordinary user.
in_root useradd --create-home player
cp "$here/play-to-screen.sh" "$root/tmp/play-to-screen.sh"
mkdir -p "$root/tmp/artefacts"
chown -R "$(in_root id -u player):$(in_root id -g player)" "$root/tmp/artefacts"
say "playing to the play screen under Xvfb"
set +e
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/games HOME=/home/player USER=player LANG=C.UTF-8 \
    /usr/sbin/runuser -u player -- timeout 120 bash /tmp/play-to-screen.sh /tmp/artefacts "$exec_line"
status=$?
set -e
cp "$root"/tmp/artefacts/* "$out/" 2>/dev/null || true
[ "$status" -eq 0 ] || fail "the game did not run to the play screen and end cleanly (artefacts in $out)"
say "PASS: installed on a fresh Debian 12, played to the play screen, ended with status 0; screenshots in $out"
