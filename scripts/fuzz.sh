#!/bin/bash
# Builds one libFuzzer target (in build-fuzz: clang, GROTTIX_FUZZ, ASan+UBSan)
# and runs it for a fixed number of inputs:
# scripts/fuzz.sh world|settings|runs [runs] [extra libFuzzer options...]
#   world     the cave world (grottix_world_fuzz), 50 000 inputs unless told
#   settings  the settings file's reader and writer (grottix_settings_fuzz), 100 000
#   runs      the recorded-run reader (grottix_run_file_fuzz), 100 000, from the
#             recorded runs and a few broken ones
# Each keeps its corpus, and what it finds, in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    world) target=grottix_world_fuzz runs=50000 seeds= ;;
    settings) target=grottix_settings_fuzz runs=100000 seeds=tests/fuzz/settings-seeds ;;
    runs) target=grottix_run_file_fuzz runs=100000 seeds=tests/runs/fuzz-seeds ;;
    *) echo "usage: scripts/fuzz.sh world|settings|runs [runs] [extra libFuzzer options...]" >&2; exit 2 ;;
esac
OUT=build-fuzz
corpus=$OUT/corpus-$1
shift
RUNS=${1:-$runs}
shift || true

# build-fuzz configured with clang and the fuzz targets on (once), then the one target built.
FUZZ_CXX=${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14)}
FUZZ_CC=$(dirname "$FUZZ_CXX")/$(basename "$FUZZ_CXX" | sed 's/clang++/clang/')
if [ ! -f "$OUT/CMakeCache.txt" ]; then
    cmake -S . -B "$OUT" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$FUZZ_CXX" \
        -DCMAKE_C_COMPILER="$FUZZ_CC" -DGROTTIX_FUZZ=ON >"$OUT.configure.log" 2>&1 ||
        { cat "$OUT.configure.log"; exit 1; }
else
    # Configured before: again, so that a fuzz target added since is known.
    cmake -S . -B "$OUT" >"$OUT.configure.log" 2>&1 || { cat "$OUT.configure.log"; exit 1; }
fi
# The art generator runs during the build; its leaks at exit are not the fuzzers' business.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$OUT" -j "${JOBS:-$(nproc)}" --target "$target"

mkdir -p "$corpus"
"$OUT/tests/$target" -runs="$RUNS" -max_len=8192 -seed=1 -artifact_prefix="$OUT/" "$@" "$corpus" $seeds
