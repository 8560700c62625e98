// Fireflies and butterflies: the 125 ms step, wall following, amoeba contact and kills.
#include "tests/world/WorldTestSupport.h"

namespace {

using Rows = std::initializer_list<const char*>;

// One step of both lists: the first call of a level arms the deadlines.
void Step()
{
    // The advance equals the step period exactly, and a list is due at its deadline itself, so
    // each call gives both lists one step with nothing left to catch up.
    fakeNow += 125;
    MoveFireflies();
    MoveButterflies();
}

// Spends the call that only sets each list's deadline to now plus 125. Without it the first Step
// would arm the lists instead of moving them, and each expected position would come one step late.
void Arm()
{
    MoveFireflies();
    MoveButterflies();
}

// Also serves in the amoeba tables further down, where only column and row are read and the
// heading is a filler 0.
struct Place {
    int column, row;
    Direction heading;
};

// The cave is drawn from cell (0, 0), so start and path are plain map coordinates. The first place
// in path is the one after the first step, not the start.
struct PathCase {
    const char* name;
    Rows cave;
    CellCode fill;
    Place start;
    std::initializer_list<Place> path;  // after each step
};

// The expected paths follow one search order relative to the heading: right, ahead, left, back. At
// (10, 10) heading left the right-hand side is up, which is free, so the creature goes to (10, 9)
// heading up; four such turns close the square. In the corridor at (1, 1) heading left, up, ahead
// and down are steel, so it goes back to (2, 1) within the same step, without losing one to the
// turn.
const PathCase PATH_CASES[] = {
    {"open space: a clockwise 2 x 2 square", {}, CELL_SPACE, {10, 10, DIR_LEFT},
     {{10, 9, DIR_UP}, {11, 9, DIR_RIGHT}, {11, 10, DIR_DOWN}, {10, 10, DIR_LEFT},
      {10, 9, DIR_UP}, {11, 9, DIR_RIGHT}, {11, 10, DIR_DOWN}, {10, 10, DIR_LEFT}}},
    {"corridor: runs on and turns back at the end", {"SSSSSSSSS", "S------FS", "SSSSSSSSS"}, CELL_STEEL,
     {7, 1, DIR_LEFT},
     {{6, 1, DIR_LEFT}, {5, 1, DIR_LEFT}, {4, 1, DIR_LEFT}, {3, 1, DIR_LEFT}, {2, 1, DIR_LEFT},
      {1, 1, DIR_LEFT}, {2, 1, DIR_RIGHT}, {3, 1, DIR_RIGHT}}},
    {"corridor bend: keeps the wall on its right", {"SSSSS", "SS-SS", "S--FS", "SSSSS"}, CELL_STEEL,
     {3, 2, DIR_LEFT},
     {{2, 2, DIR_LEFT}, {2, 1, DIR_UP}, {2, 2, DIR_DOWN}, {1, 2, DIR_LEFT}, {2, 2, DIR_RIGHT},
      {3, 2, DIR_RIGHT}, {2, 2, DIR_LEFT}}},
    {"edge of the map: nothing outside is passable", {}, CELL_SPACE, {0, 0, DIR_LEFT},
     {{0, 1, DIR_DOWN}, {0, 2, DIR_DOWN}, {0, 3, DIR_DOWN}}},
    {"last cell of the map", {}, CELL_SPACE, {39, 31, DIR_DOWN},
     {{38, 31, DIR_LEFT}, {38, 30, DIR_UP}, {39, 30, DIR_RIGHT}, {39, 31, DIR_DOWN}}},
};

TEST_F(WorldTest, CreaturesFollowTheWallOnTheirRight)
{
    for (const PathCase& c : PATH_CASES) {
        for (bool butterfly : {false, true}) {
            SetUp();
            DrawCave(c.cave, 0, 0, c.fill);
            const CellCode code = butterfly ? CELL_BUTTERFLY : CELL_FIREFLY;
            // The drawings show 'F' at the start even for the butterfly round, so the cell is
            // overwritten with the code under test; the count of one below depends on it.
            CaveMap[CellIndex(c.start.column, c.start.row)] = code;
            AddCreature(butterfly ? ButterflyList : FireflyList, c.start.column, c.start.row, c.start.heading);
            // A reference into the list, not a copy: the creature is moved in its own entry, so
            // one lookup serves the whole path.
            const CreatureRecord& entry = (butterfly ? ButterflyList : FireflyList).entries[0];
            Arm();
            int step = 0;
            for (const Place& place : c.path) {
                Step();
                ++step;
                EXPECT_EQ(entry.column, place.column) << c.name << ", step " << step;
                EXPECT_EQ(entry.row, place.row) << c.name << ", step " << step;
                EXPECT_EQ(entry.heading, place.heading) << c.name << ", step " << step;
                EXPECT_EQ(CaveMap[CellIndex(place.column, place.row)], code) << c.name << ", step " << step;
                // A count of one shows that the cell left behind was cleared.
                EXPECT_EQ(CountCells(code), 1) << c.name << ", step " << step;
            }
        }
    }
}

TEST_F(WorldTest, CreaturesStepEvery125MillisecondsAndCatchUp)
{
    DrawCave({}, 0, 0, CELL_SPACE);
    // Steel in the even rows leaves corridors one cell high. In open space the creature would turn
    // up at once and circle instead of running left.
    for (int row = 0; row < MAP_ROWS; row += 2)
        for (int column = 0; column < MAP_COLUMNS; ++column) CaveMap[CellIndex(column, row)] = CELL_STEEL;
    CaveMap[CellIndex(39, 5)] = CELL_FIREFLY;
    AddCreature(FireflyList, 39, 5);  // runs left along row 5, one column per step
    const CreatureRecord& entry = FireflyList.entries[0];
    struct Call {
        int32_t at;
        int column;
        int32_t deadline;
    } calls[] = {
        {1000, 39, 1125},  // the first call arms the deadline
        {1124, 39, 1125},
        {1125, 38, 1250},  // due at the deadline itself
        {1600, 37, 1375},  // late: the deadline moves on from its old value...
        {1600, 36, 1500},
        {1600, 35, 1625},  // ...one step per call until it is ahead again
        {1600, 35, 1625},
    };
    // The deadline grows by 125 from its own old value, not from the current time, so no step is
    // lost. From 1125 to 1600 the steps of 1250, 1375 and 1500 fall due; three calls at 1600 make
    // them one by one, and the fourth finds the deadline at 1625 and does nothing.
    for (const Call& call : calls) {
        fakeNow = call.at;
        MoveFireflies();
        EXPECT_EQ(entry.column, call.column) << "at " << call.at;
        EXPECT_EQ(FireflyList.deadline, call.deadline) << "at " << call.at;
    }

    // An empty list arms its deadline but never moves it.
    fakeNow = 5000;
    MoveButterflies();
    fakeNow = 9000;
    MoveButterflies();
    EXPECT_EQ(ButterflyList.deadline, 5125);
}

TEST_F(WorldTest, CreaturesPassOnlySpaceAndTheFlashes)
{
    // Amoeba 'a' is left out, because contact with it ends the creature before the question of
    // passing arises.
    const char codes[] = "-+~.,*dDoOWSM=XPBFE12";
    for (const char* c = codes; *c; ++c) {
        SetUp();
        const char middle[] = {*c, 'F', *c, 0};
        const char outer[] = {*c, *c, *c, 0};
        DrawCave({outer, middle, outer}, 4, 4);
        AddCreature(FireflyList, 5, 5);
        Arm();
        Step();
        // The expectation comes from CreaturesPass, so this checks that movement agrees with that
        // predicate for each code.
        const bool passes = CreaturesPass(CellFromChar(*c).code);
        // With the same code on all sides the first direction tried decides. A creature added
        // without a heading behaves as if heading left, so that direction is up, from row 5 to row
        // 4.
        EXPECT_EQ(FireflyList.entries[0].row, passes ? 4 : 5) << "into '" << *c << "'";
        EXPECT_EQ(FireflyList.entries[0].heading, passes ? DIR_UP : DIR_NONE) << "into '" << *c << "'";
        EXPECT_EQ(CaveMap[CellIndex(5, 5)], passes ? CELL_SPACE : CELL_FIREFLY) << "into '" << *c << "'";
    }
}

TEST_F(WorldTest, StuckCreatureTurnsLeftAndMovesOnOnceFreeWithItsOneEntry)
{
    // A boxed-in creature alternates between two states: a failed search leaves DIR_NONE, and the
    // next step from DIR_NONE tries only the cell above and otherwise sets DIR_LEFT without
    // moving. The order of the steps below matters, since the cell above has to open while the
    // heading is DIR_NONE.
    DrawCave({"...", ".B.", "..."}, 4, 4, CELL_DIRT);
    AddCreature(ButterflyList, 5, 5);
    const CreatureRecord& entry = ButterflyList.entries[0];
    Arm();
    Step();
    EXPECT_EQ(entry.heading, DIR_NONE) << "boxed in";
    Step();
    EXPECT_EQ(entry.heading, DIR_LEFT) << "the cell above still blocked: turn, no move";
    Step();
    EXPECT_EQ(entry.heading, DIR_NONE);
    EXPECT_EQ(CaveText(4, 4, 3, 3), "...\n.B.\n...");

    CaveMap[CellIndex(5, 4)] = CELL_SPACE;  // the cell above opens while it is stuck
    Step();
    EXPECT_EQ(CaveText(4, 3, 3, 4), "...\n.B.\n.-.\n...") << "it moves up, leaving no copy behind";
    EXPECT_EQ(entry.column, 5);
    EXPECT_EQ(entry.row, 4);
    EXPECT_EQ(entry.heading, DIR_UP);
    EXPECT_EQ(ButterflyList.count, 1u);
    Step();
    EXPECT_EQ(CaveText(4, 3, 3, 4), "...\n.-.\n.B.\n...") << "and keeps moving by the table";
    EXPECT_EQ(entry.heading, DIR_DOWN);
}

// A creature at (10, 10) boxed in dirt, with amoeba next to it.
struct ContactCase {
    const char* name;
    bool butterfly;
    bool extended;
    std::initializer_list<Place> amoeba;
    int centreColumn, centreRow;  // -1: no contact
    char block;
};

// Fireflies leave debris under the normal rules and diamonds under the extended ones; butterflies
// leave diamonds under both. The sides are looked at in the order left, right, above. The two
// cases with a choice list the losing cell first, so the order of this table cannot be what
// decides.
const ContactCase CONTACT_CASES[] = {
    {"firefly, amoeba left, normal rules", false, false, {{9, 10, 0}}, 9, 10, '*'},
    {"firefly, amoeba left, extended rules", false, true, {{9, 10, 0}}, 9, 10, 'd'},
    {"butterfly, amoeba left, normal rules", true, false, {{9, 10, 0}}, 9, 10, 'd'},
    {"butterfly, amoeba left, extended rules", true, true, {{9, 10, 0}}, 9, 10, 'd'},
    {"firefly, amoeba right", false, false, {{11, 10, 0}}, 11, 10, '*'},
    {"butterfly, amoeba above", true, false, {{10, 9, 0}}, 10, 9, 'd'},
    {"firefly, amoeba above, extended rules", false, true, {{10, 9, 0}}, 10, 9, 'd'},
    {"amoeba left and right: left first", false, false, {{11, 10, 0}, {9, 10, 0}}, 9, 10, '*'},
    {"amoeba right and above: right first", true, false, {{10, 9, 0}, {11, 10, 0}}, 11, 10, 'd'},
    {"firefly, amoeba below only", false, false, {{10, 11, 0}}, -1, -1, 0},
    {"butterfly, amoeba diagonal only", true, true, {{9, 9, 0}, {11, 11, 0}}, -1, -1, 0},
};

TEST_F(WorldTest, CreaturesTouchingAmoebaExplodeCentredOnTheAmoebaCell)
{
    for (const ContactCase& c : CONTACT_CASES) {
        SetUp();
        GameSettings.extendedRules = c.extended;
        DrawCave({}, 0, 0, CELL_DIRT);
        for (const Place& cell : c.amoeba) CaveMap[CellIndex(cell.column, cell.row)] = CELL_AMOEBA;
        CaveMap[CellIndex(10, 10)] = c.butterfly ? CELL_BUTTERFLY : CELL_FIREFLY;
        AddCreature(c.butterfly ? ButterflyList : FireflyList, 10, 10);
        const CreatureRecord& entry = (c.butterfly ? ButterflyList : FireflyList).entries[0];
        Arm();
        Step();
        // Without contact the creature has to stay alive and the amoeba whole, which also rules
        // out an explosion that merely spared the entry.
        if (c.centreColumn < 0) {
            EXPECT_EQ(entry.inUse, 1) << c.name;
            EXPECT_EQ(CountCells(CELL_AMOEBA), static_cast<int>(c.amoeba.size())) << c.name;
            continue;
        }
        EXPECT_EQ(entry.inUse, 0) << c.name;
        const std::string row(3, c.block);
        EXPECT_EQ(CaveText(c.centreColumn - 1, c.centreRow - 1, 3, 3), row + "\n" + row + "\n" + row) << c.name;
        // Exactly nine cells on the whole map means one explosion, even where two amoeba cells
        // touch the creature.
        EXPECT_EQ(CountCells(c.block == '*' ? CELL_DEBRIS : CELL_DIAMOND), 9) << c.name;
    }
}

// At the map's edge a creature sees steel beyond it, not the far end of the
// neighbouring row; an explosion there is pulled inside like any other.
TEST_F(WorldTest, AmoebaContactAtTheEdgesStaysInsideTheMap)
{
    // The first two cases place the amoeba where a bare index step would find it: with 40 columns,
    // (0, 10) is index 400, and 399 is (39, 9). In the contact cases the block is centred on the
    // amoeba and then pulled in: (39, 30) becomes centre (38, 30), whose upper-left cell is (37,
    // 29).
    struct Case {
        Place creature, amoeba;
        int left, top;  // the block's upper-left cell; -1: no contact
    } cases[] = {
        {{0, 10, 0}, {39, 9, 0}, -1, -1},   // index - 1 of column 0
        {{39, 10, 0}, {0, 11, 0}, -1, -1},  // index + 1 of column 39
        {{5, 0, 0}, {5, 31, 0}, -1, -1},
        {{0, 0, 0}, {1, 0, 0}, 0, 0},
        {{39, 31, 0}, {39, 30, 0}, 37, 29},
        {{0, 31, 0}, {0, 30, 0}, 0, 29},
        {{39, 0, 0}, {38, 0, 0}, 37, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        DrawCave({}, 0, 0, CELL_DIRT);
        CaveMap[CellIndex(c.amoeba.column, c.amoeba.row)] = CELL_AMOEBA;
        CaveMap[CellIndex(c.creature.column, c.creature.row)] = CELL_BUTTERFLY;
        AddCreature(ButterflyList, c.creature.column, c.creature.row);
        Arm();
        Step();
        EXPECT_EQ(ButterflyList.entries[0].inUse, c.left < 0 ? 1 : 0)
            << "creature at (" << c.creature.column << ", " << c.creature.row << ")";
        if (c.left >= 0) {
            EXPECT_EQ(CaveText(c.left, c.top, 3, 3), "ddd\nddd\nddd");
            EXPECT_EQ(CountCells(CELL_DIAMOND), 9);
        }
    }
}

TEST_F(WorldTest, KillEndsTheFirstLivingEntryOnTheCell)
{
    // Both cells show fireflies, but entries are added for the left one only, so the map and the
    // list disagree about (6, 5).
    DrawCave({"FF"}, 5, 5, CELL_DIRT);
    AddCreature(FireflyList, 5, 5);
    FireflyList.entries[0].inUse = 0;  // ended earlier
    AddCreature(FireflyList, 5, 5);
    AddCreature(FireflyList, 5, 5);
    KillFireflyAt(5, 5);
    EXPECT_EQ(FireflyList.entries[1].inUse, 0);
    EXPECT_EQ(FireflyList.entries[2].inUse, 1);
    EXPECT_EQ(CaveMap[CellIndex(5, 5)], CELL_DIAMOND);

    // The search goes by the list and not by the map: the firefly drawn at (6, 5) has no entry, so
    // its cell stays as it is.
    KillFireflyAt(6, 5);  // no entry there
    KillButterflyAt(6, 5);
    EXPECT_EQ(CaveMap[CellIndex(6, 5)], CELL_FIREFLY);
    // Ending an entry clears inUse but keeps its slot, so count includes ended entries and is not
    // the number alive.
    EXPECT_EQ(FireflyList.count, 3u);
}

TEST_F(WorldTest, EndedEntriesAreSkippedAndCoveredCreaturesWalkOn)
{
    DrawCave({}, 0, 0, CELL_SPACE);
    CaveMap[CellIndex(10, 10)] = CELL_BUTTERFLY;
    CaveMap[CellIndex(20, 20)] = CELL_BUTTERFLY;
    AddCreature(ButterflyList, 20, 20);
    AddCreature(ButterflyList, 10, 10);
    KillButterflyAt(20, 20);
    // The block covers columns 8 to 10 and rows 9 to 11. The butterfly at (10, 10) then has
    // diamonds above, left and below, and only (11, 10) is free. Its next step writes a space over
    // the diamond on its old cell, because moving does not check what that cell holds now.
    ExplodeToDiamonds(9, 10);  // covers the living butterfly's cell but leaves its entry in use
    Arm();
    Step();
    EXPECT_EQ(CaveMap[CellIndex(20, 20)], CELL_DIAMOND) << "the ended entry does not move";
    EXPECT_EQ(ButterflyList.entries[0].column, 20);
    EXPECT_EQ(ButterflyList.entries[1].column, 11) << "only the right side was free";
    EXPECT_EQ(CaveText(8, 9, 4, 3), "ddd-\ndd-B\nddd-") << "its old cell is cleared, diamond and all";
}

}  // namespace
