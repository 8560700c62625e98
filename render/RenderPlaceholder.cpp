// Placeholder until the drawing lands.
#include "render/Render.h"

uint8_t fireflyFrame;
uint8_t butterflyFrame;
uint8_t amoebaFrame;
uint8_t sieveWallFrame;
uint8_t diamondFrame;
int32_t captionDeadline;
uint8_t captionShown;

// Neither tick advances a counter, so the frames above keep their static start value of 0.
void AnimationTick() {}
void DiamondAnimationTick() {}
void DrawPlayFrame() {}
void DrawScore() {}
void DrawTime() {}
void DrawDiamondsNeeded() {}
void DrawDiamondValue() {}
void DrawDiamondsCollected() {}
// The picture pointer and position go unread, so the frame keeps the pixels it had.
void BlitTile(int, int, const uint8_t*) {}
void BlitDigit(const uint8_t*, int, int) {}
void BlitIcon(int, int) {}
void DrawTitlePicture() {}
void DrawLevelIntro() {}
void DrawLevelNumber(int, int) {}
void BlitTutorCaption(int, int) {}
