# Lists a GoogleTest program's tests for CTest after each build of it, in
# place of CMake's own GoogleTestAddTests.cmake (grottix_discover_tests in
# tests/CMakeLists.txt points gtest_discover_tests here). It runs CMake's
# script, then takes out the one rule that script gives every test:
# SKIP_REGULAR_EXPRESSION "\[  SKIPPED \]", under which a test whose output
# holds those words counts as skipped even when it failed. A test is skipped
# only when its program says so by its exit status (SKIP_RETURN_CODE).
include(${CMAKE_ROOT}/Modules/GoogleTestAddTests.cmake)

set(skip_rule [===[ SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==]]===])
file(READ "${CTEST_FILE}" tests)
string(FIND "${tests}" "${skip_rule}" at)
if(at EQUAL -1 AND tests MATCHES "add_test")
  message(FATAL_ERROR "${CTEST_FILE}: CMake's test discovery no longer writes the skip rule this script "
                      "takes out (cmake/GoogleTestDiscovery.cmake): look at what it writes now")
endif()
string(REPLACE "${skip_rule}" "" tests "${tests}")
file(WRITE "${CTEST_FILE}" "${tests}")
