# The WebAssembly build (cmake/emscripten.cmake): no SDL, no Dear ImGui, no
# pkg-config. GoogleTest is built from Debian's sources and the picture
# generator runs on the build machine (cmake/CrossBuild.cmake). The game code
# is the same; platform/web is its platform and frontend/web its options form.
include(${CMAKE_CURRENT_LIST_DIR}/CrossBuild.cmake)

# 128-bit vector instructions, which every browser that runs WebAssembly today
# has: the compiler uses them in the drawing, and the code written with SSE2's
# intrinsics (the frame comparison) gets them through emscripten's own SSE2.
add_compile_options(-msimd128 -msse2)

# The test programs: node with the machine's own file system (the recorded
# runs, the golden frames and the temporary folders are real files), memory
# that grows, and the exit status handed back to CTest.
set(GROTTIX_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
