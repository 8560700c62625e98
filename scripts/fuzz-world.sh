#!/bin/bash
# Builds the cave world's libFuzzer target (grottix_world_fuzz, in build-fuzz:
# clang, GROTTIX_FUZZ, ASan+UBSan) and runs it for a fixed number of inputs:
# scripts/fuzz-world.sh [runs] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-50000}
shift || true
source scripts/fuzz-build.sh grottix_world_fuzz
mkdir -p "$OUT/corpus-world"
"$OUT/tests/grottix_world_fuzz" -runs="$RUNS" -max_len=8192 -seed=1 "$@" "$OUT/corpus-world"
