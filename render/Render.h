// Drawing into the 8-bit frame: the cave view and status bar, the title
// screen and the level intro, and the animation counters.
#pragma once
#include <cstdint>

// Puts the animation counters, their timers and the title's caption timer back
// to their program-start values.
void ResetRender();

// Animation counters, 0..3.
extern uint8_t fireflyFrame;
extern uint8_t butterflyFrame;
extern uint8_t amoebaFrame;
extern uint8_t sieveWallFrame;
extern uint8_t diamondFrame;

void AnimationTick();         // every 100 ms: firefly, butterfly, amoeba, sieve wall
void DiamondAnimationTick();  // every 50 ms: diamond

// The deadline of one animation tick, armed on the tick's first call and then
// moved on by its period, so a late loop catches up one period per call.
struct TickTimer {
    int32_t deadline;  // GameClock value
    uint8_t armed;     // 0 until the first call
};
extern TickTimer animationTickTimer;
extern TickTimer diamondTickTimer;

// Cave view and status bar.

// The 32 x 32 picture of the map cell (mapColumn, mapRow) as the cave view draws
// it now, chosen by its code and the animation counters; nullptr for a cell
// left black (space, the start markers). Cells outside the map read as steel.
const uint8_t* PictureForCell(int mapColumn, int mapRow);
void DrawPlayFrame();
void DrawScore();
void DrawTime();
void DrawDiamondsNeeded();
void DrawDiamondValue();
void DrawDiamondsCollected();

// One glyph of a status-bar field: digit `digit` of `font` (WhiteDigits or
// YellowDigits) with its top-left pixel at (x, y).
struct GlyphPlacement {
    const uint8_t* font;
    uint8_t digit;
    int16_t x;
    int16_t y;
};
constexpr int FIELD_GLYPHS_MAX = 6;
// The glyphs each field draws for the current PlayState and screen width, in
// drawing order; each answers how many it wrote into `glyphs`.
int ScoreGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX]);
int TimeGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX]);
int DiamondsNeededGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX]);
int DiamondValueGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX]);
int DiamondsCollectedGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX]);

void BlitTile(int screenColumn, int screenRow, const uint8_t* picture);  // nothing on row 0 or above
void BlitDigit(const uint8_t* glyph, int x, int y);
void BlitIcon(int x, int y);

// Title screen, level intro and the paused notice.
extern int32_t captionDeadline;
extern uint8_t captionShown;
extern uint8_t captionDeadlineArmed;  // 0 until the first DrawLevelIntro
void ResetCaptionTimer();              // ResetRender's part for the caption
void DrawTitlePicture();
void DrawLevelIntro();
// The level intro as it shows now, held still: no tremble, the caption's timer
// left alone, no random number drawn.
void DrawLevelIntroStill();
// "PAUSED" on a small plate in the middle of the frame, over what is drawn.
void DrawPausedNotice();
void DrawLevelNumber(int dx, int dy);
void BlitTutorCaption(int x, int y);
