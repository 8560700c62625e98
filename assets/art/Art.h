// The whole art of the game painted into memory: the palette and every
// picture block in the game's formats, ready to be written out as data.
#pragma once
#include <cstdint>
#include <vector>

struct ArtBlock {
    const char* name;    // the program's name for the block
    int width;           // of one picture
    int height;
    int count;           // pictures in the set
    bool reversed;       // stored last byte first
    std::vector<uint8_t> bytes;  // as stored
};

// Every picture block, in a fixed order; each painted the same on every run.
std::vector<ArtBlock> PaintAllPictures();

