// The level start: markers, object lists, parameters, and a clean slate on
// every attempt.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/TestSupport.h"
#include "world/LevelScan.h"
#include "world/World.h"

namespace {

class LevelStart : public testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        UseFakeClock(5000);
        GameSettings.playerCount = 1;
    }
    void TearDown() override { UseRealClock(); }

    static void Start(int levelIndex, uint8_t players = 1)
    {
        GameSettings.levelNumber = levelIndex;
        GameSettings.playerCount = players;
        StartLevel();
    }
};

using LevelStartDeathTest = LevelStart;

struct Cell {
    int column;
    int row;
    bool operator==(const Cell&) const = default;
};

std::vector<Cell> MapCellsHolding(CellCode code)
{
    std::vector<Cell> found;
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int column = 0; column < MAP_COLUMNS; ++column)
            if (CaveMap[CellIndex(column, row)] == code) found.push_back({column, row});
    return found;
}

std::vector<Cell> InUse(const CreatureList& list)
{
    std::vector<Cell> cells;
    for (uint32_t i = 0; i < list.count; ++i) {
        EXPECT_EQ(list.entries[i].inUse, 1) << i;
        EXPECT_EQ(list.entries[i].heading, DIR_LEFT) << i;
        cells.push_back({list.entries[i].column, list.entries[i].row});
    }
    return cells;
}

std::vector<Cell> Listed(const WallList& list)
{
    std::vector<Cell> cells;
    for (uint32_t i = 0; i < list.count; ++i) cells.push_back({list.entries[i].column, list.entries[i].row});
    return cells;
}

}  // namespace

TEST_F(LevelStart, TutorialMarkersForOneAndTwoPlayers)
{
    const struct {
        uint8_t players;
        CellCode secondMarkerBecomes;
    } cases[] = {{1, CELL_DIRT}, {2, CELL_PLAYER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.players) << " player(s)");
        PlayerState[0] = PlayerRecord{9, 9, 7, 9, 0, 9, 1};
        PlayerState[1] = PlayerRecord{9, 9, 7, 9, 0, 9, 0};
        Start(0, c.players);
        EXPECT_EQ(CaveMap[CellIndex(1, 1)], CELL_PLAYER);
        EXPECT_EQ(CaveMap[CellIndex(3, 7)], c.secondMarkerBecomes);
        EXPECT_EQ(MapCellsHolding(CELL_PLAYER).size(), c.players);
        EXPECT_TRUE(MapCellsHolding(CELL_PLAYER1_START).empty());
        EXPECT_TRUE(MapCellsHolding(CELL_PLAYER2_START).empty());

        // Player 2's record is filled in a one-player game too; the joystick
        // flags belong to the options dialog and stay.
        const PlayerRecord one = PlayerState[0], two = PlayerState[1];
        EXPECT_EQ((Cell{one.viewColumn, one.viewRow}), (Cell{1, 1}));
        EXPECT_EQ((Cell{two.viewColumn, two.viewRow}), (Cell{3, 7}));
        EXPECT_EQ(one.partner, 1);
        EXPECT_EQ(one.isFirstPlayer, 1);
        EXPECT_EQ(two.partner, 0);
        EXPECT_EQ(two.isFirstPlayer, 0);
        for (const PlayerRecord& player : {one, two}) {
            EXPECT_EQ(player.alive, 1);
            EXPECT_EQ(player.frame, 0);
        }
        EXPECT_EQ(one.usesJoystick, 1);
        EXPECT_EQ(two.usesJoystick, 0);
    }
}

