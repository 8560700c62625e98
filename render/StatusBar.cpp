// The status bar in the top cell row: needed count and icon, diamond value and
// collected count left of the middle, time and score right of it. Glyphs are
// 28 pixels wide but placed 24 to 27 apart, each covering the right edge of the
// one drawn before it.
#include <cstdint>

#include "assets/Assets.h"
#include "render/Render.h"
#include "shell/GameState.h"

static inline int Middle() { return GameSettings.screenWidth / 2; }

static inline void Place(GlyphPlacement& glyph, const uint8_t* font, uint32_t digit, int x, int y)
{
    glyph.font = font;
    glyph.digit = static_cast<uint8_t>(digit % 10);
    glyph.x = static_cast<int16_t>(x);
    glyph.y = static_cast<int16_t>(y);
}

// A three-glyph count: below 0 shows 000, above 999 shows 999.
static int ThreeDigits(GlyphPlacement glyphs[], const uint8_t* font, int32_t value, const int x[3])
{
    const uint32_t shown = value < 0 ? 0u : value > 999 ? 999u : static_cast<uint32_t>(value);
    Place(glyphs[0], font, shown / 100, x[0], 0);
    Place(glyphs[1], font, shown / 10, x[1], 0);
    Place(glyphs[2], font, shown, x[2], 0);
    return 3;
}

// Six positions: the four low digits first, then the ten-thousands and the
// hundred-thousands (0 up to 9999, so such scores show as 00xxxx). Scores
// beyond 999 999 show their six low digits.
int ScoreGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX])
{
    const int m = Middle();
    const uint32_t score = PlayState.score % 1000000u;
    Place(glyphs[0], WhiteDigits, score / 1000, m + 212, 1);
    Place(glyphs[1], WhiteDigits, score / 100, m + 239, 1);
    Place(glyphs[2], WhiteDigits, score / 10, m + 263, 1);
    Place(glyphs[3], WhiteDigits, score, m + 288, 1);
    Place(glyphs[4], WhiteDigits, score / 10000, m + 187, 1);
    Place(glyphs[5], WhiteDigits, score / 100000, m + 162, 1);
    return 6;
}

int TimeGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX])
{
    const int m = Middle();
    const int x[3] = {m + 47, m + 71, m + 96};
    return ThreeDigits(glyphs, WhiteDigits, PlayState.timeLeft, x);
}

int DiamondsNeededGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX])
{
    const int m = Middle();
    const int x[3] = {m - 318, m - 294, m - 269};
    return ThreeDigits(glyphs, YellowDigits, PlayState.diamondsNeeded, x);
}

// Two digits up to 99; from 100 a third glyph at M - 146, 27 pixels on, which
// ends at M - 119, clear of the collected field's thousands at M - 110.
int DiamondValueGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX])
{
    const int m = Middle();
    const uint32_t value = PlayState.diamondValue;
    if (value < 100) {
        Place(glyphs[0], WhiteDigits, value / 10, m - 200, 0);
        Place(glyphs[1], WhiteDigits, value, m - 173, 0);
        return 2;
    }
    Place(glyphs[0], WhiteDigits, value / 100, m - 200, 0);
    Place(glyphs[1], WhiteDigits, value / 10, m - 173, 0);
    Place(glyphs[2], WhiteDigits, value, m - 146, 0);
    return 3;
}

// Three digits up to 999; from 1000 the thousands first at M - 110. Counts
// above 9999 show 9999, a negative count 000.
int DiamondsCollectedGlyphs(GlyphPlacement glyphs[FIELD_GLYPHS_MAX])
{
    const int m = Middle();
    const int32_t count = PlayState.diamondsCollected;
    const uint32_t shown = count < 0 ? 0u : count > 9999 ? 9999u : static_cast<uint32_t>(count);
    int n = 0;
    if (shown >= 1000) Place(glyphs[n++], YellowDigits, shown / 1000, m - 110, 0);
    Place(glyphs[n++], YellowDigits, shown / 100, m - 83, 0);
    Place(glyphs[n++], YellowDigits, shown / 10, m - 59, 0);
    Place(glyphs[n++], YellowDigits, shown, m - 34, 0);
    return n;
}

static void DrawGlyphs(int (*layout)(GlyphPlacement*))
{
    GlyphPlacement glyphs[FIELD_GLYPHS_MAX];
    const int count = layout(glyphs);
    for (int i = 0; i < count; ++i)
        BlitDigit(glyphs[i].font + DIGIT_BYTES * glyphs[i].digit, glyphs[i].x, glyphs[i].y);
}

void DrawScore() { DrawGlyphs(ScoreGlyphs); }

// A negative time left is shown as 000 and put back to 0.
void DrawTime()
{
    if (PlayState.timeLeft < 0) PlayState.timeLeft = 0;
    DrawGlyphs(TimeGlyphs);
}

void DrawDiamondsNeeded()
{
    DrawGlyphs(DiamondsNeededGlyphs);
    BlitIcon(Middle() - 237, 0);
}

void DrawDiamondValue() { DrawGlyphs(DiamondValueGlyphs); }

void DrawDiamondsCollected() { DrawGlyphs(DiamondsCollectedGlyphs); }
