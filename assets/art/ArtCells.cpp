// The cell pictures: earth, steel, brickwork, boulder, debris, fireflies,
// diamonds, amoeba, sieve wall, butterflies, flashes and the status icon.
#include <cmath>
#include <cstring>

#include "ArtCanvas.h"
#include "ArtCells.h"
#include "ArtPalette.h"

namespace {

// Paints the 32 x 32 cell pictures by formula. PaintCellSet chooses a painter by set, runs it once
// per frame and joins the pixels into one byte vector. The textured painters work out a tone for a
// pixel, dither it to a ramp step and let a colour function turn the step into a palette index.
// Details are plotted over that, so the drawing order decides which pixel wins. Random values come
// from constant seeds and are used in sequence, so an added or moved draw changes what the same
// generator gives afterwards.
constexpr int S = 32;
constexpr float PI = 3.14159265f;

// 4 x 4 ordered dither threshold, 0..15.
constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A tone 0..1 turned into a step of a ramp, dithered between neighbours.
int DitherStep(float tone, int steps, int x, int y)
{
    // Tone 0.6 with 5 steps gives v = 2.4, so base is 2 and frac 0.4. Since 0.4 * 16 is 6.4, the
    // six pixels of a 4 x 4 block with thresholds 0 to 5 go up to step 3 and the other ten stay at
    // 2.
    float v = tone * static_cast<float>(steps - 1);
    int base = static_cast<int>(std::floor(v));
    float frac = v - static_cast<float>(base);
    // The added 0.5 keeps an exact step flat: with frac 0 not even threshold 0 is passed.
    if (frac * 16.0f > static_cast<float>(Bayer[y & 3][x & 3]) + 0.5f) ++base;
    // Tones outside 0..1 end on the first or last step, so the result can be added to a ramp
    // offset without leaving the intended span.
    if (base < 0) base = 0;
    if (base > steps - 1) base = steps - 1;
    return base;
}

// Smooth noise that tiles every 32 pixels: a lattice of random values every
// `cell` pixels, blended with a smoothstep.
struct TileNoise {
    // At reads just the top-left n x n values, where n is 32 / cell: 4 x 4 for cell 8, 8 x 8 for
    // cell 4. The cell size must divide 32 or the edges no longer meet.
    float lattice[32][32];
    int cell;
    // The seed must not be 0, since a xorshift state of 0 stays 0 and the noise would be flat.
    void Seed(uint32_t seed, int cellSize)
    {
        ArtRandom r{seed};
        cell = cellSize;
        for (auto& row : lattice)
            for (float& v : row) v = static_cast<float>(r.Below(1000)) / 999.0f;
    }
    float At(int x, int y) const
    {
        // Needs x and y of 0 or more, as a negative remainder would index before the lattice. The
        // modulo by n makes the texture tile: with cell 8, x = 30 lies in column 3 and blends
        // towards column 0.
        int n = S / cell;
        int cx = x / cell, cy = y / cell;
        float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
        float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
        // Smoothstep flattens the blend near the lattice points, so no creases show there: 0.25
        // becomes 0.15625 and 0.5 stays 0.5.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        float a = lattice[cy % n][cx % n], b = lattice[cy % n][(cx + 1) % n];
        float c = lattice[(cy + 1) % n][cx % n], d = lattice[(cy + 1) % n][(cx + 1) % n];
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }
};

// The ramp function is called with steps 1 to 10: the ground uses 3 to 7, specks 1 and 2, and
// pebbles 4 to 10 with a shadow of 1. Everything laid over the ground is plotted with wrapping, so
// the picture still tiles.
Canvas Earth(uint8_t (*ramp)(int), uint32_t seed, int pebbles, int specks)
{
    Canvas c = MakeCanvas(S, S);
    TileNoise coarse, fine;
    coarse.Seed(seed, 8);
    fine.Seed(seed * 7 + 1, 4);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The weights add up to 1, which keeps the mixed tone in 0..1.
            float t = 0.62f * coarse.At(x, y) + 0.38f * fine.At(x, y);
            Plot(c, x, y, ramp(3 + DitherStep(t, 5, x, y)));
        }
    // The XOR starts a different sequence from the one that filled the coarse noise with the same
    // seed.
    ArtRandom r{seed ^ 0x9e3779b9u};
    for (int i = 0; i < specks; ++i) {
        // Declarators are evaluated from left to right, so x gets the first draw and y the second.
        // As two arguments of one call their order would be unspecified.
        int x = r.Below(S), y = r.Below(S);
        PlotWrapped(c, x, y, ramp(1 + r.Below(2)));
        if (r.Below(2)) PlotWrapped(c, x + 1, y, ramp(2));
    }
    // Pebbles: small lit ovals with a shadow on their lower right.
    for (int i = 0; i < pebbles; ++i) {
        int cx = r.Below(S), cy = r.Below(S);
        int rx = 1 + r.Below(3), ry = 1 + r.Below(2);
        int tone = 6 + r.Below(3);
        for (int dy = -ry - 1; dy <= ry + 1; ++dy)
            for (int dx = -rx - 1; dx <= rx + 1; ++dx) {
                // The half added to the radii keeps the pixels at dx = rx inside the oval. The
                // second value, es, tests the same oval moved one pixel right and down, which is
                // why the loops reach one pixel past the radii.
                float e = (dx * dx) / float((rx + 0.5f) * (rx + 0.5f)) + (dy * dy) / float((ry + 0.5f) * (ry + 0.5f));
                float es = ((dx - 1) * (dx - 1)) / float((rx + 0.5f) * (rx + 0.5f)) +
                           ((dy - 1) * (dy - 1)) / float((ry + 0.5f) * (ry + 0.5f));
                if (e <= 1.0f) {
                    int step = tone;
                    // A negative dx + dy is the upper left, towards the light; a positive one is
                    // the lower right.
                    if (dx + dy < -1) step = tone + 2;
                    else if (dx + dy > 0) step = tone - 2;
                    PlotWrapped(c, cx + dx, cy + dy, ramp(step));
                } else if (es <= 1.0f) {
                    PlotWrapped(c, cx + dx, cy + dy, ramp(1));
                }
            }
    }
    return c;
}

