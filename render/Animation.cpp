// The animation counters that pick the pictures of animated cells.
#include "render/Render.h"
#include "shell/GameClock.h"

uint8_t fireflyFrame;
uint8_t butterflyFrame;
uint8_t amoebaFrame;
uint8_t sieveWallFrame;
uint8_t diamondFrame;

TickTimer animationTickTimer;
TickTimer diamondTickTimer;

void ResetRender()
{
    fireflyFrame = butterflyFrame = amoebaFrame = sieveWallFrame = diamondFrame = 0;
    animationTickTimer = diamondTickTimer = TickTimer{};
    ResetCaptionTimer();
}

// True when the timer's period has come round: at or after the deadline, which
// then moves on by one period from its old value.
static bool TickDue(TickTimer& timer, int32_t period)
{
    const int32_t now = GameClock();
    if (!timer.armed) {
        timer.deadline = ClockPlus(now, period);
        timer.armed = 1;
    }
    if (!ClockAtOrAfter(now, timer.deadline)) return false;
    timer.deadline = ClockPlus(timer.deadline, period);
    return true;
}

static inline uint8_t NextOfFour(uint8_t frame) { return frame >= 3 ? 0 : static_cast<uint8_t>(frame + 1); }

void AnimationTick()
{
    if (!TickDue(animationTickTimer, 100)) return;
    fireflyFrame = NextOfFour(fireflyFrame);
    butterflyFrame = NextOfFour(butterflyFrame);
    amoebaFrame = NextOfFour(amoebaFrame);
    sieveWallFrame = NextOfFour(sieveWallFrame);
}

void DiamondAnimationTick()
{
    if (!TickDue(diamondTickTimer, 50)) return;
    diamondFrame = NextOfFour(diamondFrame);
}
