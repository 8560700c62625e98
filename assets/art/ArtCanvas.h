// Tools shared by the art routines: a canvas of palette indices, text
// sprites with a legend, and a small fixed-seed random source.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/Xorshift.h"

struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> pixels;
};

inline Canvas MakeCanvas(int width, int height, uint8_t fill = 0)
{
    return Canvas{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), fill)};
}

inline bool Inside(const Canvas& c, int x, int y) { return x >= 0 && y >= 0 && x < c.width && y < c.height; }

inline void Plot(Canvas& c, int x, int y, uint8_t index)
{
    if (Inside(c, x, y)) c.pixels[static_cast<size_t>(y * c.width + x)] = index;
}

// Wraps around the edges, for textures that tile.
inline void PlotWrapped(Canvas& c, int x, int y, uint8_t index)
{
    x = ((x % c.width) + c.width) % c.width;
    y = ((y % c.height) + c.height) % c.height;
    c.pixels[static_cast<size_t>(y * c.width + x)] = index;
}

inline uint8_t PixelAt(const Canvas& c, int x, int y, uint8_t outside = 0)
{
    return Inside(c, x, y) ? c.pixels[static_cast<size_t>(y * c.width + x)] : outside;
}

inline uint8_t PixelWrapped(const Canvas& c, int x, int y)
{
    x = ((x % c.width) + c.width) % c.width;
    y = ((y % c.height) + c.height) % c.height;
    return c.pixels[static_cast<size_t>(y * c.width + x)];
}

inline void FillRect(Canvas& c, int x, int y, int w, int h, uint8_t index)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Plot(c, i, j, index);
}

[[noreturn]] inline void ArtFault(const char* what, const char* detail)
{
    std::fprintf(stderr, "art: %s: %s\n", what, detail);
    std::exit(1);
}

// One character of a text sprite and the palette index it stands for.
struct LegendEntry {
    char symbol;
    uint8_t index;
};

// A character that leaves the canvas as it is (for patches over a base sprite).
constexpr char SPRITE_KEEP = '_';

// Draws text rows, one character per pixel, with their top-left at (x, y);
// `mirror` flips left and right. Every character must be in the legend.
template <size_t R, size_t L>
void DrawSprite(Canvas& c, int x, int y, const char* const (&rows)[R], const LegendEntry (&legend)[L],
                bool mirror = false)
{
    size_t width = 0;
    for (size_t j = 0; j < R; ++j) {
        size_t n = 0;
        while (rows[j][n] != '\0') ++n;
        if (j == 0) width = n;
        if (n != width) ArtFault("sprite rows of unequal length", rows[j]);
        for (size_t i = 0; i < n; ++i) {
            char ch = rows[j][i];
            if (ch == SPRITE_KEEP) continue;
            bool found = false;
            for (const LegendEntry& e : legend) {
                if (e.symbol == ch) {
                    int px = mirror ? x + static_cast<int>(width - 1 - i) : x + static_cast<int>(i);
                    Plot(c, px, y + static_cast<int>(j), e.index);
                    found = true;
                    break;
                }
            }
            if (!found) ArtFault("sprite character not in legend", rows[j]);
        }
    }
}

// xorshift32: the same pictures on every build.
struct ArtRandom {
    uint32_t state;
    uint32_t Next() { return NextXorshift(state); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};