Canvas Steel()
{
    Canvas c = MakeCanvas(S, S);
    TileNoise n;
    n.Seed(4242, 4);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The tone stays between 0.23 and 0.77: grain from the noise plus slanted waves from
            // the sine.
            float t = 0.35f + 0.3f * n.At(x, y) + 0.12f * std::sin((x + y * 0.3f) * 0.9f);
            Plot(c, x, y, Rust(4 + DitherStep(t, 5, x, y)));
        }
    // Bevelled edge: light top and left, dark bottom and right.
    for (int i = 0; i < S; ++i) {
        Plot(c, i, 0, Rust(11));
        Plot(c, 0, i, Rust(11));
        Plot(c, i, 1, Rust(9));
        Plot(c, 1, i, Rust(9));
        Plot(c, i, S - 1, Rust(0));
        Plot(c, S - 1, i, Rust(0));
        Plot(c, i, S - 2, Rust(2));
        Plot(c, S - 2, i, Rust(2));
    }
    // At these corners a light and a dark edge cross and the loop leaves whichever came last: (0,
    // 31) is set to 0 at i = 0 and to 11 at i = 31. A middle tone replaces that.
    Plot(c, 0, S - 1, Rust(5));
    Plot(c, S - 1, 0, Rust(5));
    Plot(c, 1, S - 2, Rust(5));
    Plot(c, S - 2, 1, Rust(5));
    // A few scratches.
    const int scratches[][3] = {{9, 12, 6}, {17, 20, 5}, {12, 22, 4}};
    // An entry is start x, start y and length. The line climbs a pixel every two columns, so {9,
    // 12, 6} runs from (9, 12) to (14, 10).
    for (const auto& s : scratches)
        for (int k = 0; k < s[2]; ++k) Plot(c, s[0] + k, s[1] - k / 2, Rust(k % 2 ? 9 : 8));
    // Four rivets.
    const int rivets[4][2] = {{6, 6}, {25, 6}, {6, 25}, {25, 25}};
    for (const auto& rv : rivets)
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                float d = std::sqrt(float(dx * dx + dy * dy));
                // Distance from a centre one pixel right and down; pixels outside the head but
                // within this circle become its shadow.
                float ds = std::sqrt(float((dx - 1) * (dx - 1) + (dy - 1) * (dy - 1)));
                int x = rv[0] + dx, y = rv[1] + dy;
                if (d <= 2.3f) {
                    int step = 8;
                    if (dx + dy <= -2) step = 12;
                    else if (dx + dy <= -1) step = 10;
                    else if (dx + dy >= 2) step = 5;
                    if (dx == -1 && dy == -1) step = 13;
                    Plot(c, x, y, Rust(step));
                } else if (ds <= 2.6f) {
                    Plot(c, x, y, Rust(1));
                }
            }
    return c;
}

