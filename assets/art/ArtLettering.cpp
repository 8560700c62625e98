// The status-bar digits, the two captions of the level intro and the notice
// shown while the game waits.
#include "ArtCanvas.h"
#include "ArtLettering.h"
#include "ArtPalette.h"
#include "Font5x7.h"
#include "GlyphSprites.h"

namespace {

// Ink tones from top to bottom of a 14-pixel-high letter, and the shadow.
struct InkTones {
    uint8_t top, middle, bottom, shadow;
};
constexpr InkTones WhiteInk = {WHITE, GREY_214, GREY_198, GREY_82};
constexpr InkTones YellowInk = {YELLOW, YELLOW_SHADE1, YELLOW_SHADE2, YELLOW_SHADE3};

// Ink mask: 1 where a letter is. Shading by pixel row, then a shadow one
// pixel down and right wherever the paper shows.
void Shade(Canvas& c, const std::vector<uint8_t>& mask, const InkTones& t)
{
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            size_t at = static_cast<size_t>(y * c.width + x);
            if (mask[at]) {
                int row = y % 16;
                Plot(c, x, y, row < 6 ? t.top : row < 10 ? t.middle : t.bottom);
            } else if (x > 0 && y > 0 && mask[at - 1 - static_cast<size_t>(c.width)]) {
                Plot(c, x, y, t.shadow);
            }
        }
}

template <size_t R>
void MaskSprite(std::vector<uint8_t>& mask, int width, int x0, int y0, const char* const (&rows)[R], int sx, int sy)
{
    for (size_t j = 0; j < R; ++j)
        for (int i = 0; rows[j][i] != '\0'; ++i) {
            if (rows[j][i] != '#' && rows[j][i] != '.') ArtFault("glyph character is neither # nor .", rows[j]);
            if (rows[j][i] != '#') continue;
            for (int v = 0; v < sy; ++v)
                for (int u = 0; u < sx; ++u)
                    mask[static_cast<size_t>((y0 + static_cast<int>(j) * sy + v) * width + x0 + i * sx + u)] = 1;
        }
}

std::vector<uint8_t> Digits(const InkTones& t)
{
    std::vector<uint8_t> out;
    for (int d = 0; d < 10; ++d) {
        Canvas c = MakeCanvas(28, 14);
        std::vector<uint8_t> mask(28 * 14, 0);
        MaskSprite(mask, 28, 1, 0, DigitSprites[d], 2, 2);
        Shade(c, mask, t);
        out.insert(out.end(), c.pixels.begin(), c.pixels.end());
    }
    return out;
}

}  // namespace

std::vector<uint8_t> PaintWhiteDigits() { return Digits(WhiteInk); }
std::vector<uint8_t> PaintYellowDigits() { return Digits(YellowInk); }

// A caption: its text sprite at full size, shaded in the white ink.
template <size_t R>
Canvas PaintCaption(int width, int height, const char* const (&sprite)[R])
{
    Canvas c = MakeCanvas(width, height);
    std::vector<uint8_t> mask(static_cast<size_t>(width) * height, 0);
    MaskSprite(mask, width, 0, 0, sprite, 1, 1);
    Shade(c, mask, WhiteInk);
    return c;
}

Canvas PaintLevelCaption() { return PaintCaption(64, 16, LevelCaptionSprite); }
Canvas PaintTutorCaption() { return PaintCaption(152, 14, TutorCaptionSprite); }

// PAUSED in the letters of the font, each dot 2 x 2 pixels and shaded like the
// captions, on a black plate with a grey rim.
Canvas PaintPausedNotice()
{
    constexpr int W = 120, H = 40, SCALE = 2;
    const char* const text = "PAUSED";
    Canvas caption = MakeCanvas(72, 16);
    std::vector<uint8_t> mask(72 * 16, 0);
    int x = 0;
    for (const char* p = text; *p; ++p, x += 6 * SCALE) {
        const FontGlyph* glyph = FindGlyph(*p);
        if (!glyph) ArtFault("no glyph for the paused notice", text);
        MaskSprite(mask, 72, x, 0, glyph->rows, SCALE, SCALE);
    }
    Shade(caption, mask, WhiteInk);

    Canvas c = MakeCanvas(W, H, INK_BLACK);
    for (int i = 0; i < W; ++i) {
        Plot(c, i, 0, Grey(10));
        Plot(c, i, H - 1, Grey(6));
    }
    for (int j = 0; j < H; ++j) {
        Plot(c, 0, j, Grey(10));
        Plot(c, W - 1, j, Grey(6));
    }
    const int left = (W - (6 * 6 * SCALE - SCALE)) / 2, top = (H - 7 * SCALE) / 2;
    for (int j = 0; j < caption.height; ++j)
        for (int i = 0; i < caption.width; ++i)
            if (PixelAt(caption, i, j) != 0) Plot(c, left + i, top + j, PixelAt(caption, i, j));
    return c;
}
