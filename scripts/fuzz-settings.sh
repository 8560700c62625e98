#!/bin/bash
# Builds the settings file's libFuzzer target with clang and runs it for a
# fixed number of inputs: scripts/fuzz-settings.sh [runs] [extra libFuzzer options...]
# Not part of the CMake build, which uses g++. SimpleIni is compiled in from
# its header (SI_IMPLEMENTATION), so its parser is instrumented too.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-100000}
shift || true
OUT=build-fuzz
CXX=${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14)}
mkdir -p "$OUT/corpus-settings"
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
    -DSI_IMPLEMENTATION $(pkg-config --cflags simpleini) \
    tests/fuzz/SettingsFuzz.cpp frontend/Settings.cpp \
    -o "$OUT/settings-fuzz"
"$OUT/settings-fuzz" -runs="$RUNS" -max_len=8192 -seed=1 -artifact_prefix="$OUT/" "$@" "$OUT/corpus-settings" tests/fuzz/settings-seeds