// Grey brickwork; `frame` 1..3 lights a diagonal band of bricks and sparkles.
Canvas Brick(int frame)
{
    Canvas c = MakeCanvas(S, S);
    // The seed is the same for all frames and the draws don't depend on the frame, so a brick
    // keeps its base tone through the animation.
    ArtRandom r{777};
    TileNoise grain;
    grain.Seed(4711, 4);
    for (int row = 0; row < 4; ++row) {
        int offset = (row % 2) ? 8 : 0;
        // Bricks -1 and 1 are the same brick after wrapping by 32 pixels, so the later one paints
        // over the earlier. Both still take a draw for their tone.
        for (int b = -1; b < 2; ++b) {
            int x0 = offset + b * 16;
            int y0 = row * 8;
            int brickColumn = (b + 2) % 2;
            int tone = 16 + r.Below(3) - 1;
            // In frame 1 this lights column 0 of rows 0 and 3 and column 1 of row 1; the next
            // frame moves the pattern on.
            bool lit = frame > 0 && ((brickColumn * 2 + row + 4 - frame) % 3 == 0);
            if (lit) tone += 6;
            for (int y = y0; y < y0 + 8; ++y)
                for (int x = x0; x < x0 + 16; ++x) {
                    int lx = x - x0, ly = y - y0;
                    int step;
                    // The order of the tests settles the corners: mortar wins over the edges, and
                    // the top edge over the left one.
                    if (ly == 7 || lx == 15) step = 4;           // mortar
                    else if (ly == 0) step = tone + 4;            // top edge
                    else if (lx == 0) step = tone + 2;            // left edge
                    else if (ly == 6) step = tone - 6;            // bottom edge
                    else if (lx == 14) step = tone - 5;           // right edge
                    else {
                        // Here x runs from -16 to 39, so it is brought into 0..31 before the noise
                        // is read.
                        float g = grain.At(((x % S) + S) % S, y);
                        step = tone + (g > 0.68f ? 1 : g < 0.3f ? -2 : g < 0.42f ? -1 : 0);
                    }
                    if (step > 31) step = 31;
                    PlotWrapped(c, x, y, Grey(step));
                }
        }
    }
    // Pits in the bricks.
    ArtRandom p{31337};
    for (int i = 0; i < 10; ++i) {
        int x = p.Below(S), y = p.Below(S);
        // Keeps pits off the mortar and the horizontal edges. Mortar columns are at x % 16 = 15 in
        // even rows and at 7 in odd rows, which are shifted by 8. The fixed seed leaves the pits
        // in place from frame to frame.
        if (y % 8 >= 1 && y % 8 <= 5 && x % 16 != 15 && x % 16 != 7) {
            Plot(c, x, y, Grey(9));
            Plot(c, x + 1, y + 1, Grey(19));
        }
    }
    if (frame > 0) {
        // The seed depends on the frame, so the sparkles jump about while the bricks stay still.
        ArtRandom s{static_cast<uint32_t>(100 + frame)};
        for (int i = 0; i < 3; ++i) {
            int x = 3 + s.Below(26), y = 3 + s.Below(26);
            Plot(c, x, y, WHITE);
            Plot(c, x - 1, y, Grey(26));
            Plot(c, x + 1, y, Grey(26));
            Plot(c, x, y - 1, Grey(26));
            Plot(c, x, y + 1, Grey(26));
        }
    }
    return c;
}

