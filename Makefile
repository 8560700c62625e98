# `make play` builds the game and starts it; `make test` runs every test.
# `make` alone lists every target.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
WINDOWS_BUILD := build-windows
WEB_BUILD := build-web
SERVE_PORT ?= 8000
SETUP := bash scripts/setup.sh

.DEFAULT_GOAL := help
.PHONY: help play test build build-asan windows windows-tests web web-tests serve bench bench-windows soak fuzz format-check \
        package package-check package-test windows-package clean setup-play setup-test setup-package

help:
	@echo 'make play             install what the game needs (Debian 12), build it and start it'
	@echo 'make test             install what the tests need as well, then build and run every test:'
	@echo '                      build/ (g++), build-asan/ (clang, ASan+UBSan), build-windows/ (mingw-w64, Wine),'
	@echo '                      build-web/ (emscripten: node and headless Chromium)'
	@echo 'make build            build/ with its tests and benchmarks, not run'
	@echo 'make build-asan       build-asan/ with its tests, not run'
	@echo 'make windows          build-windows/grottix.exe, the Windows program'
	@echo 'make web              build-web/, the page: index.html, grottix.js, grottix.wasm'
	@echo 'make serve            the page on http://127.0.0.1:$(SERVE_PORT)/ until Ctrl+C (SERVE_PORT=n)'
	@echo 'make bench            every benchmark beside its floor from the same run'
	@echo 'make bench-windows    the Win32 layer'"'"'s present benchmark under Wine'
	@echo 'make bench-web        the browser layer'"'"'s present benchmark in headless Chromium, the page'"'"'s size and start'
	@echo 'make soak             an hour of simulated play per cave, rule set and player count, then make fuzz'
	@echo 'make fuzz             the three libFuzzer targets (build-fuzz/, clang)'
	@echo 'make format-check     the lines this branch changes against main, formatted as .clang-format says'
	@echo 'make package          build/grottix_<version>_<arch>.deb'
	@echo 'make package-check    lintian, AppStream, desktop entry and manual page checks of the .deb'
	@echo 'make package-test     the .deb installed and played on a fresh Debian 12 root (as root)'
	@echo 'make windows-package  the Windows installer and zip, and the installer'"'"'s test under Wine'
	@echo 'make clean            remove the build folders'
	@echo 'JOBS=n sets the parallel jobs (default: every core).'

# The packages of each use, from scripts/debian-packages.txt.
setup-play:
	@$(SETUP) play
setup-test:
	@$(SETUP) play test
setup-package:
	@$(SETUP) play package

# A build folder configured once; the tests and benchmarks only where asked
# for (BUILD_TESTING). $(call with-tests,FOLDER) turns them on in a folder
# configured without them.
with-tests = grep -q '^BUILD_TESTING:BOOL=ON' $(1)/CMakeCache.txt || cmake -S . -B $(1) -DBUILD_TESTING=ON

$(BUILD)/CMakeCache.txt: | setup-play
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitized build is compiled with clang, the normal one with g++: what
# either compiler warns about stops the build. A sanitized build folder made
# with another compiler is configured afresh.
ASAN_CONFIGURE := cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Asan -DCMAKE_C_COMPILER=clang \
                  -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=ON
$(ASAN_BUILD)/CMakeCache.txt: | setup-test
	$(ASAN_CONFIGURE)

# The Windows build: cross-compiled with mingw-w64, its tests run under Wine.
$(WINDOWS_BUILD)/CMakeCache.txt: | setup-test
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release

