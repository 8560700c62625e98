// The animation ticks: armed on the first call, due at the deadline, and
// catching up one period per call after a delay.
#include <gtest/gtest.h>

#include <vector>

#include "tests/render/FrameHelpers.h"

namespace {

TEST(Animation, TicksArmOnFirstCallAndCatchUpOnePeriodPerCall)
{
    struct Case {
        const char* tick;
        void (*call)();
        int32_t period;
        std::vector<uint8_t*> counters;
        std::vector<uint8_t*> untouched;
    };
    const Case cases[] = {
        {"AnimationTick", AnimationTick, 100, {&fireflyFrame, &butterflyFrame, &amoebaFrame, &sieveWallFrame},
         {&diamondFrame}},
        {"DiamondAnimationTick", DiamondAnimationTick, 50, {&diamondFrame},
         {&fireflyFrame, &butterflyFrame, &amoebaFrame, &sieveWallFrame}},
    };
    for (const Case& c : cases) {
        ResetForDrawing(0);
        UseFakeClock(-20);  // deadlines on both sides of 0 work alike
        struct Step {
            int32_t at;     // clock, in periods after the first call
            int32_t extra;  // ms on top
            uint8_t frame;  // every counter afterwards
        };
        const Step steps[] = {
            {0, 0, 0},   // arms: nothing moves yet
            {1, -1, 0},  // just before the deadline
            {1, 0, 1},   // at the deadline
            {1, 0, 1},   // the deadline has moved on
            {5, 10, 2},  // late: one period per call ...
            {5, 10, 3},
            {5, 10, 0},  // ... wrapping after 3
            {5, 10, 1},
            {5, 10, 1},  // caught up
        };
        for (const Step& s : steps) {
            fakeNow = -20 + s.at * c.period + s.extra;
            c.call();
            for (uint8_t* counter : c.counters)
                EXPECT_EQ(*counter, s.frame) << c.tick << " at " << fakeNow;
            for (uint8_t* counter : c.untouched) EXPECT_EQ(*counter, 0) << c.tick << " at " << fakeNow;
        }
        UseRealClock();
    }
}

}  // namespace
