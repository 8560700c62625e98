# Sourced by the fuzz scripts: configures build-fuzz with clang and the fuzz
# targets on (once), then builds the one target named: OUT is the build folder.
OUT=build-fuzz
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
ASAN_OPTIONS=detect_leaks=0 cmake --build "$OUT" -j "${JOBS:-$(nproc)}" --target "$1"
