# The Windows build (cross-compiled with cmake/mingw-w64.cmake): no SDL, no
# Dear ImGui, no pkg-config. GoogleTest is built from Debian's sources, the
# test programs run under Wine, and the picture generator runs on the build
# machine itself so that the pictures are the same bytes as on Linux.

enable_language(RC)

# GoogleTest from /usr/src/googletest (Debian package googletest), for the tests.
if(GROTTIX_TESTS)
  set(GROTTIX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
  if(NOT EXISTS ${GROTTIX_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${GROTTIX_GTEST_SOURCE} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GROTTIX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Test programs run under Wine, in a prefix of this build folder made on first
# use (tests/win32/wine-run.sh). A missing Wine is an error, not a skip.
if(GROTTIX_TESTS)
  find_program(GROTTIX_WINE NAMES wine REQUIRED)
  set(GROTTIX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/win32/wine-run.sh ${GROTTIX_WINE_PREFIX})
endif()

# The picture generator, compiled for and run on the build machine:
# grottix_host_art_generator() sets GROTTIX_ART_GENERATOR (the program) and
# GROTTIX_ART_GENERATOR_TARGET (what the painting depends on) for assets/.
find_program(GROTTIX_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
function(grottix_host_art_generator)
  set(generator ${CMAKE_BINARY_DIR}/host/grottix_art_generator)
  list(TRANSFORM GROTTIX_ART_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  list(TRANSFORM GROTTIX_ART_FILES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE files)
  add_custom_command(
    OUTPUT ${generator}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${GROTTIX_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -Werror -I${CMAKE_SOURCE_DIR}
            ${CMAKE_SOURCE_DIR}/tools/ArtGenerator.cpp ${sources} -o ${generator}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/ArtGenerator.cpp ${files}
    COMMENT "Building the picture generator for the build machine"
    VERBATIM)
  set(GROTTIX_ART_GENERATOR ${generator} PARENT_SCOPE)
  set(GROTTIX_ART_GENERATOR_TARGET ${generator} PARENT_SCOPE)
endfunction()
