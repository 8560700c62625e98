// The main of every GoogleTest program. Its exit status is the verdict CTest
// reads: 0 when every test passed, 1 when one failed, and SKIPPED_STATUS when
// every test it ran skipped itself (GTEST_SKIP). CTest counts a test as
// skipped by that status alone, never by the words in its output
// (tests/CMakeLists.txt, grottix_discover_tests).
#include <gtest/gtest.h>

namespace {
constexpr int SKIPPED_STATUS = 77;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (RUN_ALL_TESTS() != 0) return 1;
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    const bool allSkipped = run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count();
    return allSkipped ? SKIPPED_STATUS : 0;
}