Canvas Boulder()
{
    Canvas c = MakeCanvas(S, S);
    const float cx = 15.5f, cy = 16.5f;
    // Two sine waves dent the circle, so the radius varies with the angle but stays between 12.1
    // and 15.1.
    auto radius = [&](float a) { return 13.6f + 0.9f * std::sin(3 * a + 0.7f) + 0.6f * std::sin(5 * a + 2.0f); };
    TileNoise n;
    n.Seed(9001, 4);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            float rr = radius(std::atan2(dy, dx));
            if (d > rr) continue;
            // Treats the pixel as a point on a sphere: nx and ny are its offset in radii and nz
            // follows from unit length. The weights below put the light at the upper left, in
            // front. The fmax guards the square root against a negative value from rounding.
            float nx = dx / rr, ny = dy / rr;
            float nz = std::sqrt(std::fmax(0.0f, 1 - nx * nx - ny * ny));
            float light = -0.55f * nx - 0.65f * ny + 0.55f * nz;
            float t = 0.15f + 0.7f * std::fmax(0.0f, light) + 0.12f * (n.At(x, y) - 0.5f);
            // Gives grey steps 3 to 24; the outermost pixel of the outline is then forced to 2.
            int step = 3 + DitherStep(std::fmin(1.0f, std::fmax(0.0f, t)), 22, x, y);
            if (d > rr - 1.0f) step = 2;
            Plot(c, x, y, Grey(step));
        }
    // Cracks and a glint.
    const int crack[][2] = {{19, 9}, {20, 10}, {20, 11}, {21, 12}, {22, 12}, {11, 21}, {12, 22}, {13, 22}, {14, 23}};
    for (const auto& p : crack) Plot(c, p[0], p[1], Grey(5));
    Plot(c, 10, 8, Grey(31));
    Plot(c, 9, 9, Grey(29));
    Plot(c, 11, 8, Grey(29));
    Plot(c, 10, 9, Grey(30));
    return c;
}

Canvas Debris(int picture)
{
    Canvas c = MakeCanvas(S, S);
    const int counts[4] = {5, 12, 22, 36};
    // Each picture has its own seed, so the pieces are scattered anew instead of being kept from
    // the picture before.
    ArtRandom r{static_cast<uint32_t>(5150 + picture * 97)};
    if (picture == 3) {
        // A dim glow behind the densest cloud.
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                float d = std::hypot(x - 15.5f, y - 15.5f);
                // The glow thins out with distance: next to the centre 13 of 16 thresholds pass,
                // and at 9 pixels none do.
                if (d < 9 && Bayer[y & 3][x & 3] < (9 - d) * 1.5f) Plot(c, x, y, Fire(1 + (d < 5)));
            }
    }
    for (int i = 0; i < counts[picture]; ++i) {
        int x = 2 + r.Below(28), y = 2 + r.Below(28);
        int kind = r.Below(3);
        uint8_t light, dark;
        if (kind == 0) { light = Grey(20 + r.Below(6)); dark = Grey(10); }
        else if (kind == 1) { light = Fire(9 + r.Below(6)); dark = Fire(4); }
        else { light = Brown(9 + r.Below(4)); dark = Brown(4); }
        int size = 1 + r.Below(picture + 1 > 2 ? 3 : 2);
        // The last row of a piece larger than one pixel is one shorter, which cuts its lower right
        // corner: size 2 has 3 pixels, size 3 has 8.
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size - (dy == size - 1 && size > 1 ? 1 : 0); ++dx)
                Plot(c, x + dx, y + dy, (dx == 0 || dy == 0) ? light : dark);
    }
    return c;
}

Canvas Firefly(int frame)
{
    Canvas c = MakeCanvas(S, S);
    // Each ring has a lit and a shaded tone; the colours move inwards frame by frame.
    const uint8_t lit[4] = {Fire(14), Fire(11), Violet(11), Fire(8)};
    const uint8_t shade[4] = {Fire(10), Fire(7), Violet(6), Fire(4)};
    for (int ring = 0; ring < 4; ++ring) {
        // The rings span 2..29, 6..25, 10..21 and 14..17. The outer three are outlines two pixels
        // thick with gaps of two, and the last is a filled 4 x 4 square.
        int lo = 2 + ring * 4, hi = 29 - ring * 4;
        // Colour 0 is on ring 0 in frame 0 and on ring 1 in frame 1. A fifth frame would equal the
        // first, so the loop closes.
        int colour = (ring - frame + 4) % 4;
        for (int y = lo; y <= hi; ++y)
            for (int x = lo; x <= hi; ++x) {
                bool edge = x < lo + 2 || x > hi - 2 || y < lo + 2 || y > hi - 2 || ring == 3;
                if (!edge) continue;
                bool upper = (x - lo) + (y - lo) < (hi - lo);
                Plot(c, x, y, upper ? lit[colour] : shade[colour]);
            }
    }
    return c;
}