// Every level: the map is the layout with its start markers replaced, the
// exit stays closed where the layout has it, the lists hold every listed kind
// in scan order, every creature faces left, and the level's parameters apply.
TEST_F(LevelStart, EveryLevelLoadsItsLayoutListsAndParameters)
{
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level + 1);
        Start(level, 2);
        const CellCode* layout = &LevelTable[level * MAP_CELLS];
        for (int i = 0; i < MAP_CELLS; ++i) {
            CellCode want = layout[i];
            if (want == CELL_PLAYER1_START || want == CELL_PLAYER2_START) want = CELL_PLAYER;
            ASSERT_EQ(CaveMap[i], want) << "cell " << i % MAP_COLUMNS << ", " << i / MAP_COLUMNS;
        }
        std::vector<Cell> exits = MapCellsHolding(CELL_EXIT);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ((Cell{ExitPosition.column, ExitPosition.row}), exits[0]);

        EXPECT_EQ(InUse(FireflyList), MapCellsHolding(CELL_FIREFLY));
        EXPECT_EQ(InUse(ButterflyList), MapCellsHolding(CELL_BUTTERFLY));
        EXPECT_EQ(Listed(MagicWallList), MapCellsHolding(CELL_MAGIC_WALL));
        EXPECT_EQ(Listed(SieveWallList), MapCellsHolding(CELL_SIEVE_WALL));

        const LevelParameterRow& parameters = LevelParameters[level];
        EXPECT_EQ(PlayState.diamondValue, parameters.diamondValue);
        EXPECT_EQ(PlayState.diamondsNeeded, parameters.diamondsNeeded);
        EXPECT_EQ(PlayState.timeLeft, parameters.timeSeconds);

        // Level 4 has the short slow phase and the fast amoeba; the others
        // keep the timing every start sets first.
        const bool fast = level == 3;
        EXPECT_EQ(AmoebaThreshold, 3);
        EXPECT_EQ(amoebaFastThreshold, fast ? 185 : 14);
        EXPECT_EQ(amoebaSlowDeadline, fakeNow + (fast ? 3000 : 80000));
    }
}

TEST_F(LevelStart, ExitPositionsAndListsOfChosenLevels)
{
    Start(0);
    EXPECT_EQ((Cell{ExitPosition.column, ExitPosition.row}), (Cell{39, 30}));
    EXPECT_EQ(FireflyList.count, 2u);
    Start(7);
    EXPECT_EQ((Cell{ExitPosition.column, ExitPosition.row}), (Cell{37, 28}));
    EXPECT_EQ(CaveMap[CellIndex(37, 28)], CELL_EXIT);

    Start(6);
    EXPECT_EQ(ButterflyList.count, 19u);
    EXPECT_EQ(FireflyList.count, 3u);

    Start(2);
    ASSERT_EQ(ButterflyList.count, 6u);
    EXPECT_EQ((Cell{ButterflyList.entries[0].column, ButterflyList.entries[0].row}), (Cell{11, 24}));
    EXPECT_EQ((Cell{ButterflyList.entries[5].column, ButterflyList.entries[5].row}), (Cell{1, 29}));
    for (uint32_t i = 0; i < ButterflyList.count; ++i) {
        EXPECT_GE(ButterflyList.entries[i].row, 24);
        EXPECT_LE(ButterflyList.entries[i].row, 29);
    }
}

TEST_F(LevelStart, RestartRestoresTheAttemptExactly)
{
    Start(6, 2);
    std::vector<CellCode> map(CaveMap, CaveMap + MAP_CELLS);
    const CreatureList butterflies = ButterflyList, fireflies = FireflyList;
    const PlayerRecord one = PlayerState[0], two = PlayerState[1];

    // An attempt goes badly: creatures move and die, diamonds go, debris
    // lies about, walls ran, players died, the view scrolled.
    memset(CaveMap, CELL_DEBRIS, 300);
    ButterflyList.entries[0].inUse = 0;
    ButterflyList.entries[1].column = 30;
    ButterflyList.entries[2].heading = DIR_NONE;
    FireflyList.entries[0].inUse = 0;
    FireflyList.deadline = 12345;
    ButterflyList.deadline = 12345;
    for (int i = 0; i < 10; ++i) ExplosionTable[i] = ExplosionRecord{1, 3, 4, 2, 999};
    magicWallGroup.activated = 1;
    sieveWallGroup.activated = 1;
    PlayerState[0] = PlayerRecord{20, 5, 6, 1, 0, 1, 0};
    PlayerState[1] = PlayerRecord{22, 9, 9, 0, 0, 0, 0};
    Viewport = ViewportRecord{5, 1};
    PlayState.diamondsCollected = 40;
    PlayState.diamondsNeeded = 55;
    PlayState.timeLeft = 3;
    PlayState.levelComplete = 1;
    quitCounter = 9;
    AmoebaCount = 77;
    amoebaStagnation = 100;

    Start(6, 2);
    EXPECT_EQ(std::vector<CellCode>(CaveMap, CaveMap + MAP_CELLS), map);
    EXPECT_EQ(memcmp(&ButterflyList, &butterflies, sizeof butterflies), 0);
    EXPECT_EQ(memcmp(&FireflyList, &fireflies, sizeof fireflies), 0);
    EXPECT_EQ(ButterflyList.deadline, 0);
    for (const ExplosionRecord& record : ExplosionTable) EXPECT_EQ(record.inUse, 0);
    EXPECT_EQ(magicWallGroup.activated, 0);
    EXPECT_EQ(sieveWallGroup.activated, 0);
    EXPECT_EQ(memcmp(&PlayerState[0], &one, sizeof one), 0);
    EXPECT_EQ(memcmp(&PlayerState[1], &two, sizeof two), 0);
    EXPECT_EQ(Viewport.originColumn, 0);
    EXPECT_EQ(Viewport.originRow, 0);
    EXPECT_EQ(PlayState.diamondsCollected, 0);
    EXPECT_EQ(PlayState.diamondsNeeded, 95);
    EXPECT_EQ(PlayState.timeLeft, 120);
    EXPECT_EQ(PlayState.levelComplete, 0);
    EXPECT_EQ(quitCounter, 0);
    EXPECT_EQ(AmoebaCount, 0u);
    EXPECT_EQ(amoebaStagnation, 0u);
}

