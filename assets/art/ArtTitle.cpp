// The title artwork: the name in large lettering over a patterned background,
// a row of the cave's own cells, and a strip of text with the teal logo.
#include <cmath>

#include "ArtCanvas.h"
#include "ArtCells.h"
#include "ArtFigures.h"
#include "ArtPalette.h"
#include "ArtTitle.h"
#include "Font5x7.h"

namespace {

constexpr int W = 320;
constexpr int H = 208;
// One 32-pixel cell fits exactly between these two: 118 + 32 = STRIP_Y. Move one without the other
// and the cells overlap the strip or leave a gap.
constexpr int CAVE_ROW_Y = 118;
constexpr int STRIP_Y = 150;

void Background(Canvas& c)
{
    for (int y = 0; y < CAVE_ROW_Y; ++y)
        for (int x = 0; x < W; ++x) {
            // a and b are positions within the 20-pixel diagonal bands, u and v the band numbers.
            // x - y falls to -117, so 400 keeps the remainder non-negative; as a multiple of 20 it
            // leaves the pattern in place.
            int a = (x + y) % 20, b = (x - y + 400) % 20;
            int u = (x + y) / 20, v = (x - y + 400) / 20;
            uint8_t ink = ((u + v) % 2) ? Blue(2) : Blue(1);
            if (a == 0 || b == 0) ink = Blue(4);
            if (a == 0 && b == 0) ink = Teal(3);
            if ((a == 1 && b == 10) || (a == 10 && b == 1)) ink = Blue(5);
            Plot(c, x, y, ink);
        }
    // A teal frame round the top.
    for (int x = 0; x < W; ++x) {
        Plot(c, x, 0, Teal(1));
        Plot(c, x, 1, TEAL_TITLE);
        Plot(c, x, 2, Teal(1));
    }
}

// Text in Font5x7 with `scale` pixels per dot, two tones split at mid height.
void Text(Canvas& c, int x, int y, const char* text, int scale, uint8_t upper, uint8_t lower, uint8_t shadow)
{
    for (const char* p = text; *p; ++p, x += 6 * scale) {
        const FontGlyph* g = FindGlyph(*p);
        if (!g) ArtFault("no glyph for title text", text);
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i) {
                if (g->rows[j][i] != '#') continue;
                for (int v = 0; v < scale; ++v)
                    for (int u = 0; u < scale; ++u) {
                        Plot(c, x + i * scale + u + 1, y + j * scale + v + 1, shadow);
                    }
            }
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i) {
                if (g->rows[j][i] != '#') continue;
                // The tones change at 7 * scale / 2: at scale 2, pixel rows 0 to 6 take upper and
                // 7 to 13 lower; at scale 1, rows 0 to 2 and 3 to 6.
                for (int v = 0; v < scale; ++v)
                    for (int u = 0; u < scale; ++u)
                        Plot(c, x + i * scale + u, y + j * scale + v, j * scale + v < 7 * scale / 2 ? upper : lower);
            }
    }
}

// The name: Font5x7 dots as 6 x 6 blocks with their outer corners cut, a gold
// gradient, a bevel, a black outline and a dark extrusion down and right.
void Name(Canvas& c, const char* name, int y0)
{
    constexpr int BX = 6, BY = 6, GAP = 6, CUT = 3;
    int count = 0;
    while (name[count]) ++count;
    int width = count * 5 * BX + (count - 1) * GAP;
    int x0 = (W - width) / 2;
    Canvas mask = MakeCanvas(W, H);
    for (int k = 0; k < count; ++k) {
        const FontGlyph* g = FindGlyph(name[k]);
        if (!g) ArtFault("no glyph for title name", name);
        // Dots outside the 5 x 7 grid count as empty, so corners on the glyph's edge can be cut
        // too and rows is not read out of range.
        auto ink = [&](int i, int j) { return i >= 0 && i < 5 && j >= 0 && j < 7 && g->rows[j][i] == '#'; };
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i) {
                if (!ink(i, j)) continue;
                for (int v = 0; v < BY; ++v)
                    for (int u = 0; u < BX; ++u) {
                        bool cut = false;
                        // A corner goes only when both side neighbours and the diagonal one are
                        // empty, so dots that meet corner to corner stay joined. u + v < 3 takes
                        // six pixels off it.
                        if (!ink(i - 1, j) && !ink(i, j - 1) && !ink(i - 1, j - 1) && u + v < CUT) cut = true;
                        if (!ink(i + 1, j) && !ink(i, j - 1) && !ink(i + 1, j - 1) && (BX - 1 - u) + v < CUT) cut = true;
                        if (!ink(i - 1, j) && !ink(i, j + 1) && !ink(i - 1, j + 1) && u + (BY - 1 - v) < CUT) cut = true;
                        if (!ink(i + 1, j) && !ink(i, j + 1) && !ink(i + 1, j + 1) && (BX - 1 - u) + (BY - 1 - v) < CUT)
                            cut = true;
                        if (!cut) Plot(mask, x0 + k * (5 * BX + GAP) + i * BX + u, y0 + j * BY + v, 1);
                    }
            }
    }
    // The passes below test this mask, not the colours in c, which change as they paint. In the
    // extrusion the largest matching k wins, so Rust(3) is left only where no letter pixel lies
    // three to five steps up and left.
    auto in = [&](int x, int y) { return PixelAt(mask, x, y) == 1; };
    // Extrusion, then outline, then the letters.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int k = 1; k <= 5; ++k)
                if (in(x - k, y - k) && !in(x, y)) Plot(c, x, y, k < 3 ? Rust(3) : Rust(1));
    // Painted after the extrusion, so that black replaces the part of it nearest the letters. The
    // limit of 3 drops the corners of the 5 x 5 square and rounds the outline: an offset of (2, 1)
    // counts, (2, 2) does not.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (in(x, y)) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (std::abs(dx) + std::abs(dy) <= 3 && in(x + dx, y + dy)) {
                        near = true;
                        break;
                    }
            if (near) Plot(c, x, y, INK_BLACK);
        }
    const int letterHeight = 7 * BY;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!in(x, y)) continue;
            int ly = y - y0;
            uint8_t ink;
            // With a letterHeight of 42 the colour bands start at rows 0, 3, 13, 21, 28 and 36.
            if (ly < 3) ink = Fire(15);
            else if (ly < letterHeight * 5 / 16) ink = YELLOW;
            else if (ly < letterHeight * 8 / 16) ink = Gold(4);
            else if (ly < letterHeight * 11 / 16) ink = Fire(12);
            else if (ly < letterHeight * 14 / 16) ink = Gold(2);
            else ink = Gold(1);
            if (!in(x, y - 1) || !in(x - 1, y)) ink = Fire(15);
            else if (!in(x, y + 1) || !in(x + 1, y)) ink = Gold(0);
            Plot(c, x, y, ink);
        }
}

