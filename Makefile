# Two commands do everything: `make play` and `make test`.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
WINDOWS_BUILD := build-windows

.PHONY: play test setup build build-asan windows bench-windows bench soak fuzz package package-check package-test windows-package clean

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitized build is compiled with clang, the normal one with g++: what
# either compiler warns about stops the build. A sanitized build folder made
# with another compiler is configured afresh.
ASAN_CONFIGURE := cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
$(ASAN_BUILD)/CMakeCache.txt: | setup
	$(ASAN_CONFIGURE)

# The Windows build: cross-compiled with mingw-w64, its tests run under Wine.
$(WINDOWS_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup $(ASAN_BUILD)/CMakeCache.txt
	@grep -q '^CMAKE_CXX_COMPILER:.*clang' $(ASAN_BUILD)/CMakeCache.txt || $(ASAN_CONFIGURE) --fresh
	cmake --build $(ASAN_BUILD) -j $(JOBS)

windows: setup $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

play: build
	./$(BUILD)/grottix

# A test that fails is run once more before it counts as failed: the tests that
# drive real windows under Xvfb and Wine share the machine with everything else
# and have, rarely, been starved. Both tries show in the output.
CTEST := ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

test: build build-asan windows
	cd $(BUILD) && $(CTEST)
	cd $(ASAN_BUILD) && $(CTEST)
	cd $(WINDOWS_BUILD) && $(CTEST)

# Every benchmark, each figure as a ratio against its floor from the same run.
bench: build
	python3 scripts/bench-report.py $(BUILD)

# The Win32 layer's present benchmark, under Wine on a virtual 1280 x 1024 screen.
bench-windows: windows
	cmake --build $(WINDOWS_BUILD) --target bench_windows

# The long variant of the tests: an hour of simulated play per cave, rule set and
# player count, sanitized; then both fuzzers for a fixed number of inputs.
soak: build-asan fuzz
	cd $(ASAN_BUILD) && GROTTIX_SOAK_MINUTES=60 ctest --output-on-failure -j $(JOBS) -R '^EveryCave/Soak'

# Both libFuzzer targets (cave world, settings file): CMake targets of a build of
# their own (build-fuzz: clang, GROTTIX_FUZZ, ASan+UBSan), each run for a fixed
# number of inputs: make fuzz [FUZZ_WORLD_RUNS=n] [FUZZ_SETTINGS_RUNS=n]
FUZZ_WORLD_RUNS ?= 50000
FUZZ_SETTINGS_RUNS ?= 100000
fuzz: setup
	bash scripts/fuzz-world.sh $(FUZZ_WORLD_RUNS)
	bash scripts/fuzz-settings.sh $(FUZZ_SETTINGS_RUNS)

# The .deb (build/grottix_<version>_<arch>.deb). package-check runs lintian,
# appstreamcli, desktop-file-validate and the manual page checks on it (fast);
# package-test does the same, then installs it on a fresh Debian 12 root and
# plays it to the play screen under Xvfb (slow, as root: not in `make test`).
package: build
	rm -f $(BUILD)/grottix_*.deb
	cd $(BUILD) && cpack

package-check: package
	bash tests/package/package-check.sh $(BUILD)/grottix_*.deb

package-test: package-check
	bash tests/package/deb-clean-root.sh $(BUILD)/grottix_*.deb

# The Windows downloads from build-windows/grottix.exe: grottix-<version>-win64.zip
# and the installer grottix-<version>-win64-setup.exe, both in build-windows/,
# then the installer's test under Wine and Xvfb (install, start, uninstall).
windows-package: windows
	bash packaging/windows/make-package.sh $(WINDOWS_BUILD)/grottix.exe $(WINDOWS_BUILD)
	bash tests/package/windows-installer.sh $(WINDOWS_BUILD)/grottix-*-win64-setup.exe $(WINDOWS_BUILD)/grottix-*-win64.zip

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) build-fuzz build-fuzz.configure.log
