// Drawing into the 8-bit frame: the cave view and status bar, the title
// screen and the level intro, and the animation counters.
#pragma once
#include <cstdint>

// Animation counters, 0..3.
extern uint8_t fireflyFrame;
extern uint8_t butterflyFrame;
extern uint8_t amoebaFrame;
extern uint8_t sieveWallFrame;
extern uint8_t diamondFrame;

void AnimationTick();         // every 100 ms: firefly, butterfly, amoeba, sieve wall
void DiamondAnimationTick();  // every 50 ms: diamond

// Cave view and status bar.
void DrawPlayFrame();
void DrawScore();
void DrawTime();
void DrawDiamondsNeeded();
void DrawDiamondValue();
void DrawDiamondsCollected();
void BlitTile(int screenColumn, int screenRow, const uint8_t* picture);
void BlitDigit(const uint8_t* glyph, int x, int y);
void BlitIcon(int x, int y);

// Title screen and level intro.
extern int32_t captionDeadline;
extern uint8_t captionShown;
void DrawTitlePicture();
void DrawLevelIntro();
void DrawLevelNumber(int dx, int dy);
void BlitTutorCaption(int x, int y);