void CaveRow(Canvas& c)
{
    const CellSet row[10] = {CellSet::Steel, CellSet::Dirt,    CellSet::Diamond, CellSet::Dirt,    CellSet::Icon,
                             CellSet::Boulder, CellSet::DirtAlt, CellSet::Butterfly, CellSet::Diamond, CellSet::Steel};
    std::vector<uint8_t> player = PaintPlayer(1);
    for (int k = 0; k < 10; ++k) {
        std::vector<uint8_t> picture;
        // Icon only marks the player's place here. A picture is 32 * 32 = 1024 bytes, so this cuts
        // out picture 6, the second stride right in the order ArtFigures.h gives.
        if (row[k] == CellSet::Icon) picture.assign(player.begin() + 6 * 1024, player.begin() + 7 * 1024);
        else picture = PaintCellSet(row[k]);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) Plot(c, k * 32 + x, CAVE_ROW_Y + y, picture[static_cast<size_t>(y * 32 + x)]);
    }
}

void Logo(Canvas& c, int cx, int cy)
{
    for (int y = cy - 26; y <= cy + 26; ++y)
        for (int x = cx - 26; x <= cx + 26; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d <= 23.0f && d >= 18.0f) {
                // Light falls from the upper left: lit is about 1 at the top of the ring, 0 at the
                // upper right and -1 at the right.
                float lit = -(dx + dy) / d;
                Plot(c, x, y, lit > 0.6f ? Teal(5) : lit > -0.6f ? TEAL_TITLE : Teal(1));
            } else if (d < 18.0f) {
                Plot(c, x, y, Teal(0));
            }
            // A rhombus reaching 9 pixels sideways and 13 up and down, centred one pixel above the
            // ring's centre. It is painted after the disc, which it must cover, and lies wholly
            // inside it.
            float gem = std::fabs(dx) / 9.0f + std::fabs(dy + 1) / 13.0f;
            if (gem <= 1.0f) {
                uint8_t ink = dy < -1 ? (dx < 0 ? WHITE : Ice(6)) : (dx < 0 ? Ice(5) : Ice(3));
                if (gem > 0.86f) ink = Ice(1);
                Plot(c, x, y, ink);
            }
        }
}

void Strip(Canvas& c)
{
    FillRect(c, 0, STRIP_Y, W, H - STRIP_Y, Grey(1));
    for (int x = 0; x < W; ++x) {
        Plot(c, x, STRIP_Y, Teal(1));
        Plot(c, x, STRIP_Y + 1, TEAL_TITLE);
        Plot(c, x, STRIP_Y + 2, Teal(1));
        Plot(c, x, H - 1, Teal(1));
    }
    Text(c, 12, STRIP_Y + 10, "DIG FOR DIAMONDS", 2, WHITE, GREY_198, Grey(4));
    Text(c, 12, STRIP_Y + 32, "ARROWS: PLAYER 1   PAD 1 3 5 2: PLAYER 2", 1, Teal(6), Teal(4), Grey(0));
    Text(c, 12, STRIP_Y + 43, "ESC: GIVE UP A LIFE   HOLD ESC: QUIT", 1, Grey(18), Grey(15), Grey(0));
    Logo(c, 288, STRIP_Y + 29);
}

}  // namespace

Canvas PaintTitle()
{
    Canvas c = MakeCanvas(W, H);
    // Background comes first because Name paints over it. Background, CaveRow and Strip fill rows
    // 0 to 117, 118 to 149 and 150 to 207.
    Background(c);
    Name(c, "GROTTIX", 34);
    CaveRow(c);
    Strip(c);
    return c;
}
