// The status bar: the digits each field shows, where its glyphs go, and that
// every glyph stays in the top cell row of the frame without covering another field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "tests/render/FrameHelpers.h"

namespace {

// Signature shared by the functions that lay out one field: they fill the caller's array and
// return how many glyphs they placed. One common type lets the tests go through the fields in a
// table or a loop.
typedef int (*FieldLayout)(GlyphPlacement*);

// The layouts read PlayState and place glyphs relative to the middle of the screen, so the values
// and the mode must be set before the call. Only the first count entries belong to the field, and
// count must not exceed FIELD_GLYPHS_MAX.
std::vector<GlyphPlacement> Glyphs(FieldLayout layout)
{
    GlyphPlacement glyphs[FIELD_GLYPHS_MAX];
    const int count = layout(glyphs);
    return std::vector<GlyphPlacement>(glyphs, glyphs + count);
}

// The digits as a reader sees them, left to right.
std::string Shown(std::vector<GlyphPlacement> glyphs)
{
    // Drawing order is not reading order: a score of 123456 is laid out as 3, 4, 5, 6, 2, 1. The
    // vector comes in by value, so sorting it by x leaves the caller's order alone.
    std::sort(glyphs.begin(), glyphs.end(), [](const GlyphPlacement& a, const GlyphPlacement& b) { return a.x < b.x; });
    std::string text;
    for (const GlyphPlacement& g : glyphs) text += static_cast<char>('0' + g.digit);
    return text;
}

TEST(StatusBar, FieldsShowTrueNumbers)
{
    struct Case {
        const char* field;
        int32_t value;
        const char* shown;
    };
    // The edges of each field. The score keeps its last six digits, so 1234567 shows 234567, while
    // the time and the needed count are shown within 0 to 999. The diamond value has two digits up
    // to 99 and three from 100; the collected count grows from three digits to four at 1000 and
    // stops at 9999.
    const Case cases[] = {
        {"score", 0, "000000"},
        {"score", 1234, "001234"},
        {"score", 9999, "009999"},
        {"score", 10000, "010000"},
        {"score", 123456, "123456"},
        {"score", 999999, "999999"},
        {"score", 1234567, "234567"},
        {"time", -1, "000"},
        {"time", 7, "007"},
        {"time", 240, "240"},
        {"time", 999, "999"},
        {"time", 1000, "999"},
        {"needed", -3, "000"},
        {"needed", 210, "210"},
        {"needed", 4000, "999"},
        {"value", 0, "00"},
        {"value", 5, "05"},
        {"value", 99, "99"},
        {"value", 100, "100"},
        {"value", 200, "200"},
        {"collected", 0, "000"},
        {"collected", 7, "007"},
        {"collected", 999, "999"},
        {"collected", 1000, "1000"},
        {"collected", 9999, "9999"},
        {"collected", 20000, "9999"},
    };
    for (const Case& c : cases) {
        ResetForDrawing(0);
        std::string field = c.field;
        FieldLayout layout = nullptr;
        const uint8_t* font = WhiteDigits;
        // The comma joins both assignments into the one statement the if governs; with a semicolon
        // between them, the layout would be set in every case.
        if (field == "score") PlayState.score = static_cast<uint32_t>(c.value), layout = ScoreGlyphs;
        if (field == "time") PlayState.timeLeft = c.value, layout = TimeGlyphs;
        if (field == "needed") PlayState.diamondsNeeded = c.value, layout = DiamondsNeededGlyphs, font = YellowDigits;
        if (field == "value") PlayState.diamondValue = static_cast<uint8_t>(c.value), layout = DiamondValueGlyphs;
        if (field == "collected")
            PlayState.diamondsCollected = c.value, layout = DiamondsCollectedGlyphs, font = YellowDigits;
        std::vector<GlyphPlacement> glyphs = Glyphs(layout);
        EXPECT_EQ(Shown(glyphs), c.shown) << c.field << " " << c.value;
        for (const GlyphPlacement& g : glyphs) EXPECT_EQ(g.font, font) << c.field << " " << c.value;
    }
}

// The glyph positions relative to the middle column, in drawing order.
TEST(StatusBar, GlyphPositionsAndDrawingOrder)
{
    struct Case {
        const char* field;
        FieldLayout layout;
        std::vector<int> x;  // minus M
        int y;
    };
    ResetForDrawing(2);
    // Both values bring out the optional digit: 1000 gives the collected count its fourth glyph,
    // 200 gives the diamond value its third.
    PlayState.diamondsCollected = 1000;
    PlayState.diamondValue = 200;
    const Case cases[] = {
        {"score", ScoreGlyphs, {212, 239, 263, 288, 187, 162}, 1},
        {"time", TimeGlyphs, {47, 71, 96}, 0},
        {"needed", DiamondsNeededGlyphs, {-318, -294, -269}, 0},
        {"value 200", DiamondValueGlyphs, {-200, -173, -146}, 0},
        {"collected 1000", DiamondsCollectedGlyphs, {-110, -83, -59, -34}, 0},
    };
    const int m = FrameWidth() / 2;
    for (const Case& c : cases) {
        // Left unsorted, so comparing x checks the drawing order and the glyph count along with
        // the positions.
        std::vector<GlyphPlacement> glyphs = Glyphs(c.layout);
        std::vector<int> x;
        for (const GlyphPlacement& g : glyphs) {
            x.push_back(g.x - m);
            EXPECT_EQ(g.y, c.y) << c.field;
        }
        EXPECT_EQ(x, c.x) << c.field;
    }
    // With two digits the value keeps its first two places and only the one at -146 goes. The size
    // is asserted because the lines after it index both glyphs.
    PlayState.diamondValue = 99;
    std::vector<GlyphPlacement> value = Glyphs(DiamondValueGlyphs);
    ASSERT_EQ(value.size(), 2u);
    EXPECT_EQ(value[0].x - m, -200);
    EXPECT_EQ(value[1].x - m, -173);
}

// With the widest numbers each field may show, in every mode: every glyph lies
// in the frame's top cell row and no field covers another or the icon.
TEST(StatusBar, FieldsStayInsideTheFrameAndApart)
{
    for (int mode = 0; mode < SCREEN_MODE_COUNT; ++mode) {
        ResetForDrawing(mode);
        PlayState = PlayStateRecord{};
        PlayState.score = 999999;
        PlayState.timeLeft = 999;
        PlayState.diamondsNeeded = 999;
        PlayState.diamondValue = 255;
        PlayState.diamondsCollected = 9999;
        struct Span {
            int left, right;  // pixel columns [left, right)
        };
        std::vector<Span> spans;
        for (FieldLayout layout :
             {DiamondsNeededGlyphs, DiamondValueGlyphs, DiamondsCollectedGlyphs, TimeGlyphs, ScoreGlyphs}) {
            // Starts inside out, left far beyond the screen and right below 0, so the first glyph
            // sets both ends.
            Span span = {1 << 20, -1};
            for (const GlyphPlacement& g : Glyphs(layout)) {
                EXPECT_GE(g.x, 0) << "mode " << mode;
                EXPECT_LE(g.x + DIGIT_WIDTH, FrameWidth()) << "mode " << mode;
                EXPECT_GE(g.y, 0);
                EXPECT_LE(g.y + DIGIT_HEIGHT, 32);
                span.left = std::min(span.left, static_cast<int>(g.x));
                span.right = std::max(span.right, g.x + DIGIT_WIDTH);
            }
            spans.push_back(span);
        }
        const int m = FrameWidth() / 2;
        // The icon covers m - 237 up to m - 205, between the needed count, whose last digit starts
        // at m - 269, and the diamond value, which starts at m - 200.
        spans.push_back({m - 237, m - 237 + 32});  // the icon
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        // Once sorted by left edge, comparing neighbours is enough: if each span ends by the start
        // of the next, no two overlap. Touching is allowed, since right is exclusive.
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].right, spans[i].left) << "mode " << mode << ": fields overlap at x " << spans[i].left;
    }
}

