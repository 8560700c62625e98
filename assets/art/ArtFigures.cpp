// The two players: the same eleven poses, each in its own colours.
#include "ArtCanvas.h"
#include "ArtFigures.h"
#include "ArtPalette.h"
#include "PlayerSprites.h"

namespace {

// Builds a player's eleven pictures from text sprites and a legend that maps characters to palette
// indices. The two players share the sprites and differ only in the four colour ramps put into the
// legend. Front poses are the standing figure with some rows replaced, and walking poses join one
// side view of the head to three sets of legs. The order in which the canvases are added is the
// picture order within the set.
constexpr int S = 32;

struct PlayerColours {
    uint8_t skin, shirt, overalls, helmet;  // first (darkest) entry of each three-step ramp
};

// A patch replaces a whole row: it must be 32 characters long and each character is looked up in
// the legend, with no exception for SPRITE_KEEP. A wrong length or an unknown character ends the
// program through ArtFault.
template <size_t N>
void ApplyPatches(Canvas& c, const SpriteRowPatch (&patches)[N], const LegendEntry* legend, size_t legendCount)
{
    for (const SpriteRowPatch& p : patches) {
        int n = 0;
        while (p.text[n] != '\0') ++n;
        if (n != S) ArtFault("patch row is not 32 characters", p.text);
        for (int i = 0; i < n; ++i) {
            bool found = false;
            for (size_t k = 0; k < legendCount; ++k)
                if (legend[k].symbol == p.text[i]) {
                    Plot(c, i, p.row, legend[k].index);
                    found = true;
                }
            if (!found) ArtFault("patch character not in legend", p.text);
        }
    }
}

std::vector<uint8_t> Player(const PlayerColours& pc)
{
    const LegendEntry legend[] = {
        {'.', INK_BLACK},
        {'o', Grey(1)},
        {'H', static_cast<uint8_t>(pc.helmet + 2)},
        {'h', static_cast<uint8_t>(pc.helmet + 1)},
        {'j', pc.helmet},
        {'L', WHITE},
        {'l', Fire(15)},
        {'S', static_cast<uint8_t>(pc.skin + 2)},
        {'s', static_cast<uint8_t>(pc.skin + 1)},
        {'z', pc.skin},
        {'E', WHITE},
        {'e', Grey(0)},
        {'m', Rust(3)},
        {'R', static_cast<uint8_t>(pc.shirt + 2)},
        {'r', static_cast<uint8_t>(pc.shirt + 1)},
        {'q', pc.shirt},
        {'B', static_cast<uint8_t>(pc.overalls + 2)},
        {'b', static_cast<uint8_t>(pc.overalls + 1)},
        {'n', pc.overalls},
        {'g', Gold(4)},
        {'K', Brown(6)},
        {'k', Brown(3)},
    };
    const size_t legendCount = sizeof legend / sizeof legend[0];
    std::vector<uint8_t> out;
    auto add = [&](const Canvas& c) { out.insert(out.end(), c.pixels.begin(), c.pixels.end()); };

    Canvas stand = MakeCanvas(S, S);
    DrawSprite(stand, 0, 0, PlayerFront, legend);
    add(stand);
    // Each idle pose starts again from the standing picture, so the patches of one pose don't
    // carry over into the next.
    Canvas idle = stand;
    ApplyPatches(idle, PlayerLookLeft, legend, legendCount);
    add(idle);
    idle = stand;
    ApplyPatches(idle, PlayerLookRight, legend, legendCount);
    add(idle);
    idle = stand;
    ApplyPatches(idle, PlayerBlink, legend, legendCount);
    add(idle);
    idle = stand;
    ApplyPatches(idle, PlayerTapFoot, legend, legendCount);
    add(idle);

    // Pictures 5 to 7 are drawn as written and 8 to 10 mirrored. The head fills the canvas from
    // row 0 and the legs from row 16.
    for (bool mirror : {false, true}) {
        Canvas a = MakeCanvas(S, S), b = MakeCanvas(S, S), c = MakeCanvas(S, S);
        DrawSprite(a, 0, 0, PlayerSideHead, legend, mirror);
        DrawSprite(a, 0, 16, PlayerStrideA, legend, mirror);
        DrawSprite(b, 0, 0, PlayerSideHead, legend, mirror);
        DrawSprite(b, 0, 16, PlayerStrideB, legend, mirror);
        DrawSprite(c, 0, 0, PlayerSideHead, legend, mirror);
        DrawSprite(c, 0, 16, PlayerStrideC, legend, mirror);
        add(a);
        add(b);
        add(c);
    }
    return out;
}

}  // namespace

std::vector<uint8_t> PaintPlayer(int player)
{
    // The ramps lie back to back, three entries each: skin at 0, shirt at 3, overalls at 6 and
    // helmet at 9 from the player's first index. Any number other than 1 gets the second player's
    // colours.
    if (player == 1) return Player({PLAYER1_FIRST, PLAYER1_FIRST + 3, PLAYER1_FIRST + 6, PLAYER1_FIRST + 9});
    return Player({PLAYER2_FIRST, PLAYER2_FIRST + 3, PLAYER2_FIRST + 6, PLAYER2_FIRST + 9});
}
