/*
 * Fills a 256-entry colour table, three bytes an entry, from short lists of anchor colours.
 * BuildPalette clears the table, sets entry 1 by hand, and has Ramp blend the entries between each
 * ramp's anchors. The anchor indices here and the constants in ArtPalette.h describe one layout
 * and have to change together.
 */
#include "ArtPalette.h"

#include <cstddef>

namespace {

// One fixed colour at its palette index. Within a ramp the indices must rise strictly, because
// Ramp divides by the distance between neighbours.
struct Anchor {
    int index;
    uint8_t r, g, b;
};

// Linear blends between consecutive anchors, both ends included.
template <size_t N>
void Ramp(uint8_t* p, const Anchor (&anchors)[N])
{
    for (size_t k = 0; k + 1 < N; ++k) {
        const Anchor& a = anchors[k];
        const Anchor& b = anchors[k + 1];
        int span = b.index - a.index;
        for (int i = 0; i <= span; ++i) {
            int at = (a.index + i) * 3;
            // Adding span / 2 rounds to the nearest value instead of down. Between anchors 2 and
            // 8, entry 4 gets red (26 * 4 + 112 * 2 + 3) / 6 = 55, where plain division gives 54.
            p[at + 0] = static_cast<uint8_t>((a.r * (span - i) + b.r * i + span / 2) / span);
            p[at + 1] = static_cast<uint8_t>((a.g * (span - i) + b.g * i + span / 2) / span);
            p[at + 2] = static_cast<uint8_t>((a.b * (span - i) + b.b * i + span / 2) / span);
        }
    }
}

}  // namespace

void BuildPalette(uint8_t p[256 * 3])
{
    // Entries no ramp reaches, 187 to 255, stay black, as does INK_BLACK at 0.
    for (int i = 0; i < 256 * 3; ++i) p[i] = 0;
    p[3] = 8, p[4] = 8, p[5] = 8;
    Ramp(p, {{2, 26, 14, 8}, {8, 112, 68, 36}, {15, 222, 170, 112}});
    Ramp(p, {{16, 20, 22, 8}, {22, 96, 100, 40}, {29, 206, 206, 128}});
    Ramp(p, {{30, 30, 10, 8}, {36, 132, 52, 34}, {43, 236, 156, 120}});
    Ramp(p, {{44, 16, 16, 18}, {57, 82, 82, 82}, {59, 96, 96, 98}});
    Ramp(p, {{60, 16, 48, 50}, {62, 78, 160, 156}, {67, 206, 250, 240}});
    Ramp(p, {{68, 6, 30, 10}, {76, 52, 150, 40}, {83, 206, 250, 150}});
    Ramp(p, {{84, 8, 14, 44}, {92, 52, 96, 210}, {99, 186, 214, 255}});
    // Player 1: skin, red shirt, blue overalls, yellow helmet.
    Ramp(p, {{100, 168, 104, 70}, {102, 252, 210, 172}});
    Ramp(p, {{103, 120, 22, 30}, {105, 240, 86, 62}});
    Ramp(p, {{106, 30, 50, 124}, {108, 96, 148, 236}});
    Ramp(p, {{109, 136, 90, 16}, {111, 255, 220, 84}});
    Ramp(p, {{112, 106, 106, 108}, {122, 198, 198, 198}, {124, 214, 214, 214}, {127, 255, 255, 255}});
    // Player 2: darker skin, green shirt, violet overalls, silver helmet.
    Ramp(p, {{128, 104, 60, 38}, {130, 206, 146, 104}});
    Ramp(p, {{131, 28, 96, 40}, {133, 128, 218, 96}});
    Ramp(p, {{134, 76, 30, 108}, {136, 196, 112, 226}});
    Ramp(p, {{137, 104, 116, 140}, {139, 240, 244, 252}});
    Ramp(p, {{140, 60, 8, 10}, {146, 214, 48, 20}, {151, 255, 160, 32}, {155, 255, 244, 190}});
    Ramp(p, {{156, 40, 12, 64}, {162, 150, 50, 200}, {169, 255, 176, 236}});
    Ramp(p, {{170, 10, 70, 110}, {174, 60, 200, 240}, {177, 236, 255, 255}});
    Ramp(p, {{178, 110, 56, 8}, {182, 255, 196, 60}});
    Ramp(p, {{183, 255, 255, 26}, {184, 216, 218, 13}, {185, 144, 145, 9}, {186, 137, 142, 8}});
}
