// Finds a run that finishes one cave and writes it as a run file. The player
// is steered by a search that tries its moves ahead with the real world
// steps: from a copy of the whole game it plays each candidate move and a
// short continuation pass by pass, and keeps the move whose future looks
// best (alive, diamonds taken, close to the next diamond or the open exit).
// The run itself is played through the real main loop; the search only picks
// the keys. The written file is played back once more before it is kept.
//
//   grottix_find_run --cave N [--rules 0|1] [--players 1|2] [--seed S]
//                    [--pass MS] [--via C,R]... [--keep-while-amoeba C,R]...
//                    [--horizon STEPS] --out FILE
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <string>
#include <vector>

#include "platform/headless/Headless.h"
#include "player/Player.h"
#include "render/Render.h"
#include "shell/GameClock.h"
#include "shell/MainLoop.h"
#include "shell/PlayRules.h"
#include "tools/runs/GameSnapshot.h"
#include "tools/runs/Playback.h"
#include "world/World.h"

namespace {

// glibc's rand() state, kept in a buffer of our own so that it can be copied
// with the rest of the game (initstate with the seed gives the same numbers
// as srand with it).
alignas(8) int32_t randState[32];
alignas(8) int32_t randScratch[32];

struct Position {
    GameSnapshot game;
    int32_t rand[32];
};

void SavePosition(Position& position)
{
    SaveGame(position.game);
    setstate(reinterpret_cast<char*>(randScratch));
    memcpy(position.rand, randState, sizeof randState);
    setstate(reinterpret_cast<char*>(randState));
}

void RestorePosition(const Position& position)
{
    RestoreGame(position.game);
    setstate(reinterpret_cast<char*>(randScratch));
    memcpy(randState, position.rand, sizeof randState);
    setstate(reinterpret_cast<char*>(randState));
}

struct Options {
    RecordedRun run;
    std::string out;
    std::vector<int> via;                // cells to stand on first, in order
    std::vector<bool> bomb;              // per via cell: wait there until stepping off crushes a creature
    std::vector<int> keepWhileAmoeba;    // cells not to enter while any amoeba lives
    int horizon = 10;
    int tries = 1;
    int maxPasses = 40000;
    bool verbose = false;
};
Options options;

// The play pass after its event check, as the main loop runs it, without
// the drawing (which changes nothing but a negative time shown as 0).
enum SimResult { SIM_GOES_ON, SIM_COMPLETE, SIM_LIFE_LOST };

SimResult SimulatePass(uint16_t keys)
{
    for (int k = 0; k < GAME_KEY_COUNT; ++k) headlessKeys[k] = (keys >> k) & 1;
    handClock = ClockPlus(handClock, options.run.passMilliseconds);

    // A play pass without the message check, the frame and Escape.
    AdvanceCave();
    StepPlayersWhenDue();
    switch (ApplyExitTimeAndDeath()) {
    case RULES_LEVEL_COMPLETE: return SIM_COMPLETE;
    case RULES_LIFE_LOST: return SIM_LIFE_LOST;
    case RULES_PLAY_ON: break;
    }
    if (PlayState.timeLeft < 0) PlayState.timeLeft = 0;  // as the status bar's time field does
    CheckBonusLives();
    CountTimeDown();
    return SIM_GOES_ON;
}

uint16_t KeyOf(Direction direction)
{
    switch (direction) {
    case DIR_LEFT: return 1u << KEY_LEFT;
    case DIR_RIGHT: return 1u << KEY_RIGHT;
    case DIR_UP: return 1u << KEY_UP;
    case DIR_DOWN: return 1u << KEY_DOWN;
    default: return 0;
    }
}

bool Dead() { return !PlayerState[0].alive || PlayState.dying; }

// Holds a direction until the next player step has been taken.
SimResult SimulateStep(Direction direction)
{
    const int32_t before = stepDeadline;
    for (int i = 0; i < 100; ++i) {
        const SimResult result = SimulatePass(KeyOf(direction));
        if (result != SIM_GOES_ON) return result;
        if (stepDeadline != before) return SIM_GOES_ON;
    }
    return SIM_GOES_ON;
}

int PlayerCell()
{
    return CellIndex(Viewport.originColumn + PlayerState[0].viewColumn, Viewport.originRow + PlayerState[0].viewRow);
}

bool AmoebaLives()
{
    for (int i = 0; i < MAP_CELLS; ++i)
        if (CaveMap[i] == CELL_AMOEBA) return true;
    return false;
}

int CreaturesAlive()
{
    int alive = 0;
    for (const CreatureList* list : {&FireflyList, &ButterflyList})
        for (uint32_t i = 0; i < list->count; ++i) alive += list->entries[i].inUse;
    return alive;
}

std::vector<int> banned(MAP_CELLS, 0);  // a target given up on, until that decision
int decisions = 0;
size_t viaDone = 0;

bool Deadly(CellCode code) { return code == CELL_FIREFLY || code == CELL_BUTTERFLY || code == CELL_AMOEBA; }

// Distances from the player over cells a step can enter, dearer next to the
// creatures and the amoeba and under loose boulders and diamonds.
struct Distances {
    int cost[MAP_CELLS];
    Direction first[MAP_CELLS];  // the first step of the way there
};

void FindDistances(Distances& d, bool keepOut)
{
    for (int i = 0; i < MAP_CELLS; ++i) {
        d.cost[i] = 1 << 29;
        d.first[i] = DIR_NONE;
    }
    const bool exitOpen = PlayState.diamondsNeeded < 0;
    const int exitCell = CellIndex(ExitPosition.column, ExitPosition.row);
    const int start = PlayerCell();
    typedef std::pair<int, int> Item;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    d.cost[start] = 0;
    queue.push({0, start});
    const int dc[4] = {-1, 1, 0, 0}, dr[4] = {0, 0, -1, 1};
    const Direction dirs[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
    while (!queue.empty()) {
        const auto [cost, at] = queue.top();
        queue.pop();
        if (cost != d.cost[at]) continue;
        if (at != start && at == exitCell) continue;
        const int column = at % MAP_COLUMNS, row = at / MAP_COLUMNS;
        for (int k = 0; k < 4; ++k) {
            const int c = column + dc[k], r = row + dr[k];
            if (c < 0 || c >= MAP_COLUMNS || r < 0 || r >= MAP_ROWS) continue;
            const int next = CellIndex(c, r);
            const CellCode code = CaveMap[next];
            int step = 1;
            if (next == exitCell) {
                if (!exitOpen) continue;
            } else if (code == CELL_BOULDER || code == CELL_BOULDER_FALLING) {
                const int c2 = c + dc[k];
                if (dr[k] != 0 || c2 < 0 || c2 >= MAP_COLUMNS || CaveMap[CellIndex(c2, r)] != CELL_SPACE) continue;
                step = 4;
            } else if (!PlayerEnters(code) || code == CELL_DIAMOND_FALLING) {
                continue;
            }
            if (keepOut && std::find(options.keepWhileAmoeba.begin(), options.keepWhileAmoeba.end(), next) !=
                               options.keepWhileAmoeba.end())
                continue;
            for (int j = 0; j < 8; ++j) {
                static const int nc[8] = {-1, 1, 0, 0, -1, 1, -1, 1}, nr[8] = {0, 0, -1, 1, -1, -1, 1, 1};
                if (j >= 4 && !GameSettings.extendedRules) break;
                const int cc = c + nc[j], rr = r + nr[j];
                if (cc >= 0 && cc < MAP_COLUMNS && rr >= 0 && rr < MAP_ROWS && Deadly(CaveMap[CellIndex(cc, rr)]))
                    step += 6;
            }
            if (r > 0) {
                const CellCode above = CaveMap[CellIndex(c, r - 1)];
                if (above == CELL_BOULDER_FALLING || above == CELL_DIAMOND_FALLING) step += 6;
            }
            const int total = cost + step;
            if (total < d.cost[next]) {
                d.cost[next] = total;
                d.first[next] = at == start ? dirs[k] : d.first[at];
                queue.push({total, next});
            }
        }
    }
}

// The cell the player heads for: the next cell to stand on first, else the
// open exit, else the nearest diamond not given up on. -1 when none is reachable.
int Target(const Distances& d)
{
    if (viaDone < options.via.size()) return options.via[viaDone];
    if (PlayState.diamondsNeeded < 0) return CellIndex(ExitPosition.column, ExitPosition.row);
    int best = -1;
    for (int i = 0; i < MAP_CELLS; ++i)
        if (CaveMap[i] == CELL_DIAMOND && banned[i] <= decisions && d.cost[i] < (1 << 29) &&
            (best < 0 || d.cost[i] < d.cost[best]))
            best = i;
    return best;
}

// How good a position is: alive, cave finished, diamonds still needed taken,
// nearness to the target. `neededBefore` is the count still needed at the decision.
int neededBefore = 0;
double Value(int collectedBefore)
{
    if (Dead()) return -1e9;
    if (PlayState.levelComplete) return 1e8;
    Distances d;
    FindDistances(d, AmoebaLives());
    const int target = Target(d);
    const int distance = target < 0 || d.cost[target] >= (1 << 29) ? 5000 : d.cost[target];
    const double via = 2000.0 * viaDone;
    const int taken = PlayState.diamondsCollected - collectedBefore;
    const int needed = std::min(taken, std::max(neededBefore, 0));
    int reachable = 0;
    for (int i = 0; i < MAP_CELLS; ++i) reachable += CaveMap[i] == CELL_DIAMOND && d.cost[i] < (1 << 29);
    return via + 1000.0 * needed + 5.0 * (taken - needed) + 20.0 * std::min(reachable, 400) - distance;
}

bool atBomb = false;
void NoteVia()
{
    while (viaDone < options.via.size() && !options.bomb[viaDone] && PlayerCell() == options.via[viaDone]) ++viaDone;
}

// Plays `steps` steps towards the target from the current position; a step
// that would kill the player at once is swapped for standing or another way.
double Rollout(int steps, bool stand, int collectedBefore)
{
    const size_t viaBefore = viaDone;
    Position before;
    for (int i = 0; i < steps; ++i) {
        Direction direction = DIR_NONE;
        if (!stand) {
            Distances d;
            FindDistances(d, AmoebaLives());
            const int target = Target(d);
            if (target >= 0 && d.cost[target] < (1 << 29)) direction = d.first[target];
        }
        const Direction tries[5] = {direction, DIR_NONE, DIR_LEFT, DIR_RIGHT, DIR_UP};
        SimResult result = SIM_GOES_ON;
        if (!stand) SavePosition(before);
        for (int t = 0; t < (stand ? 1 : 5); ++t) {
            if (t > 0) {
                if (tries[t] == direction) continue;
                RestorePosition(before);
            }
            result = SimulateStep(tries[t]);
            if (result == SIM_COMPLETE) break;
            if (Dead()) continue;
            // The contact test of the next step decides whether this cell was safe.
            Position after;
            SavePosition(after);
            const SimResult probe = SimulateStep(DIR_NONE);
            const bool safe = probe == SIM_COMPLETE || !Dead();
            RestorePosition(after);
            if (safe) break;
        }
        NoteVia();
        if (result == SIM_COMPLETE) {
            viaDone = viaBefore;
            return 1e8 - i;
        }
        if (Dead() || result == SIM_LIFE_LOST) {
            viaDone = viaBefore;
            return -1e9 + i;
        }
    }
    const double value = Value(collectedBefore);
    viaDone = viaBefore;
    return value;
}

int lastCollect = 0;
int collectedAtLastCheck = 0;

Direction Decide()
{
    ++decisions;
    Position start;
    SavePosition(start);
    const int collected = PlayState.diamondsCollected;
    neededBefore = PlayState.diamondsNeeded;
    if (collected != collectedAtLastCheck || viaDone < options.via.size()) {
        collectedAtLastCheck = collected;
        lastCollect = decisions;
    }

    // No nearer to the next cell to stand on for long: pass it by.
    static int viaBest = 1 << 30, viaSince = 0;
    static size_t viaSeen = 0;
    if (viaDone < options.via.size()) {
        Distances d;
        FindDistances(d, AmoebaLives());
        const int cost = d.cost[options.via[viaDone]];
        if (viaSeen != viaDone || decisions == 1 || cost < viaBest) {
            viaSeen = viaDone;
            viaBest = cost;
            viaSince = decisions;
        } else if (decisions - viaSince > 80 && !options.bomb[viaDone]) {
            if (options.verbose) fprintf(stderr, "passing by cell %d of the way\n", static_cast<int>(viaDone));
            ++viaDone;
        }
    }

    // Stuck on one target for long: give it up for a while.
    if (decisions - lastCollect > 30) {
        Distances d;
        FindDistances(d, AmoebaLives());
        const int target = Target(d);
        int others = 0;
        for (int i = 0; i < MAP_CELLS; ++i)
            others += i != target && CaveMap[i] == CELL_DIAMOND && banned[i] <= decisions && d.cost[i] < (1 << 29);
        if (target >= 0 && others > 0 && viaDone >= options.via.size() && PlayState.diamondsNeeded >= 0)
            banned[target] = decisions + 300;
        lastCollect = decisions;
    }

    // A bomb cell: walk onto it and off it again at the moment that lets the
    // object above it fall onto a creature, waiting until there is one.
    static int bombWait = 0;
    static std::vector<Direction> plan;
    if (!plan.empty()) {
        const Direction next = plan.front();
        plan.erase(plan.begin());
        if (plan.empty()) ++viaDone;
        return next;
    }
    if (viaDone < options.via.size() && options.bomb[viaDone]) {
        const int bombCell = options.via[viaDone];
        const int creatures = CreaturesAlive();
        RestorePosition(start);
        std::vector<Direction> way;
        for (int i = 0; i < 12 && PlayerCell() != bombCell && !Dead(); ++i) {
            Distances d;
            FindDistances(d, AmoebaLives());
            if (d.cost[bombCell] >= (1 << 29)) break;
            way.push_back(d.first[bombCell]);
            SimulateStep(way.back());
        }
        if (PlayerCell() == bombCell && !Dead() && way.size() <= 3) {
            Position on;
            SavePosition(on);
            for (Direction off : {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN}) {
                RestorePosition(on);
                SimulateStep(off);
                if (Dead() || PlayerCell() == bombCell) continue;
                bool crushed = false;
                for (int i = 0; i < 12 && !Dead(); ++i) {
                    SimulateStep(DIR_NONE);
                    crushed = crushed || CreaturesAlive() < creatures;
                }
                if (crushed && !Dead()) {
                    plan = way;
                    plan.push_back(off);
                    RestorePosition(start);
                    bombWait = 0;
                    const Direction next = plan.front();
                    plan.erase(plan.begin());
                    return next;
                }
            }
        }
        RestorePosition(start);
        // Wait where the player stands, unless standing is deadly or the bomb is far.
        if (way.size() <= 3 && ++bombWait < 300) {
            SimulateStep(DIR_NONE);
            const bool standingKills = Dead();
            SimulateStep(DIR_NONE);
            const bool standingKillsLater = Dead();
            RestorePosition(start);
            if (!standingKills && !standingKillsLater) return DIR_NONE;
        } else if (way.size() > 3) {
            bombWait = 0;  // walk nearer first, as to any target
        } else {
            bombWait = 0;
            ++viaDone;  // given up on this one
        }
    }
    const Direction candidates[5] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_NONE};
    Distances d;
    FindDistances(d, AmoebaLives());
    const int target = Target(d);
    const Direction towards = target >= 0 && d.cost[target] < (1 << 29) ? d.first[target] : Direction(DIR_NONE);

    double bestValue = -1e30;
    Direction best = DIR_NONE;
    for (Direction first : candidates) {
        RestorePosition(start);
        const size_t viaBefore = viaDone;
        const SimResult result = SimulateStep(first);
        NoteVia();
        double value;
        if (result == SIM_COMPLETE) value = 2e8;
        else if (Dead() || result == SIM_LIFE_LOST) value = -2e9;
        else {
            Position after;
            SavePosition(after);
            const double going = Rollout(options.horizon, false, collected);
            RestorePosition(after);
            const double standing = Rollout(options.horizon / 2, true, collected);
            value = std::max(going, standing);
            if (first == towards) value += 0.5;
        }
        viaDone = viaBefore;
        if (options.verbose && decisions % 50 == 0) fprintf(stderr, "  %d: %.1f\n", first, value);
        if (value > bestValue) {
            bestValue = value;
            best = first;
        }
    }
    RestorePosition(start);
    if (options.verbose && decisions % 50 == 0)
        fprintf(stderr, "decision %d: at (%d, %d), needed %d, time %d, value %.1f\n", decisions,
                PlayerCell() % MAP_COLUMNS, PlayerCell() / MAP_COLUMNS, PlayState.diamondsNeeded, PlayState.timeLeft,
                bestValue);
    return best;
}

// The pass hook's choice: a new decision after every player step, its key
// held until the next step.
Direction holding = DIR_NONE;
int32_t decidedAt = 0;
bool decided = false;
std::vector<uint16_t> keysSeen;

int SearchKeys(int pass, void*)
{
    int keys = 0;
    if (PlayState.dying || (mainLoopPhase == LOOP_PHASE_INTRO && decided)) return -1;  // a life lost: give up
    if (mainLoopPhase == LOOP_PHASE_PLAY) {
        if (!decided || stepDeadline != decidedAt) {
            NoteVia();
            holding = Decide();
            decidedAt = stepDeadline;
            decided = true;
        }
        keys = KeyOf(holding);
    }
    if (pass >= options.maxPasses) return -1;
    keysSeen.push_back(static_cast<uint16_t>(keys));
    return keys;
}

int CellArgument(const char* text)
{
    int column = -1, row = -1;
    if (sscanf(text, "%d,%d", &column, &row) != 2 || column < 0 || column >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS) {
        fprintf(stderr, "not a cell: %s\n", text);
        exit(2);
    }
    return CellIndex(column, row);
}

}  // namespace

