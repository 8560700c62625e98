// libFuzzer target for the cave world: the input is a cave, its lists and a
// sequence of steps; the sanitizers watch every access and the target traps
// on a broken invariant. Built and run by scripts/fuzz.sh world.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "shell/GameClock.h"
#include "shell/GameState.h"
#include "world/World.h"

namespace {

// Any cell code, by its row in the cell table.
CellCode AnyCode(unsigned n) { return CellKinds[n % CELL_KIND_COUNT].code; }

// Reads the input front to back. Past the end Byte gives 0, so the setup below works with an input
// of any length, even an empty one.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at;
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    bool Empty() const { return at >= size; }
};

// A reference, so assigning to it moves the hand clock itself.
int32_t& now = handClock;  // the clock, moved by the input

// The cave and its lists come from a small generator seeded by the input, so
// that short inputs already reach the steps; single cells are set by the steps.
uint32_t generator;
uint32_t Next()
{
    // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat after short
    // periods, so they are dropped and 24 bits remain.
    generator = generator * 1664525u + 1013904223u;
    return generator >> 8;
}

// Mostly the outer rows and columns and the corners.
void Position(uint8_t& column, uint8_t& row)
{
    // One draw serves everything: bits 16 and 18 decide whether column and row are forced to an
    // edge, bits 17 and 19 to which one. About a quarter of the positions are corners.
    const uint32_t r = Next();
    column = static_cast<uint8_t>(r % MAP_COLUMNS);
    row = static_cast<uint8_t>((r >> 8) % MAP_ROWS);
    if (r & 0x10000) column = (r & 0x20000) ? 0 : MAP_COLUMNS - 1;
    if (r & 0x40000) row = (r & 0x80000) ? 0 : MAP_ROWS - 1;
}

void FillCreatures(Input& in, CreatureList& list, CellCode code)
{
    // The extra 1 lets a list be completely full.
    list.count = in.Byte() % (LIST_CAPACITY + 1);
    // Either 0 or a time from 128 ms before to 127 ms after now.
    list.deadline = in.Byte() ? ClockPlus(now, in.Byte() - 128) : 0;
    for (uint32_t i = 0; i < list.count; ++i) {
        CreatureRecord& entry = list.entries[i];
        Position(entry.column, entry.row);
        const uint32_t flags = Next();
        entry.inUse = (flags & 7) != 0;
        entry.heading = static_cast<Direction>((flags >> 3) % 5);
        // About half the records get their cell drawn, so the steps also meet records whose cell
        // holds something else.
        if (flags & 0x100) CaveMap[CellIndex(entry.column, entry.row)] = code;
    }
}

void FillWalls(Input& in, WallList& list, CellCode code)
{
    list.count = in.Byte() % (LIST_CAPACITY + 1);
    for (uint32_t i = 0; i < list.count; ++i) {
        Position(list.entries[i].column, list.entries[i].row);
        if (Next() & 1) CaveMap[CellIndex(list.entries[i].column, list.entries[i].row)] = code;
    }
}

