#!/bin/bash
# Builds the recorded-run reader's libFuzzer target (grottix_run_file_fuzz, in
# build-fuzz: clang, GROTTIX_FUZZ, ASan+UBSan) and runs it for a fixed number of
# inputs, starting from the recorded runs and a few broken ones:
# scripts/fuzz-runs.sh [runs] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-100000}
shift || true
source scripts/fuzz-build.sh grottix_run_file_fuzz
mkdir -p "$OUT/corpus-runs"
"$OUT/tests/grottix_run_file_fuzz" -runs="$RUNS" -max_len=8192 -seed=1 -artifact_prefix="$OUT/" "$@" \
    "$OUT/corpus-runs" tests/runs/fuzz-seeds