int main(int argc, char** argv)
{
    RecordedRun& run = options.run;
    run.settings.screen = 4;
    run.seed = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--cave") run.settings.cave = atoi(value), ++i;
        else if (arg == "--rules") run.settings.rules = atoi(value), ++i;
        else if (arg == "--players") run.settings.players = atoi(value), ++i;
        else if (arg == "--seed") run.seed = static_cast<uint32_t>(strtoul(value, nullptr, 10)), ++i;
        else if (arg == "--pass") run.passMilliseconds = atoi(value), ++i;
        else if (arg == "--tries") options.tries = atoi(value), ++i;
        else if (arg == "--horizon") options.horizon = atoi(value), ++i;
        else if (arg == "--via") options.via.push_back(CellArgument(value)), options.bomb.push_back(false), ++i;
        else if (arg == "--bomb") options.via.push_back(CellArgument(value)), options.bomb.push_back(true), ++i;
        else if (arg == "--keep-while-amoeba") options.keepWhileAmoeba.push_back(CellArgument(value)), ++i;
        else if (arg == "--out") options.out = value, ++i;
        else if (arg == "--verbose") options.verbose = true;
        else {
            fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (options.out.empty()) {
        fprintf(stderr, "usage: grottix_find_run --cave N [--rules 0|1] [--players 1|2] --out FILE\n");
        return 2;
    }

    const uint32_t firstSeed = run.seed;
    const int firstHorizon = options.horizon;
    PlaybackOutcome found;
    for (int attempt = 0; attempt < options.tries; ++attempt) {
        run.seed = firstSeed + static_cast<uint32_t>(attempt / 3);
        options.horizon = firstHorizon + (attempt % 3 == 1 ? 4 : attempt % 3 == 2 ? -3 : 0);
        banned.assign(MAP_CELLS, 0);
        decisions = lastCollect = collectedAtLastCheck = 0;
        viaDone = 0;
        atBomb = false;
        decided = false;
        keysSeen.clear();
        srand(run.seed);
        run.firstRand = static_cast<uint32_t>(rand());
        initstate(1, reinterpret_cast<char*>(randScratch), sizeof randScratch);
        initstate(run.seed, reinterpret_cast<char*>(randState), sizeof randState);
        found = PlayThroughMainLoop(run, SearchKeys, nullptr);
        fprintf(stderr, "cave %d rules %d seed %u horizon %d: %s after %d passes, score %u, time left %d, lives %d\n",
                run.settings.cave, run.settings.rules, run.seed, options.horizon,
                found.completed ? "finished" : "NOT finished", found.passes, found.score, found.timeLeft,
                found.lives);
        if (found.completed && found.playEntries == 1) break;
        if (options.verbose) fprintf(stderr, "%s", CavePicture().c_str());
    }
    if (!found.completed || found.playEntries != 1) return 1;

    run.keys.assign(keysSeen.begin(), keysSeen.begin() + found.lastPlayPass + 1);
    run.passes = found.lastPlayPass;
    run.score = found.score;
    run.timeLeft = found.timeLeft;
    run.lives = found.lives;
    run.checks = found.checks;
    run.checks.resize(static_cast<size_t>(found.lastPlayPass / run.checkEvery + 1));
    run.trace.assign(found.trace.begin(), found.trace.begin() + found.lastPlayPass + 1);
    char comment[200];
    snprintf(comment, sizeof comment, "Cave %d, %s rules, %d player%s, slowest speeds: found by grottix_find_run",
             run.settings.cave, run.settings.rules ? "extended" : "normal", run.settings.players,
             run.settings.players > 1 ? "s" : "");
    std::string command = "grottix_find_run";
    for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
    run.comments = {comment, command};

    // Back on the default rand() state for the check, as a test plays it.
    setstate(reinterpret_cast<char*>(randScratch));
    const PlaybackOutcome again = PlayBack(run);
    if (!again.completed || again.firstDifference >= 0 || again.score != run.score || again.lastPlayPass != run.passes) {
        fprintf(stderr, "the playback went another way (first difference at pass %d)\n%s", again.firstDifference,
                again.difference.c_str());
        return 1;
    }
    if (!WriteRunFile(options.out, run)) {
        fprintf(stderr, "cannot write %s\n", options.out.c_str());
        return 1;
    }
    fprintf(stderr, "wrote %s\n", options.out.c_str());
    return 0;
}