// A trap ends the process, which libFuzzer reports together with the input that led to it.
void Check()
{
    for (CellCode cell : CaveMap)
        if (!IsKnownCellCode(cell)) __builtin_trap();
    for (const CreatureList* list : {&FireflyList, &ButterflyList}) {
        if (list->count > LIST_CAPACITY) __builtin_trap();
        for (uint32_t i = 0; i < list->count; ++i)
            if (list->entries[i].column >= MAP_COLUMNS || list->entries[i].row >= MAP_ROWS) __builtin_trap();
    }
    for (const ExplosionRecord& record : ExplosionTable)
        if (record.inUse && (record.column >= MAP_COLUMNS || record.row >= MAP_ROWS || record.stage < 1 ||
                             record.stage > 3))
            __builtin_trap();
    if (magicWallFrame > 3) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in{data, size, 0};
    // Comes first, as the times below are relative to now. The byte becomes the top of the clock,
    // so 0x80 starts it at the most negative value.
    UseHandClock(static_cast<int32_t>(static_cast<uint32_t>(in.Byte()) << 24));

    // Inputs run one after another in the same process; state left by the previous one would make
    // a finding hard to repeat.
    ResetExplosions();
    ResetFireflies();
    ResetButterflies();
    ResetMagicWalls();
    ResetSieveWalls();
    const uint8_t settings = in.Byte();
    GameSettings.extendedRules = settings & 1;
    GameSettings.playerCount = (settings & 2) ? 2 : 1;
    Viewport = {static_cast<uint8_t>(in.Byte() % MAP_COLUMNS), static_cast<uint8_t>(in.Byte() % MAP_ROWS)};
    PlayerState[1].viewColumn = in.Byte();
    PlayerState[1].viewRow = in.Byte();
    SetAmoebaTiming(in.Byte() % 4, in.Byte());
    AmoebaThreshold = in.Byte();
    AmoebaCount = previousAmoebaCount = 0;
    amoebaStagnation = in.Byte();
    // From 25600 ms before now to 25400 ms after it, so the period may be over or still running.
    magicWallGroup = {static_cast<uint8_t>(settings >> 2 & 1), ClockPlus(now, (in.Byte() - 128) * 200)};
    sieveWallGroup = {static_cast<uint8_t>(settings >> 3 & 1), ClockPlus(now, (in.Byte() - 128) * 200)};
    srand(in.Byte());

    generator = static_cast<uint32_t>(in.Byte()) | static_cast<uint32_t>(in.Byte()) << 8;
    // The byte picks the common code and also its share: 128 gives it about half the cells, 0 none
    // beyond chance.
    const uint8_t busy = in.Byte();  // how much of the cave is one code
    const CellCode common = AnyCode(busy);
    for (CellCode& cell : CaveMap) {
        const uint32_t r = Next();
        cell = (r & 0xFF) < busy ? common : AnyCode(r >> 8);
    }
    // The lists come after the cave, because they draw their creatures and walls over it.
    FillCreatures(in, FireflyList, CELL_FIREFLY);
    FillCreatures(in, ButterflyList, CELL_BUTTERFLY);
    FillWalls(in, MagicWallList, CELL_MAGIC_WALL);
    FillWalls(in, SieveWallList, CELL_SIEVE_WALL);

    // A step takes three bytes, and the cap bounds the time spent on a long input.
    for (int step = 0; step < 1024 && !in.Empty(); ++step) {
        const uint8_t op = in.Byte();
        const uint8_t x = in.Byte(), y = in.Byte();
        // The top three bits are the time, 0 to 175 ms, and the low five the call: 0x41 moves the
        // clock by 50 ms and runs DiamondAtRest.
        now = ClockPlus(now, (op >> 5) * 25);
        if (op == 0xFF) GameSettings.extendedRules ^= 1;
        switch (op & 0x1F) {
        case 0: WorldTick(); break;
        case 1: DiamondAtRest(x % MAP_COLUMNS, y % MAP_ROWS); break;
        case 2: DiamondFalling(x % MAP_COLUMNS, y % MAP_ROWS); break;
        case 3: BoulderAtRest(x % MAP_COLUMNS, y % MAP_ROWS); break;
        case 4: BoulderFalling(x % MAP_COLUMNS, y % MAP_ROWS); break;
        // The explosion calls get the raw bytes, so positions beyond the map occur too.
        case 5: ExplodeToDiamonds(x, y); break;
        case 6: ExplodeToDebris(x, y); break;
        case 7: StepExplosions(); break;
        case 8: (void)ExplosionStageAt(x, y); break;
        case 9: MoveFireflies(); break;
        case 10: MoveButterflies(); break;
        case 11: (y & 1) ? KillFireflyAt(x % MAP_COLUMNS, y % MAP_ROWS) : KillButterflyAt(x % MAP_COLUMNS, y % MAP_ROWS); break;
        case 12: GrowAmoebaCell(x % MAP_COLUMNS, y % MAP_ROWS); break;
        case 13: ConvertAmoeba(static_cast<uint32_t>(x) * 3); break;
        case 14: StepMagicWalls(); StepSieveWalls(); break;
        case 15: GrowExpandingWall(x % MAP_COLUMNS, y % MAP_ROWS); break;
        // Operations 16 to 31 change one cell, which lets an input build a particular layout
        // between steps.
        default: CaveMap[CellIndex(x % MAP_COLUMNS, y % MAP_ROWS)] = AnyCode(op & 0x1F); break;
        }
        if (step % 32 == 0) Check();
    }
    // The loop checks after steps 0, 32, 64 and so on; this covers the steps since then.
    Check();
    return 0;
}