Canvas Diamond(int frame)
{
    Canvas c = MakeCanvas(S, S);
    const int top = 4, girdle = 12, bottom = 29;
    const uint8_t tones[4] = {Ice(6), Ice(4), Ice(3), Ice(5)};
    for (int y = top; y <= bottom; ++y) {
        float half;
        // Half the width grows from 7 at the top to 13 at the girdle, then shrinks to 0 at row 29.
        // That last row stays empty, as no pixel centre lies exactly at 16.
        if (y <= girdle) half = 7.0f + 6.0f * float(y - top) / float(girdle - top);
        else half = 13.0f * float(bottom - y) / float(bottom - girdle);
        float left = 16.0f - half, right = 16.0f + half;
        for (int x = 0; x < S; ++x) {
            float px = x + 0.5f;
            if (px < left || px > right) continue;
            float u = (right - left) > 0.1f ? (px - left) / (right - left) : 0.5f;
            // Six facets cross the width and move by one tone per frame: the middle, u = 0.5, has
            // tone 3 in frame 0 and tone 0 in frame 1.
            int band = static_cast<int>(std::floor((u * 3.0f + frame * 0.5f) * 2.0f)) % 4;
            // Goes back from palette index to ramp step, so that the row can lighten or darken it
            // before the limit of 7.
            int step = tones[band] - ICE_FIRST;
            if (y < girdle) step += 1;
            if (y == girdle) step = 6;
            if (y > girdle + 8) step -= 1;
            if (step > 7) step = 7;
            bool edge = px - left < 1.0f || right - px < 1.0f || y == top;
            Plot(c, x, y, edge ? Ice(y < girdle ? 2 : 1) : Ice(step));
        }
    }
    // The table: a lighter band across the top.
    for (int x = 11; x <= 20; ++x) Plot(c, x, top + 1, Ice(7));
    for (int x = 12; x <= 19; ++x) Plot(c, x, top + 2, Ice(6));
    // A glint that walks along the girdle.
    const int gx[4] = {9, 14, 19, 23};
    int x = gx[frame], y = girdle - 3;
    Plot(c, x, y, WHITE);
    Plot(c, x - 1, y, WHITE);
    Plot(c, x + 1, y, WHITE);
    Plot(c, x, y - 1, WHITE);
    Plot(c, x, y + 1, WHITE);
    Plot(c, x - 2, y, Ice(7));
    Plot(c, x + 2, y, Ice(7));
    Plot(c, x, y - 2, Ice(7));
    Plot(c, x, y + 2, Ice(7));
    return c;
}

Canvas Amoeba(int frame)
{
    Canvas c = MakeCanvas(S, S);
    TileNoise n;
    n.Seed(2024, 8);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) Plot(c, x, y, Green(2 + DitherStep(n.At(x, y), 3, x, y)));
    struct Bubble {
        float x, y, r, phase;
    };
    const Bubble bubbles[] = {{6, 7, 5.5f, 0.0f},  {20, 5, 4.5f, 0.25f}, {27, 17, 5.0f, 0.5f}, {13, 18, 6.0f, 0.75f},
                              {4, 26, 4.5f, 0.5f}, {22, 27, 4.0f, 0.0f}, {30, 3, 3.0f, 0.75f}, {15, 30, 3.0f, 0.25f}};
    for (const Bubble& b : bubbles) {
        // The radius swings by 1.3 over four frames, and phase shifts the bubbles against each
        // other. It stays between 1.7 and 7.3, so the divisions below are defined and the loops of
        // 9 pixels cover it.
        float r = b.r + 1.3f * std::sin(2 * PI * (frame / 4.0f + b.phase));
        for (int dy = -9; dy <= 9; ++dy)
            for (int dx = -9; dx <= 9; ++dx) {
                float d = std::sqrt(float(dx * dx + dy * dy));
                if (d > r) continue;
                float nx = dx / r, ny = dy / r;
                float nz = std::sqrt(std::fmax(0.0f, 1 - nx * nx - ny * ny));
                float light = std::fmax(0.0f, -0.5f * nx - 0.6f * ny + 0.6f * nz);
                int step = 5 + DitherStep(light, 9, dx + 32, dy + 32);
                if (d > r - 1.0f) step = 3;
                PlotWrapped(c, int(b.x) + dx, int(b.y) + dy, Green(step));
            }
        PlotWrapped(c, int(b.x - r * 0.4f), int(b.y - r * 0.45f), Green(15));
    }
    return c;
}

