# Two commands do everything: `make play` and `make test`.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan

.PHONY: play test setup build build-asan bench soak fuzz package package-test clean

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Asan

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

play: build
	./$(BUILD)/grottix

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE no-asan

# Every benchmark, each figure as a ratio against its floor from the same run.
bench: build
	python3 scripts/bench-report.py $(BUILD)

# The long variant of the tests: an hour of simulated play per cave, rule set and
# player count, sanitized; then both fuzzers for a fixed number of inputs.
soak: build-asan fuzz
	cd $(ASAN_BUILD) && GROTTIX_SOAK_MINUTES=60 ctest --output-on-failure -j $(JOBS) -R '^EveryCave/Soak'

# Both libFuzzer targets (cave world, settings file), built with clang under
# ASan+UBSan, each for a fixed number of inputs: make fuzz [FUZZ_WORLD_RUNS=n] [FUZZ_SETTINGS_RUNS=n]
FUZZ_WORLD_RUNS ?= 50000
FUZZ_SETTINGS_RUNS ?= 100000
fuzz: setup
	bash scripts/fuzz-world.sh $(FUZZ_WORLD_RUNS)
	bash scripts/fuzz-settings.sh $(FUZZ_SETTINGS_RUNS)

# The .deb (build/grottix_<version>_<arch>.deb); package-test installs it on a
# fresh Debian 12 root and plays it to the play screen under Xvfb (slow: not in `make test`).
package: build
	rm -f $(BUILD)/grottix_*.deb
	cd $(BUILD) && cpack

package-test: package
	bash tests/package/deb-clean-root.sh $(BUILD)/grottix_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
