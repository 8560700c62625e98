// Tests with a known outcome, each registered the way every test program is,
// for tests/harness/verdicts.sh to run through CTest: a test's own words
// never decide whether it counts as passed, failed or skipped.
#include <gtest/gtest.h>

#include <iostream>

TEST(HarnessProbe, PrintsTheSkipTokenThenFails)
{
    std::cout << "[  SKIPPED ] a part of this test could not be set up\n";
    ADD_FAILURE() << "a failure after the skip token";
}

TEST(HarnessProbe, PrintsTheSkipTokenAndPasses)
{
    std::cout << "[  SKIPPED ] a part of this test could not be set up\n";
}

TEST(HarnessProbe, SkipsItself)
{
    GTEST_SKIP() << "nothing to run here";
}

TEST(HarnessProbe, FailsAfterAPartSkipped)
{
    ADD_FAILURE() << "a failure first";
    GTEST_SKIP() << "then a skip";
}