// The frame itself: the status bar drawn by DrawPlayFrame equals the glyphs
// and the icon copied by hand at their places, in drawing order.
TEST(StatusBar, FrameHoldsTheGlyphsAndTheIcon)
{
    struct Glyph {
        const uint8_t* font;
        int digit, x, y;  // x minus M
    };
    struct Case {
        int mode;
        uint32_t score;
        int32_t time, needed;
        uint8_t value;
        int32_t collected;
        std::vector<Glyph> glyphs;
    };
    const uint8_t* W = WhiteDigits;
    const uint8_t* Y = YellowDigits;
    const Case cases[] = {
        {0, 9999, -1, -3, 5, 1000,
         {{W, 9, 212, 1}, {W, 9, 239, 1}, {W, 9, 263, 1}, {W, 9, 288, 1}, {W, 0, 187, 1}, {W, 0, 162, 1},
          {W, 0, 47, 0}, {W, 0, 71, 0}, {W, 0, 96, 0},
          {Y, 0, -318, 0}, {Y, 0, -294, 0}, {Y, 0, -269, 0},
          {W, 0, -200, 0}, {W, 5, -173, 0},
          {Y, 1, -110, 0}, {Y, 0, -83, 0}, {Y, 0, -59, 0}, {Y, 0, -34, 0}}},
        {4, 123456, 240, 75, 200, 7,
         {{W, 3, 212, 1}, {W, 4, 239, 1}, {W, 5, 263, 1}, {W, 6, 288, 1}, {W, 2, 187, 1}, {W, 1, 162, 1},
          {W, 2, 47, 0}, {W, 4, 71, 0}, {W, 0, 96, 0},
          {Y, 0, -318, 0}, {Y, 7, -294, 0}, {Y, 5, -269, 0},
          {W, 2, -200, 0}, {W, 0, -173, 0}, {W, 0, -146, 0},
          {Y, 0, -83, 0}, {Y, 0, -59, 0}, {Y, 7, -34, 0}}},
    };
    // Sized for a width of 1280. Rows are packed at the current width, so mode 0 uses only the
    // first 640 * 32 bytes.
    static uint8_t expected[1280 * 32];
    for (const Case& c : cases) {
        ResetForDrawing(c.mode);
        const int width = FrameWidth(), m = width / 2;
        // Pixels that neither a glyph nor the icon covers must stay UNDRAWN, so the comparison
        // also catches anything drawn between the fields.
        memset(expected, UNDRAWN, sizeof expected);
        int n = 0;
        for (const Glyph& g : c.glyphs) {
            // Whole rectangles are copied, so where two overlap the later one wins; the glyph list
            // must keep the order in which the frame draws them.
            for (int i = 0; i < DIGIT_HEIGHT; ++i)
                memcpy(expected + (g.y + i) * width + m + g.x, g.font + DIGIT_BYTES * g.digit + DIGIT_WIDTH * i,
                       DIGIT_WIDTH);
            // Six score, three time and three needed glyphs make 12. Copying the icon at this
            // point, not after the loop, keeps its place in the drawing order.
            if (++n == 12) {  // the icon follows the needed count
                for (int i = 0; i < 32; ++i) memcpy(expected + i * width + m - 237, DiamondIcon + 32 * i, 32);
            }
        }
        PlayState.score = c.score;
        PlayState.timeLeft = c.time;
        PlayState.diamondsNeeded = c.needed;
        PlayState.diamondValue = c.value;
        PlayState.diamondsCollected = c.collected;
        DrawCave({}, 0, 0, CELL_SPACE);
        DrawPlayFrame();
        EXPECT_EQ(memcmp(frameBase, expected, static_cast<size_t>(width) * 32), 0) << "mode " << c.mode;
        EXPECT_EQ(PlayState.timeLeft, c.time < 0 ? 0 : c.time);  // a negative time left is put back to 0
        EXPECT_EQ(PlayState.diamondsNeeded, c.needed);           // the needed count is left alone
    }
}

}  // namespace
