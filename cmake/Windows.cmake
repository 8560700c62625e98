# The Windows build (cross-compiled with cmake/mingw-w64.cmake): no SDL, no
# Dear ImGui, no pkg-config. GoogleTest is built from Debian's sources and the
# picture generator runs on the build machine (cmake/CrossBuild.cmake); the
# test programs run under Wine.

enable_language(RC)
include(${CMAKE_CURRENT_LIST_DIR}/CrossBuild.cmake)

# Test programs run under Wine, in a prefix of this build folder made on first
# use (tests/win32/wine-run.sh). A missing Wine is an error, not a skip.
if(GROTTIX_TESTS)
  find_program(GROTTIX_WINE NAMES wine REQUIRED)
  set(GROTTIX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/win32/wine-run.sh ${GROTTIX_WINE_PREFIX})
endif()
