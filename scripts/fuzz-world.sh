#!/bin/bash
# Builds the cave world's libFuzzer target with clang and runs it for a fixed
# number of inputs: scripts/fuzz-world.sh [runs] [extra libFuzzer options...]
# Not part of the CMake build, which uses g++.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-50000}
shift || true
OUT=build-fuzz
CXX=${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14)}
mkdir -p "$OUT/corpus-world"
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
    tests/world/fuzz/WorldFuzz.cpp world/*.cpp shell/GameClock.cpp shell/GameState.cpp player/PlayerQueries.cpp \
    -o "$OUT/world-fuzz"
"$OUT/world-fuzz" -runs="$RUNS" -max_len=8192 -seed=1 "$@" "$OUT/corpus-world"
