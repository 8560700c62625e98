// Plays the real main loop on the headless platform for a stretch of simulated
// time with random keys, Escape taps, deaths and level completions, checking
// the game's invariants on every pass and that no pass allocates.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/headless/Headless.h"
#include "player/Player.h"
#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "shell/MainLoop.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestSupport.h"
#include "world/World.h"
#include "shell/Xorshift.h"


namespace {

struct SoakCase {
    int level;
    int extendedRules;
    int players;
};

// What a soak run saw; filled by the pass hook, which must not allocate.
struct SoakLog {
    long passes;
    long badCells;
    long badLists;
    long badPlayers;
    long badScore;
    long badLives;
    long levelsStarted;
    long livesLost;
    long levelsCompleted;
    long newGames;
    int32_t endTime;
    uint32_t lastScore;
    int32_t lastLives;
    int32_t lastCollected;
    int32_t lastLevel;
    uint32_t random;
    int heldKey;
    int heldFor;
};
SoakLog soak;

uint32_t NextRandom()
{
    return NextXorshift(soak.random);  // the hook's own sequence, apart from the game's rand()
}

bool ListOk(const CreatureList& list)
{
    if (list.count > LIST_CAPACITY) return false;
    for (uint32_t i = 0; i < list.count; ++i) {
        const CreatureRecord& entry = list.entries[i];
        if (entry.inUse && (entry.column >= MAP_COLUMNS || entry.row >= MAP_ROWS)) return false;
    }
    return true;
}

bool PlayerOk(const PlayerRecord& player)
{
    return player.viewColumn < viewColumns() && player.viewRow < viewRows() &&
           Viewport.originColumn + player.viewColumn < MAP_COLUMNS &&
           Viewport.originRow + player.viewRow < MAP_ROWS;
}

void CheckInvariants()
{
    for (CellCode code : CaveMap)
        if (!IsKnownCellCode(code)) soak.badCells++;
    if (!ListOk(FireflyList) || !ListOk(ButterflyList) || MagicWallList.count > LIST_CAPACITY ||
        SieveWallList.count > LIST_CAPACITY)
        soak.badLists++;
    if (soak.levelsStarted > 0) {
        bool viewOk = Viewport.originColumn <= MAP_COLUMNS - viewColumns() &&
                      Viewport.originRow <= MAP_ROWS - viewRows();
        bool playersOk = PlayerOk(PlayerState[0]) && (GameSettings.playerCount < 2 || PlayerOk(PlayerState[1]));
        if (!viewOk || !playersOk) soak.badPlayers++;
    }

    // Score only grows by collected diamonds, or starts again at 0 with a new game.
    const uint32_t score = PlayState.score;
    const int32_t collected = PlayState.diamondsCollected;
    if (score < soak.lastScore) {
        if (score != 0) soak.badScore++;
    } else if (collected >= soak.lastCollected &&
               score - soak.lastScore != uint32_t(collected - soak.lastCollected) * PlayState.diamondValue) {
        soak.badScore++;
    }

    // Lives move by an extra life, a completed level, a lost life, or a new game.
    const int32_t change = PlayState.lives - soak.lastLives;
    const bool newGame = PlayState.lives == (GameSettings.trainerMode ? 16000 : 2) && score == 0;
    if (change != 0 && change != 1 && change != -1 && change != GameSettings.playerCount && !newGame) soak.badLives++;

    if (change == -1) soak.livesLost++;
    if (GameSettings.levelNumber != soak.lastLevel) soak.levelsCompleted++;
    soak.lastScore = score;
    soak.lastLives = PlayState.lives;
    soak.lastCollected = collected;
    soak.lastLevel = GameSettings.levelNumber;
}

void SoakPass()
{
    soak.passes++;
    fakeNow += 5 + static_cast<int32_t>(NextRandom() % 36);
    CheckInvariants();

    // Keys: hold a random direction key (or none) for a few passes.
    if (soak.heldFor-- <= 0) {
        for (bool& key : headlessKeys) key = false;
        soak.heldKey = static_cast<int>(NextRandom() % (KEY_PAD2 + 2)) - 1;
        soak.heldFor = static_cast<int>(NextRandom() % 12);
        if (soak.heldKey >= 0) headlessKeys[soak.heldKey] = true;
    }
    // A tap of Escape now and then gives up a life (never long enough to quit).
    headlessKeys[KEY_ESCAPE] = quitCounter < 4 && NextRandom() % 2000 == 0;
    // Now and then the level is completed, to walk through all eight caves.
    if (NextRandom() % 6000 == 0) PlayState.levelComplete = 1;

    if (ClockAtOrAfter(fakeNow, soak.endTime)) headlessNextEvent = PLATFORM_EVENT_QUIT;
}

int SoakMinutes()
{
    const char* text = std::getenv("GROTTIX_SOAK_MINUTES");
    int minutes = text ? std::atoi(text) : 4;
    return minutes > 0 ? minutes : 4;
}

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, RunsWithInvariantsAndNoAllocation)
{
    const SoakCase& c = GetParam();
    ResetProgram();
    ResetHeadless();
    UseFakeClock(1000);
    srand(1234u + static_cast<unsigned>(c.level * 4 + c.extendedRules * 2 + c.players));

    GameSettings.screenIndex = (c.level + c.players) % SCREEN_MODE_COUNT;
    ApplyScreenMode(GameSettings.screenIndex);
    GameSettings.playerCount = static_cast<uint8_t>(c.players);
    GameSettings.extendedRules = static_cast<uint8_t>(c.extendedRules);
    GameSettings.levelNumber = c.level;
    GameSettings.trainerMode = c.level % 2;
    GameSettings.boulderSpeedIndex = c.level % 10;
    GameSettings.worldSpeedIndex = (c.level * 3) % 10;
    ApplySpeeds();
    ASSERT_EQ(OpenDisplay(GameSettings.screenWidth, GameSettings.screenHeight), DISPLAY_OPENED);

    soak = SoakLog{};
    soak.random = 0x9E3779B9u ^ static_cast<uint32_t>(c.level * 131 + c.extendedRules * 17 + c.players);
    soak.endTime = fakeNow + SoakMinutes() * 60 * 1000;
    soak.lastLives = 0;
    soak.lastLevel = c.level;
    // The first passes show the title before any level exists; the view
    // check waits until the cave has been loaded once.
    headlessPassHook = [] {
        if (soak.levelsStarted == 0 && PlayState.timeLeft > 0) soak.levelsStarted = 1;
        SoakPass();
    };

    countingAllocations = true;
    RunMainLoop();
    countingAllocations = false;
    headlessPassHook = nullptr;
    ReleaseDisplay();
    UseRealClock();

    EXPECT_EQ(allocationsCounted, 0) << "heap allocations during play";
    EXPECT_EQ(soak.badCells, 0) << "unknown cell codes";
    EXPECT_EQ(soak.badLists, 0) << "object lists out of bounds";
    EXPECT_EQ(soak.badPlayers, 0) << "players or view outside the map or the view";
    EXPECT_EQ(soak.badScore, 0) << "score changed without a collected diamond";
    EXPECT_EQ(soak.badLives, 0) << "lives changed by something other than the rules";
    EXPECT_GT(soak.passes, 1000);
    EXPECT_GT(soak.livesLost + soak.levelsCompleted, 0) << "the run never left its first attempt";
    printf("soak level %d rules %d players %d: %ld passes, %ld lives lost, %ld level changes\n", c.level + 1,
           c.extendedRules, c.players, soak.passes, soak.livesLost, soak.levelsCompleted);
}

std::vector<SoakCase> AllCases()
{
    std::vector<SoakCase> cases;
    for (int level = 0; level < LEVEL_COUNT; ++level)
        for (int rules = 0; rules < 2; ++rules)
            for (int players = 1; players <= 2; ++players) cases.push_back({level, rules, players});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<SoakCase>& info)
{
    return "Level" + std::to_string(info.param.level + 1) + (info.param.extendedRules ? "Extended" : "Normal") +
           std::to_string(info.param.players) + "P";
}

INSTANTIATE_TEST_SUITE_P(EveryCave, Soak, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
