# Building for WebAssembly with Debian's emscripten package:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# The page goes to build-web/ (index.html, grottix.js, grottix.wasm); the test
# programs run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's JavaScript tools need Debian's node modules (acorn and the
# like), which the machine's node does not look for by itself; the linker
# runs them, so it gets the path on every call.
set(GROTTIX_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${GROTTIX_NODE_PATH})
set(ENV{EMSDK_PYTHON} /usr/bin/python3)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${GROTTIX_NODE_PATH} EMSDK_PYTHON=/usr/bin/python3)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_C_LINKER_LAUNCHER})

# The test programs run under node. Node 20's own fetch cannot load a .wasm
# file from disk, and it refuses the threads flag emscripten's default adds.
find_program(GROTTIX_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GROTTIX_NODE};--no-experimental-fetch CACHE STRING
    "How the test programs are run" FORCE)
