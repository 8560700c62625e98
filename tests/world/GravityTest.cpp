// Boulders and diamonds: falling, rolling, landing and crushing, under both rule sets.
#include "player/Player.h"
#include "tests/world/WorldTestSupport.h"

namespace {

using Rows = std::initializer_list<const char*>;

// Only the drawn rectangle is compared, so before and after need the same number of rows, all of
// one width.
struct ScanCase {
    const char* name;
    bool extended;
    int column, row;  // where the drawing starts
    CellCode fill;    // the rest of the map
    Rows before;
    int ticks;
    Rows after;
};

// The scan runs from the bottom row up and from left to right. A falling column therefore moves as
// one, each object finding the cell below already vacated. An object rolled right is met again in
// the same tick and also falls, while one rolled left lies behind the scan and waits. The released
// boulder takes tick 1 to turn falling, ticks 2 to 4 to fall a row each and tick 5 to rest. Space
// as fill in edge cases leaves only the map's boundary to hold an object.
const ScanCase SCAN_CASES[] = {
    {"released boulder turns falling first", false, 0, 0, CELL_STEEL,
     {"SoS", "S-S", "S-S", "S-S", "S.S"}, 1, {"SOS", "S-S", "S-S", "S-S", "S.S"}},
    {"then falls one row per tick", false, 0, 0, CELL_STEEL,
     {"SoS", "S-S", "S-S", "S-S", "S.S"}, 3, {"S-S", "S-S", "SOS", "S-S", "S.S"}},
    {"and comes to rest on dirt", false, 0, 0, CELL_STEEL,
     {"SoS", "S-S", "S-S", "S-S", "S.S"}, 5, {"S-S", "S-S", "S-S", "SoS", "S.S"}},
    {"a falling column falls together", false, 0, 0, CELL_STEEL,
     {"SOS", "SDS", "SOS", "S-S", "S-S", "S.S"}, 1, {"S-S", "SOS", "SDS", "SOS", "S-S", "S.S"}},
    {"roll right ends one right and one down", false, 0, 0, CELL_STEEL,
     {"S-O-S", "S-o-S", "SWWWS"}, 1, {"S---S", "S-oOS", "SWWWS"}},
    {"roll left stops beside, falls next tick", false, 0, 0, CELL_STEEL,
     {"S-O.S", "S-o-S", "SWWWS"}, 1, {"SO-.S", "S-o-S", "SWWWS"}},
    {"roll left then falls", false, 0, 0, CELL_STEEL,
     {"S-O.S", "S-o-S", "SWWWS"}, 2, {"S--.S", "SOo-S", "SWWWS"}},
    {"normal rules: boulder on dirt stays", false, 0, 0, CELL_STEEL,
     {"S-o-S", "S-.-S", "SWWWS"}, 2, {"S-o-S", "S-.-S", "SWWWS"}},
    {"extended rules: boulder on dirt rolls off", true, 0, 0, CELL_STEEL,
     {"S-o-S", "S-.-S", "SWWWS"}, 2, {"S---S", "S-.OS", "SWWWS"}},
    {"normal rules: boulder resting on a player stays", false, 0, 0, CELL_STEEL,
     {"S-o-S", "S-P-S", "SWWWS"}, 3, {"S-o-S", "S-P-S", "SWWWS"}},
    {"extended rules: boulder resting on a player rolls away", true, 0, 0, CELL_STEEL,
     {"S-o-S", "S-P-S", "SWWWS"}, 2, {"S---S", "S-POS", "SWWWS"}},
    {"falling boulder in row 31 comes to rest", false, 36, 31, CELL_STEEL, {"SOS"}, 1, {"SoS"}},
    {"falling diamond in row 31 comes to rest", false, 36, 31, CELL_STEEL, {"SDS"}, 1, {"SdS"}},
    {"falling objects in the last cells come to rest", true, 38, 31, CELL_SPACE, {"DO"}, 1, {"do"}},
    {"resting boulder in the last cell sees steel around", true, 33, 30, CELL_SPACE,
     {"-------", "------o"}, 2, {"-------", "------o"}},
    {"resting boulder in row 31 rolls by the in-map wrap", true, 0, 31, CELL_SPACE, {"o-"}, 1, {"O-"}},
    {"falling boulder at (39, 30) sees steel past the last cell", true, 38, 30, CELL_SPACE,
     {"-O", "-."}, 1, {"O-", "-."}},
    {"diamond in the first cell sees steel before it", false, 0, 0, CELL_SPACE,
     {"d.", "d."}, 1, {"d.", "D."}},
    {"falling boulder in the first cell lands", false, 0, 0, CELL_SPACE, {"O.", "o."}, 1, {"o.", "O."}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScanCase; without it a failing case would be shown as raw bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// Each case becomes a test of its own with a fresh fixture, so no SetUp call by hand is needed
// here.
class ScanTest : public WorldTest, public testing::WithParamInterface<ScanCase> {};

TEST_P(ScanTest, MovesObjectsByTheScanOrder)
{
    const ScanCase& c = GetParam();
    GameSettings.extendedRules = c.extended;
    DrawCave(c.before, c.column, c.row, c.fill);
    Ticks(c.ticks);
    // The width is read from the first row, so a case needs at least one.
    const int width = static_cast<int>(strlen(*c.before.begin()));
    EXPECT_EQ(CaveText(c.column, c.row, width, static_cast<int>(c.before.size())), Text(c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanTest, testing::ValuesIn(SCAN_CASES), [](const auto& info) {
    std::string name;
    // GoogleTest allows only letters, digits and underscores in these names and wants them unique,
    // so two cases must differ in more than punctuation. The cast keeps isalnum defined for
    // negative char values.
    for (const char* c = info.param.name; *c; ++c) name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// A resting object with both sides free: does the code below let it roll?
struct RestCase {
    char object;  // 'o' or 'd'
    char below;
    bool extended;
    bool sidesFree;
    bool turnsFalling;
};

// Under normal rules a resting boulder rolls off 'd', 'o' and 'O' but not off 'D', while a diamond
// rolls off all four. Extended rules widen the set to the dirt, steel, player and creature cases
// here. Blocked sides hold the object under either rule set.
const RestCase REST_CASES[] = {
    {'o', 'd', false, true, true},  {'o', 'o', false, true, true},  {'o', 'O', false, true, true},
    {'o', 'D', false, true, false}, {'o', '.', false, true, false}, {'o', 'W', false, true, false},
    {'o', 'S', false, true, false}, {'o', 'M', false, true, false}, {'o', '=', false, true, false},
    {'o', 'X', false, true, false}, {'o', 'P', false, true, false}, {'o', 'F', false, true, false},
    {'o', 'B', false, true, false}, {'o', 'a', false, true, false}, {'o', '*', false, true, false},
    {'o', '+', false, true, false}, {'o', 'E', false, true, false}, {'o', ',', false, true, false},
    {'d', 'd', false, true, true},  {'d', 'o', false, true, true},  {'d', 'O', false, true, true},
    {'d', 'D', false, true, true},  {'d', '.', false, true, false}, {'d', 'P', false, true, false},
    {'o', '.', true, true, true},   {'o', 'D', true, true, true},   {'o', 'P', true, true, true},
    {'o', 'S', true, true, true},   {'o', '~', true, true, true},   {'d', 'B', true, true, true},
    {'o', 'o', false, false, false}, {'d', 'd', false, false, false}, {'o', '.', true, false, false},
};

TEST_F(WorldTest, RestingObjectsRollOffOnlyTheirRollOffSet)
{
    for (const RestCase& c : REST_CASES) {
        // The sides are set in both rows, because a roll needs the cell beside the object and the
        // one below that to be open.
        const char upper[] = {c.sidesFree ? '-' : '.', c.object, c.sidesFree ? '-' : '.', 0};
        const char lower[] = {c.sidesFree ? '-' : '.', c.below, c.sidesFree ? '-' : '.', 0};
        DrawCave({upper, lower, "SSS"}, 5, 5);
        GameSettings.extendedRules = c.extended;
        // Calling the handler directly tests a single decision: the object only changes to its
        // falling code, and moving is left to a later visit.
        if (c.object == 'o')
            BoulderAtRest(6, 5);
        else
            DiamondAtRest(6, 5);
        const CellCode resting = c.object == 'o' ? CELL_BOULDER : CELL_DIAMOND;
        const CellCode falling = c.object == 'o' ? CELL_BOULDER_FALLING : CELL_DIAMOND_FALLING;
        EXPECT_EQ(CaveMap[CellIndex(6, 5)], c.turnsFalling ? falling : resting)
            << c.object << " on " << c.below << (c.extended ? " extended" : " normal")
            << (c.sidesFree ? " sides free" : " sides blocked");
        EXPECT_EQ(CaveText(5, 6, 3, 1), lower) << "the handler never moves the object";
    }
}

// A falling object over a code it does not crush: does it roll or land?
struct FallCase {
    char object;  // 'O' or 'D'
    char below;
    bool extended;
    Rows after;
};

// With both sides open the object goes right. A falling boulder rolls off 'D' even under normal
// rules, although a resting one stays on it, so the two states have different sets.
const FallCase FALL_CASES[] = {
    {'O', 'd', false, {"--O", "-d-"}}, {'O', 'D', false, {"--O", "-D-"}}, {'D', 'o', false, {"--D", "-o-"}},
    {'D', 'O', false, {"--D", "-O-"}}, {'O', '.', false, {"-o-", "-.-"}}, {'D', '.', false, {"-d-", "-.-"}},
    {'O', 'W', false, {"-o-", "-W-"}}, {'O', '.', true, {"--O", "-.-"}},  {'D', 'M', true, {"--D", "-M-"}},
};

TEST_F(WorldTest, FallingObjectsRollOrLand)
{
    for (const FallCase& c : FALL_CASES) {
        const char upper[] = {'-', c.object, '-', 0};
        const char lower[] = {'-', c.below, '-', 0};
        DrawCave({upper, lower, "SSS"}, 5, 5);
        GameSettings.extendedRules = c.extended;
        // A whole tick would not do here: the scan would meet the object again after its roll to
        // the right and drop it into the lower row.
        if (c.object == 'O')
            BoulderFalling(6, 5);
        else
            DiamondFalling(6, 5);
        EXPECT_EQ(CaveText(5, 5, 3, 2), Text(c.after)) << c.object << " on " << c.below;
    }
}

// A falling object lands on a player standing at (10, 5): the block around
// the object's cell, rows 3..5, turns to diamonds (steel excepted).
struct CrushCase {
    const char* name;
    char object;
    uint8_t playerCount;
    bool player2OnTheCell;
    uint8_t player1Alive, player2Alive;
};

// Player 1's record is on the cell in every case. With two players and both on it only player 2
// dies, so player 2 is matched first; with one player the second record is ignored even when it
// matches.
const CrushCase CRUSH_CASES[] = {
    {"boulder, one player", 'O', 1, false, 0, 1},
    {"diamond, one player", 'D', 1, false, 0, 1},
    {"one player, player 2's record on the cell", 'O', 1, true, 0, 1},
    {"two players, player 2 on the cell", 'O', 2, true, 1, 0},
    {"two players, player 2 elsewhere", 'D', 2, false, 0, 1},
};

TEST_F(WorldTest, LandingOnAPlayerCrushesThePlayerStandingThere)
{
    for (const CrushCase& c : CRUSH_CASES) {
        DrawCave({"S..", "...", ".P.", "..."}, 9, 3, CELL_DIRT);
        CaveMap[CellIndex(10, 4)] = CellFromChar(c.object).code;
        GameSettings.playerCount = c.playerCount;
        // Player positions are relative to the viewport: 4 + 6 and 2 + 3 give map cell (10, 5),
        // where the 'P' is drawn. Changing one without the other would move the player off the
        // cell.
        Viewport = {4, 2};
        PlayerState[0] = {6, 3, 0, 1, 1, 1, 0};
        PlayerState[1] = {static_cast<uint8_t>(c.player2OnTheCell ? 6 : 0), 3, 0, 0, 1, 0, 0};
        WorldTick();
        // The untouched dirt in row 6 shows that the block is centred on the object at (10, 4) and
        // not on the player. Steel at (9, 3) survives as in other explosions.
        EXPECT_EQ(CaveText(8, 2, 5, 5), Text({".....", ".Sdd.", ".ddd.", ".ddd.", "....."})) << c.name;
        EXPECT_EQ(PlayerState[0].alive, c.player1Alive) << c.name;
        EXPECT_EQ(PlayerState[1].alive, c.player2Alive) << c.name;
    }
}

TEST_F(WorldTest, ExtendedRulesLetAFallingObjectRollAwayFromAPlayer)
{
    struct Case {
        bool extended, sideFree, crushed;
    } cases[] = {{false, true, true}, {true, true, false}, {true, false, true}};
    // The rolling way out needs both the extended rules and an open side. A free side under normal
    // rules does not save the player, and neither do extended rules with the lower sides blocked.
    for (const Case& c : cases) {
        DrawCave({"S-O-S", c.sideFree ? "S-P-S" : "S.P.S", "SWWWS"}, 0, 0);
        GameSettings.extendedRules = c.extended;
        PlayerState[0] = {1, 1, 0, 1, 1, 1, 0};
        BoulderFalling(2, 0);
        EXPECT_EQ(PlayerState[0].alive, c.crushed ? 0 : 1);
        // The object is in row 0, so the block's centre is pulled down to row 1 and the player's
        // cell becomes a diamond.
        EXPECT_EQ(CaveMap[CellIndex(2, 1)], c.crushed ? CELL_DIAMOND : CELL_PLAYER);
    }
}

// A falling object lands on a listed creature at (10, 5): that entry ends and
// the block around the creature's cell, the object's cell included, explodes.
TEST_F(WorldTest, LandingOnACreatureEndsItsEntryAndExplodesAroundIt)
{
    struct Case {
        char object, creature;
        const char* block;
        // Eight records are the nine cells of the block less the steel at (11, 6). The creature
        // decides the kind of explosion in these cases, whichever object lands on it.
        int debrisRecords;
    } cases[] = {
        {'D', 'B', "ddd\nddd\nddS", 0},
        {'O', 'B', "ddd\nddd\nddS", 0},
        {'O', 'F', "***\n***\n**S", 8},
        {'D', 'F', "***\n***\n**S", 8},
    };
    for (const Case& c : cases) {
        SetUp();
        const char upper[] = {'.', c.object, '.', 0};
        const char middle[] = {'.', c.creature, '.', 0};
        DrawCave({upper, middle, "..S"}, 9, 4, CELL_DIRT);
        CreatureList& list = c.creature == 'B' ? ButterflyList : FireflyList;
        // This entry comes first and lies far away, so ending the first entry without comparing
        // positions would be noticed.
        AddCreature(list, 20, 20);
        AddCreature(list, 10, 5);
        CaveMap[CellIndex(20, 20)] = CellFromChar(c.creature).code;
        WorldTick();
        EXPECT_EQ(CaveText(9, 4, 3, 3), c.block) << c.object << " on " << c.creature;
        EXPECT_EQ(CaveText(9, 3, 3, 1), "...") << "the row above is untouched";
        EXPECT_EQ(list.entries[1].inUse, 0);
        EXPECT_EQ(list.entries[0].inUse, 1) << "only the entry on that cell ends";
        EXPECT_EQ(list.count, 2u);
        int records = 0;
        for (const ExplosionRecord& record : ExplosionTable) records += record.inUse;
        EXPECT_EQ(records, c.debrisRecords);
    }
}

TEST_F(WorldTest, ScanDispatchesAmoebaAndExpandingWallsAndLeavesOtherCodes)
{
    // Every other code is left as it is; amoeba is counted even when it cannot grow.
    DrawCave({"SSSSSSSSSSSSSSSSSSSS", "S.,*+~PBFW=MESaS12XS", "SSSSSSSSSSSSSSSSSSSS"}, 0, 0);
    // Objects that fall are left out of the row, since they could change on their own and hide a
    // wrong dispatch.
    const std::string before = CaveText(0, 0, 20, 3);
    Ticks(3);
    EXPECT_EQ(CaveText(0, 0, 20, 3), before);
    EXPECT_EQ(AmoebaCount, 1u);
    EXPECT_EQ(previousAmoebaCount, 1u);
    // The first tick changes the count from 0 to 1 and so leaves the counter at 0; the two
    // unchanged ticks after it bring it to 2.
    EXPECT_EQ(amoebaStagnation, 2u);
}

}  // namespace
