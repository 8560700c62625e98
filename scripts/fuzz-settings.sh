#!/bin/bash
# Builds the settings file's libFuzzer target (grottix_settings_fuzz, in
# build-fuzz: clang, GROTTIX_FUZZ, ASan+UBSan) and runs it for a fixed number of
# inputs: scripts/fuzz-settings.sh [runs] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-100000}
shift || true
source scripts/fuzz-build.sh grottix_settings_fuzz
mkdir -p "$OUT/corpus-settings"
"$OUT/tests/grottix_settings_fuzz" -runs="$RUNS" -max_len=8192 -seed=1 -artifact_prefix="$OUT/" "$@" \
    "$OUT/corpus-settings" tests/fuzz/settings-seeds
