// Paints the game's art and writes it out as C++ data: the palette and every
// picture block, as read-only arrays for the game library.
//   grottix_art_generator OUTPUT.cpp
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/art/Art.h"
#include "assets/art/ArtPalette.h"

namespace {

void WriteBytes(FILE* f, const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        std::fprintf(f, "%u,", bytes[i]);
        if (i % 32 == 31) std::fputc('\n', f);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    uint8_t palette[256 * 3];
    BuildPalette(palette);
    std::vector<ArtBlock> blocks = PaintAllPictures();

    size_t total = 0;
    for (const ArtBlock& b : blocks) {
        size_t expected = static_cast<size_t>(b.width * b.height * b.count);
        if (b.bytes.size() != expected) {
            std::fprintf(stderr, "art: %s has %zu bytes, expected %zu\n", b.name, b.bytes.size(), expected);
            return 1;
        }
        for (uint8_t v : b.bytes)
            if (v > LAST_ART_INDEX) {
                std::fprintf(stderr, "art: %s uses palette index %u\n", b.name, v);
                return 1;
            }
        total += expected;
    }

    std::string tmp = std::string(argv[1]) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) {
        std::perror(tmp.c_str());
        return 1;
    }
    std::fprintf(f, "// Written by grottix_art_generator from assets/art; do not edit.\n");
    std::fprintf(f, "#include \"assets/Assets.h\"\n\n");
    std::fprintf(f, "alignas(8) const uint8_t GamePalette[256 * 3] = {\n");
    WriteBytes(f, palette, sizeof palette);
    std::fprintf(f, "};\n\n");
    for (const ArtBlock& b : blocks) {
        std::fprintf(f, "// %d picture(s) of %d x %d%s\n", b.count, b.width, b.height,
                     b.reversed ? ", stored last byte first" : "");
        std::fprintf(f, "alignas(8) const uint8_t %s[%zu] = {\n", b.name, b.bytes.size());
        WriteBytes(f, b.bytes.data(), b.bytes.size());
        std::fprintf(f, "};\n\n");
    }
    std::fprintf(f, "// %zu bytes of pictures in all.\n", total);
    if (std::fclose(f) != 0 || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