// A level index the front end never offers: debug builds stop on it, other
// builds play the first level rather than read past the table.
TEST_F(LevelStartDeathTest, LevelIndexOutsideTheTable)
{
#if !GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
    GTEST_SKIP() << "a debug build stops here, and this system has no death tests (no fork under WebAssembly)";
#endif
    for (int level : {-1, LEVEL_COUNT, 1000}) {
        SCOPED_TRACE(level);
        memset(CaveMap, CELL_DEBRIS, sizeof CaveMap);
        GameSettings.levelNumber = level;
#if GTEST_HAS_DEATH_TEST
        EXPECT_DEBUG_DEATH(StartLevel(), "level");
#else
        StartLevel();  // a release build: no stop to watch for
#endif
#ifdef NDEBUG
        EXPECT_EQ(CaveMap[CellIndex(1, 1)], CELL_PLAYER);
        EXPECT_EQ(CaveMap[CellIndex(39, 28)], CELL_FIREFLY);
        EXPECT_TRUE(MapCellsHolding(CELL_DEBRIS).empty());
        EXPECT_EQ((Cell{ExitPosition.column, ExitPosition.row}), (Cell{39, 30}));
        EXPECT_EQ(PlayState.diamondsNeeded, 30);
#endif
    }
}

// A drawn map with more of one kind than a list holds: the first 256 are
// listed, in scan order, and nothing is written past the list.
TEST_F(LevelStart, MarkersBeyondTheListCapacityAreLeftOut)
{
    const struct {
        char kind;
        CellCode code;
    } kinds[] = {{'M', CELL_MAGIC_WALL}, {'=', CELL_SIEVE_WALL}, {'F', CELL_FIREFLY}, {'B', CELL_BUTTERFLY}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        DrawCave({"12E"}, 0, 31, kind.code);  // 31 full rows: 1240 of one kind
        ResetFireflies();
        ResetButterflies();
        ResetMagicWalls();
        ResetSieveWalls();
        ScanLayoutMarkers();

        std::vector<Cell> listed;
        switch (kind.code) {
        case CELL_MAGIC_WALL: listed = Listed(MagicWallList); break;
        case CELL_SIEVE_WALL: listed = Listed(SieveWallList); break;
        case CELL_FIREFLY: listed = InUse(FireflyList); break;
        default: listed = InUse(ButterflyList); break;
        }
        ASSERT_EQ(listed.size(), LIST_CAPACITY);
        EXPECT_EQ(listed.front(), (Cell{0, 0}));
        EXPECT_EQ(listed.back(), (Cell{15, 6}));  // the 256th cell in scan order
        EXPECT_EQ((Cell{ExitPosition.column, ExitPosition.row}), (Cell{2, 31}));
        EXPECT_EQ(CaveMap[CellIndex(0, 31)], CELL_PLAYER);
    }
}