Canvas SieveWall(int frame)
{
    Canvas c = MakeCanvas(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Adding 64 keeps the difference positive: at x = 0, y = 31 plain -31 % 8 would be -7
            // and count as a bar. The period of 8 divides 32, so the lattice tiles.
            int a = (x + y) % 8, b = (x - y + 64) % 8;
            bool barA = a < 2, barB = b < 2;
            // The brightest strip is where y / 8 equals the frame, so it moves down 8 pixels a
            // frame, with a weaker one below it. The openings between bars get no boost.
            int band = (y / 8 - frame + 8) % 4;
            int boost = band == 0 ? 4 : band == 1 ? 2 : 0;
            int step;
            if (barA && barB) step = 11 + boost;
            else if (barA) step = (a == 0 ? 9 : 7) + boost;
            else if (barB) step = (b == 0 ? 8 : 6) + boost;
            else step = (a + b) % 3 == 0 ? 2 : 1;
            if (step > 15) step = 15;
            Plot(c, x, y, Blue(step));
        }
    return c;
}

Canvas Butterfly(int frame)
{
    Canvas c = MakeCanvas(S, S);
    // Open, closing, shut, opening: on the way up the wings tilt a pixel higher.
    const float spread[4] = {1.0f, 0.6f, 0.26f, 0.68f};
    const float lift[4] = {0.0f, 0.0f, 0.0f, -1.0f};
    float s = spread[frame];
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Dividing by the spread folds the wings: they reach 15 units in wing space, which is
            // 15 pixels at spread 1 but about 4 at 0.26. The spots narrow with them.
            float dx = std::fabs(x + 0.5f - 16.0f) / s;
            float py = y + 0.5f - lift[frame];
            // Upper and lower wing: ellipses in wing space.
            float eu = ((dx - 7.5f) * (dx - 7.5f)) / (7.5f * 7.5f) + ((py - 11.0f) * (py - 11.0f)) / (7.0f * 7.0f);
            float el = ((dx - 6.0f) * (dx - 6.0f)) / (6.0f * 6.0f) + ((py - 22.0f) * (py - 22.0f)) / (5.5f * 5.5f);
            float e = std::fmin(eu, el);
            if (e > 1.0f || dx < 0.8f) continue;
            uint8_t ink;
            float spotU = std::hypot(dx - 9.0f, py - 10.0f);
            float spotL = std::hypot(dx - 6.5f, py - 22.5f);
            // The rim is tested first, so the dark outline stays whole where a spot would touch
            // it.
            if (e > 0.78f) ink = Violet(4);
            else if (spotU < 2.4f) ink = spotU < 1.2f ? Fire(15) : Fire(12);
            else if (spotL < 1.8f) ink = Ice(6);
            else ink = eu < el ? Violet(11 - int(eu * 4)) : Violet(9 - int(el * 3));
            Plot(c, x, y, ink);
        }
    // Body and antennae.
    for (int y = 8; y <= 26; ++y) {
        Plot(c, 15, y, Grey(y < 12 ? 12 : 8));
        Plot(c, 16, y, Grey(y < 12 ? 9 : 5));
    }
    // The antennae run outwards and up to (10, 3) and (21, 3); the two bright tips continue them
    // at row 2.
    for (int k = 0; k < 5; ++k) {
        Plot(c, 14 - k, 7 - k, Grey(14));
        Plot(c, 17 + k, 7 - k, Grey(14));
    }
    Plot(c, 9, 2, Fire(13));
    Plot(c, 22, 2, Fire(13));
    return c;
}

