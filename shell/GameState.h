// The program-wide records every part of the game reads and writes in place:
// the settings chosen before play, the game in progress, the two players and
// the window onto the cave.
#pragma once
#include <cstdint>

#include "shell/Direction.h"

// The settings of the options dialog. The index fields are list positions and
// are what the settings file stores; the others are derived from them when the
// dialog is confirmed and are what the game reads.
struct GameSettingsRecord {
    int32_t screenIndex;        // "Screen": row of ScreenModeTable
    int32_t screenWidth;        // display width in pixels
    int32_t screenHeight;       // display height in pixels
    int32_t playersIndex;       // "Players": 0 one player, 1 two players
    uint8_t playerCount;        // 1 or 2 players in play
    int32_t rulesIndex;         // "Rules": 0 normal, 1 extended
    uint8_t extendedRules;      // 1 selects the extended rule set
    int32_t joystickIndex;      // "Joystick": 0 nobody, 1 player 1, 2 player 2
    int32_t levelNumber;        // "LevelNumber": level index 0..7; the current level during play
    int32_t trainerMode;        // "TrainerMode": infinite lives
    int32_t boulderSpeedIndex;  // "BoulderSpeed": 0..9
    int32_t worldSpeedIndex;    // "WorldSpeed": 0..9
    uint32_t playerStepRate;    // player steps per second, 2 * boulderSpeedIndex + 10
    uint32_t worldTickRate;     // world ticks per second, 2 * worldSpeedIndex + 4
};
extern GameSettingsRecord GameSettings;

// The display modes offered, all 8 bits per pixel.
struct ScreenMode {
    int32_t width;
    int32_t height;
    const char* listText;
};
constexpr int SCREEN_MODE_COUNT = 5;
inline constexpr ScreenMode ScreenModeTable[SCREEN_MODE_COUNT] = {
    {640, 480, "640 x 480-8bits"},
    {800, 600, "800 x 600-8bits"},
    {1024, 768, "1024 x 768-8bits"},
    {1152, 864, "1152 x 864-8bits"},
    {1280, 1024, "1280 x 1024-8bits"},
};

// Sets screenWidth and screenHeight from row `index` of ScreenModeTable and
// answers true; an index outside 0..4 leaves them as they are and answers false.
bool ApplyScreenMode(int32_t index);

// Sets playerStepRate and worldTickRate from boulderSpeedIndex and
// worldSpeedIndex as they stand: 2 steps and 2 ticks a second more for each
// place down either list, from 10 steps and 4 ticks at the top.
void ApplySpeeds();

// The game in progress.
struct PlayStateRecord {
    uint32_t score;
    int32_t lives;              // below 0 means game over
    uint32_t nextBonusScore;
    uint8_t diamondValue;
    int32_t diamondsNeeded;     // counts down, also below 0
    int32_t diamondsCollected;
    int32_t timeLeft;           // seconds
    uint8_t levelComplete;
    uint8_t dying;
    int32_t deathDeadline;      // GameClock value
};
extern PlayStateRecord PlayState;

// One player: 7 bytes, in this order.
struct PlayerRecord {
    uint8_t viewColumn;     // column relative to Viewport.originColumn
    uint8_t viewRow;        // row relative to Viewport.originRow
    uint8_t frame;          // picture 0..10 of the player's set
    uint8_t partner;        // index of the other player's record
    uint8_t alive;          // 1 while the player lives
    uint8_t isFirstPlayer;  // 1 in player 1's record
    uint8_t usesJoystick;   // 1 when steered by the joystick
};
static_assert(sizeof(PlayerRecord) == 7, "a player record is 7 bytes");
extern PlayerRecord PlayerState[2];  // player 1 at index 0, player 2 at index 1

// The visible window onto the cave.
struct ViewportRecord {
    uint8_t originColumn;  // map column shown in the leftmost screen column
    uint8_t originRow;     // map row shown in screen cell row 1
};
extern ViewportRecord Viewport;

// A player's map position: its view position plus the origin.
inline int MapColumnOf(const PlayerRecord& player) { return Viewport.originColumn + player.viewColumn; }
inline int MapRowOf(const PlayerRecord& player) { return Viewport.originRow + player.viewRow; }

// The view's size in cells, derived from the screen size.
inline int viewColumns() { return GameSettings.screenWidth / 32; }
inline int viewRows() { return GameSettings.screenHeight / 32 - 1; }

// The main loop ends once this reaches QUIT_COUNT; start-up sets it there
// when the window or the display cannot be had.
constexpr int32_t QUIT_COUNT = 14;
extern int32_t quitCounter;

// Puts every record above back to its value at program start.
void ResetGameState();

// Seeds the one random sequence (rand) from the calendar time.
void SeedRandom();
