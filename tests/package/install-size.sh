#!/usr/bin/env bash
# What installing package groups of scripts/debian-packages.txt costs on a
# fresh, minimal Debian 12 root, as scripts/setup.sh installs them there
# (apt-get install --no-install-recommends), answered "no" at the question:
#
#   install-size.sh GROUP...        e.g. install-size.sh play
#
# Prints apt's own summary: how many packages, how much to download, how much
# disk. Needs root (debootstrap, chroot) and Debian's archive. The minimal root
# is debootstrapped once into $GROTTIX_ROOT_CACHE/base (the one
# deb-clean-root.sh keeps, default /var/cache/grottix-package-test) and never
# changed: each run works in a copy of it, removed afterwards.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
[ $# -gt 0 ] || { echo "usage: $0 GROUP... (groups of scripts/debian-packages.txt)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "$0: debootstrap is missing (scripts/setup.sh package)" >&2; exit 2; }
mapfile -t packages < <(bash "$repo/scripts/setup.sh" --list "$@")

cache="${GROTTIX_ROOT_CACHE:-/var/cache/grottix-package-test}"
mirror="${GROTTIX_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security="${GROTTIX_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}"
suite=bookworm
base="$cache/base"
mkdir -p "$cache"
if [ ! -f "$base/.grottix-base-complete" ]; then
  echo "install-size: debootstrapping a minimal Debian 12 into $base (once; a few minutes)" >&2
  rm -rf "$base.tmp"
  debootstrap --variant=minbase "$suite" "$base.tmp" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { echo "install-size: debootstrap failed (see $cache/debootstrap.log)" >&2; exit 1; }
  rm -rf "$base"
  mv "$base.tmp" "$base"
  touch "$base/.grottix-base-complete"
fi

root="$(mktemp -d "$cache/size.XXXXXX")"
trap 'umount "$root/proc" 2>/dev/null || true; rm -rf "$root"' EXIT
cp -a "$base/." "$root/"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq
# "--assume-no" answers the question, so apt stops there with status 1.
in_root apt-get install --no-install-recommends --assume-no "${packages[@]}" 2>&1 |
  grep -E 'newly installed|^Need to get|^After this operation' || true
