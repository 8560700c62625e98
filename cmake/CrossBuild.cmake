# What the builds for another system (Windows, WebAssembly) share: GoogleTest
# built from Debian's sources, and the picture generator compiled for and run
# on the build machine, so that the pictures are the same bytes as on Linux.

# GoogleTest from /usr/src/googletest (Debian package googletest), for the tests.
if(GROTTIX_TESTS)
  set(GROTTIX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross builds")
  if(NOT EXISTS ${GROTTIX_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${GROTTIX_GTEST_SOURCE} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)  # one thread in the browser and under node
  endif()
  add_subdirectory(${GROTTIX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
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
