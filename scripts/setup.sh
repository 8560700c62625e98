#!/usr/bin/env bash
# Installs the Debian packages of the groups named that are missing:
#   scripts/setup.sh GROUP...    (groups of scripts/debian-packages.txt)
#   scripts/setup.sh --list GROUP...   prints their packages, installs nothing
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
list=0
if [ "${1:-}" = --list ]; then list=1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [--list] GROUP... (groups: $(sed -n 's/^\[\(.*\)\]$/\1/p' "$here/debian-packages.txt" | xargs))" >&2; exit 2; }
wanted=()
for group in "$@"; do
  packages=$(awk -v group="[$group]" '
    /^\[.*\]$/ { inside = ($0 == group); found = found || inside; next }
    inside { sub(/#.*/, ""); for (i = 1; i <= NF; i++) print $i }
    END { if (!found) exit 1 }' "$here/debian-packages.txt") ||
    { echo "$0: no group [$group] in scripts/debian-packages.txt" >&2; exit 2; }
  [ -z "$packages" ] || mapfile -t -O ${#wanted[@]} wanted <<<"$packages"
done
if [ $list = 1 ]; then printf '%s\n' "${wanted[@]}"; exit 0; fi
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The test group also brings the page tests' npm packages, exactly as
# package-lock.json pins them (puppeteer-core drives the system's Chromium and
# downloads no browser). npm's download cache and logs stay in the clone
# (build-npm/), not in the user's home, and it asks for no newer npm.
for group in "$@"; do
  [ "$group" = test ] || continue
  top="$here/.."
  if ! cmp -s "$top/package-lock.json" "$top/node_modules/.installed-from-lock" 2>/dev/null; then
    echo "Installing the npm packages of package-lock.json"
    (cd "$top" && npm ci --no-audit --no-fund --loglevel=error --update-notifier=false \
      --cache "$top/build-npm/cache" --logs-dir "$top/build-npm/logs")
    cp "$top/package-lock.json" "$top/node_modules/.installed-from-lock"
  fi
done