# The WebAssembly build: the page in build-web/, its test programs run under
# node, the page itself in headless Chromium.
$(WEB_BUILD)/CMakeCache.txt: | setup-test
	cmake -S . -B $(WEB_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release

play: setup-play $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target grottix
	./$(BUILD)/grottix

build: setup-test $(BUILD)/CMakeCache.txt
	@$(call with-tests,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup-test $(ASAN_BUILD)/CMakeCache.txt
	@grep -q '^CMAKE_CXX_COMPILER:.*clang' $(ASAN_BUILD)/CMakeCache.txt || $(ASAN_CONFIGURE) --fresh
	@$(call with-tests,$(ASAN_BUILD))
	cmake --build $(ASAN_BUILD) -j $(JOBS)

windows: setup-test $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows-tests: setup-test $(WINDOWS_BUILD)/CMakeCache.txt
	@$(call with-tests,$(WINDOWS_BUILD))
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

web: setup-test $(WEB_BUILD)/CMakeCache.txt
	cmake --build $(WEB_BUILD) -j $(JOBS)

web-tests: setup-test $(WEB_BUILD)/CMakeCache.txt
	@$(call with-tests,$(WEB_BUILD))
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The page on http://127.0.0.1:$(SERVE_PORT)/ until Ctrl+C.
serve: web
	python3 -m http.server $(SERVE_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

# A test that fails is run once more before it counts as failed: the tests that
# drive real windows under Xvfb and Wine share the machine with everything else
# and have, rarely, been starved. Both tries show in the output. A folder
# without tests is a failure, not an empty pass.
CTEST := ctest --output-on-failure --no-tests=error -j $(JOBS) --repeat until-pass:2

test: build build-asan windows-tests web-tests
	cd $(BUILD) && $(CTEST)
	cd $(ASAN_BUILD) && $(CTEST)
	cd $(WINDOWS_BUILD) && $(CTEST)
	cd $(WEB_BUILD) && $(CTEST)

# Every benchmark, each figure as a ratio against its floor from the same run.
bench: build
	python3 scripts/bench-report.py $(BUILD)

# The browser layer's present benchmark, in headless Chromium, with the page's
# size and its time from navigation to the first frame.
bench-web: web-tests
	cmake --build $(WEB_BUILD) --target bench_web

# The Win32 layer's present benchmark, under Wine on a virtual 1280 x 1024 screen.
bench-windows: windows-tests
	cmake --build $(WINDOWS_BUILD) --target bench_windows

# The long variant of the tests: an hour of simulated play per cave, rule set and
# player count, sanitized; then the fuzzers for a fixed number of inputs.
soak: build-asan fuzz
	cd $(ASAN_BUILD) && GROTTIX_SOAK_MINUTES=60 ctest --output-on-failure -j $(JOBS) -R '^EveryCave/Soak'

# The libFuzzer targets (cave world, settings file, run file): CMake targets of a build of
# their own (build-fuzz: clang, GROTTIX_FUZZ, ASan+UBSan), each run for a fixed
# number of inputs: make fuzz [FUZZ_WORLD_RUNS=n] [FUZZ_SETTINGS_RUNS=n] [FUZZ_RUNS_RUNS=n]
FUZZ_WORLD_RUNS ?= 50000
FUZZ_SETTINGS_RUNS ?= 100000
FUZZ_RUNS_RUNS ?= 100000
fuzz: setup-test
	bash scripts/fuzz.sh world $(FUZZ_WORLD_RUNS)
	bash scripts/fuzz.sh settings $(FUZZ_SETTINGS_RUNS)
	bash scripts/fuzz.sh runs $(FUZZ_RUNS_RUNS)

format-check: setup-test
	bash scripts/check-format.sh

# The .deb (build/grottix_<version>_<arch>.deb). package-check runs lintian,
# appstreamcli, desktop-file-validate and the manual page checks on it (fast);
# package-test does the same, then installs it on a fresh Debian 12 root and
# plays it to the play screen under Xvfb (slow, as root: not in `make test`).
package: setup-play $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	rm -f $(BUILD)/grottix_*.deb
	cd $(BUILD) && cpack

package-check: setup-package package
	bash tests/package/package-check.sh $(BUILD)/grottix_*.deb

package-test: package-check
	bash tests/package/deb-clean-root.sh $(BUILD)/grottix_*.deb

# The Windows downloads from build-windows/grottix.exe: grottix-<version>-win64.zip
# and the installer grottix-<version>-win64-setup.exe, both in build-windows/,
# then the installer's test under Wine and Xvfb (install, start, uninstall).
windows-package: setup-test setup-package windows
	bash packaging/windows/make-package.sh $(WINDOWS_BUILD)/grottix.exe $(WINDOWS_BUILD)
	bash tests/package/windows-installer.sh $(WINDOWS_BUILD)/grottix-*-win64-setup.exe $(WINDOWS_BUILD)/grottix-*-win64.zip

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD) build-fuzz build-fuzz.configure.log
