// The palette's layout: ramps of related colours, each running dark to light.
#pragma once
#include <cstdint>

constexpr uint8_t INK_BLACK = 0;
constexpr uint8_t INK_NEAR_BLACK = 1;   // the status icon's background

constexpr uint8_t BROWN_FIRST = 2;      // 14 browns: the first earth
constexpr uint8_t OLIVE_FIRST = 16;     // 14 olives: the second earth
constexpr uint8_t RUST_FIRST = 30;      // 14 red-browns: steel plate
constexpr uint8_t GREY_FIRST = 44;      // 16 dark greys, then 16 light greys from LIGHT_GREY_FIRST
constexpr uint8_t TEAL_FIRST = 60;      // 8 teals
constexpr uint8_t GREEN_FIRST = 68;     // 16 greens: amoeba
constexpr uint8_t BLUE_FIRST = 84;      // 16 blues: sieve wall, title sky
constexpr uint8_t PLAYER1_FIRST = 100;  // 12: skin, shirt, overalls, helmet (3 each)
constexpr uint8_t LIGHT_GREY_FIRST = 112;
constexpr uint8_t PLAYER2_FIRST = 128;  // 12, laid out as player 1's
constexpr uint8_t FIRE_FIRST = 140;     // 16: dark red to orange to pale yellow
constexpr uint8_t VIOLET_FIRST = 156;   // 14: purple to pink
constexpr uint8_t ICE_FIRST = 170;      // 8: deep cyan to white-cyan, diamonds
constexpr uint8_t GOLD_FIRST = 178;     // 5: dark to light gold
constexpr uint8_t YELLOW = 183;         // the yellow digits and their shades
constexpr uint8_t YELLOW_SHADE1 = 184;
constexpr uint8_t YELLOW_SHADE2 = 185;
constexpr uint8_t YELLOW_SHADE3 = 186;
constexpr uint8_t LAST_ART_INDEX = 186;

constexpr uint8_t GREY_82 = 57;
constexpr uint8_t TEAL_TITLE = 62;
constexpr uint8_t GREY_198 = 122;
constexpr uint8_t GREY_214 = 124;
constexpr uint8_t WHITE = 127;

// Thirty-two greys from near black to white, across the two grey ramps.
constexpr uint8_t Grey(int step) { return static_cast<uint8_t>(step < 16 ? GREY_FIRST + step : LIGHT_GREY_FIRST + step - 16); }

constexpr uint8_t Brown(int step) { return static_cast<uint8_t>(BROWN_FIRST + step); }   // 0..13
constexpr uint8_t Olive(int step) { return static_cast<uint8_t>(OLIVE_FIRST + step); }   // 0..13
constexpr uint8_t Rust(int step) { return static_cast<uint8_t>(RUST_FIRST + step); }     // 0..13
constexpr uint8_t Teal(int step) { return static_cast<uint8_t>(TEAL_FIRST + step); }     // 0..7
constexpr uint8_t Green(int step) { return static_cast<uint8_t>(GREEN_FIRST + step); }   // 0..15
constexpr uint8_t Blue(int step) { return static_cast<uint8_t>(BLUE_FIRST + step); }     // 0..15
constexpr uint8_t Fire(int step) { return static_cast<uint8_t>(FIRE_FIRST + step); }     // 0..15
constexpr uint8_t Violet(int step) { return static_cast<uint8_t>(VIOLET_FIRST + step); } // 0..13
constexpr uint8_t Ice(int step) { return static_cast<uint8_t>(ICE_FIRST + step); }       // 0..7
constexpr uint8_t Gold(int step) { return static_cast<uint8_t>(GOLD_FIRST + step); }     // 0..4

// Fills all 256 entries (red, green, blue).
void BuildPalette(uint8_t palette[256 * 3]);