// Sparkles on black, more and larger from picture 0 to 3; each picture keeps
// the sparkles of the fainter ones.
Canvas Flash(int picture, uint8_t core, uint8_t arm, uint8_t tip, uint32_t seed)
{
    Canvas c = MakeCanvas(S, S);
    const int counts[4] = {3, 7, 12, 18};
    // Restarting from the same seed and taking exactly three draws per sparkle is what keeps the
    // earlier sparkles in place. A draw made for some pictures only would shift those that follow.
    ArtRandom r{seed};
    for (int i = 0; i < counts[picture]; ++i) {
        int x = 2 + r.Below(28), y = 2 + r.Below(28);
        int arms = r.Below(3) + (picture >= 2 ? 1 : 0);
        // A first sparkle that drew 1 has 1 arm pixel in picture 0, 2 in picture 1 and 4 in
        // picture 2; in picture 3 its 5 is cut to 4.
        if (i < counts[0]) arms += picture;  // the first sparkles grow
        if (arms > 4) arms = 4;
        for (int k = 1; k <= arms; ++k) {
            uint8_t ink = k == arms ? tip : arm;
            Plot(c, x + k, y, ink);
            Plot(c, x - k, y, ink);
            Plot(c, x, y + k, ink);
            Plot(c, x, y - k, ink);
        }
        if (arms >= 3) {
            Plot(c, x + 1, y + 1, tip);
            Plot(c, x - 1, y - 1, tip);
            Plot(c, x + 1, y - 1, tip);
            Plot(c, x - 1, y + 1, tip);
        }
        // With arms at 0 this single pixel is the whole sparkle.
        Plot(c, x, y, core);
    }
    return c;
}

Canvas Icon()
{
    Canvas c = MakeCanvas(S, S, INK_NEAR_BLACK);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
            // The sum of the scaled distances describes a rhombus reaching 8 pixels sideways and
            // 11 up and down. Its four quarters get flat tones, with the upper left brightest.
            if (std::fabs(dx) / 8.0f + std::fabs(dy) / 11.0f > 1.0f) continue;
            uint8_t ink;
            if (dy < 0) ink = dx < 0 ? WHITE : GREY_214;
            else ink = dx < 0 ? GREY_198 : GREY_82;
            Plot(c, x, y, ink);
        }
    return c;
}

void Append(std::vector<uint8_t>& out, const Canvas& c) { out.insert(out.end(), c.pixels.begin(), c.pixels.end()); }

}  // namespace

std::vector<uint8_t> PaintCellSet(CellSet set)
{
    std::vector<uint8_t> out;
    // There is no default, so a set without a case returns an empty vector.
    switch (set) {
    case CellSet::Dirt: Append(out, Earth(Brown, 1234, 5, 22)); break;
    case CellSet::DirtAlt: Append(out, Earth(Olive, 5678, 3, 26)); break;
    case CellSet::Steel: Append(out, Steel()); break;
    case CellSet::MagicWall: for (int f = 0; f < 4; ++f) Append(out, Brick(f)); break;
    case CellSet::Boulder: Append(out, Boulder()); break;
    case CellSet::Debris: for (int f = 0; f < 4; ++f) Append(out, Debris(f)); break;
    case CellSet::Firefly: for (int f = 0; f < 4; ++f) Append(out, Firefly(f)); break;
    case CellSet::Diamond: for (int f = 0; f < 4; ++f) Append(out, Diamond(f)); break;
    case CellSet::Amoeba: for (int f = 0; f < 4; ++f) Append(out, Amoeba(f)); break;
    case CellSet::SieveWall: for (int f = 0; f < 4; ++f) Append(out, SieveWall(f)); break;
    case CellSet::Butterfly: for (int f = 0; f < 4; ++f) Append(out, Butterfly(f)); break;
    case CellSet::ExitFlash:
        for (int f = 0; f < 4; ++f) Append(out, Flash(f, WHITE, Grey(25), Grey(17), 8080));
        break;
    case CellSet::BonusFlash:
        for (int f = 0; f < 4; ++f) Append(out, Flash(f, Fire(15), YELLOW, YELLOW_SHADE2, 6502));
        break;
    case CellSet::Icon: Append(out, Icon()); break;
    }
    return out;
}
