// The player's step: the contact test, standing with the idle animation,
// walking, digging, collecting and pushing, and the scrolling of the view.
#include "player/Player.h"
#include "shell/GameClock.h"
#include "world/Cave.h"
#include "world/World.h"

int32_t idleDeadline;
uint8_t idleArmed;

void ResetIdleTimer()
{
    idleDeadline = 0;
    idleArmed = 0;
}

namespace {

bool InMap(int column, int row) { return column >= 0 && column < MAP_COLUMNS && row >= 0 && row < MAP_ROWS; }

void SetCell(int column, int row, CellCode code)
{
    if (InMap(column, row)) CaveMap[CellIndex(column, row)] = code;
}

void MarkPlayerCell(const PlayerRecord& player) { SetCell(MapColumnOf(player), MapRowOf(player), CELL_PLAYER); }
void ClearPlayerCell(const PlayerRecord& player) { SetCell(MapColumnOf(player), MapRowOf(player), CELL_SPACE); }

// A player record acts when it is player 1, or player 2 of a two-player game,
// and it is alive.
bool Acts(const PlayerRecord& player)
{
    if (!player.isFirstPlayer && GameSettings.playerCount < 2) return false;
    return player.alive != 0;
}

bool Deadly(CellCode code) { return code == CELL_FIREFLY || code == CELL_BUTTERFLY || code == CELL_AMOEBA; }

// Fireflies, butterflies and amoeba kill from the four orthogonal neighbours,
// and under the extended rules also from the four diagonal ones.
bool TouchesDanger(int column, int row)
{
    static const int8_t neighbours[8][2] = {{0, -1}, {-1, 0}, {1, 0},  {0, 1},
                                            {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    int tested = GameSettings.extendedRules ? 8 : 4;
    for (int i = 0; i < tested; ++i) {
        int x = column + neighbours[i][0];
        int y = row + neighbours[i][1];
        if (InMap(x, y) && Deadly(CaveMap[CellIndex(x, y)])) return true;
    }
    return false;
}

PlayerRecord& PartnerOf(const PlayerRecord& player) { return PlayerState[player.partner & 1]; }

// One step towards column or row 0 along one axis: the player moves while it
// is 4 or more cells into the view, else the view scrolls while it can (the
// partner keeps its map position), else the player moves.
void StepBack(uint8_t& view, uint8_t& origin, uint8_t* partnerView)
{
    if (view >= 4) {
        view--;
    } else if (origin > 0) {
        origin--;
        if (partnerView) (*partnerView)++;
    } else {
        view--;
    }
}

// One step away from 0: the player moves until it reaches `scrollFrom`, then
// the view scrolls up to `lastOrigin`, and at the map's edge the player moves.
void StepForward(uint8_t& view, uint8_t& origin, uint8_t* partnerView, int scrollFrom, int lastOrigin)
{
    if (view < scrollFrom) {
        view++;
    } else if (origin < lastOrigin) {
        origin++;
        if (partnerView) (*partnerView)--;
    } else {
        origin = static_cast<uint8_t>(lastOrigin);
        view++;
    }
}

// Moves the player or the view one cell. The player keeps 3 cells of margin
// on the left and top and 5 columns / 4 rows on the right and bottom while the
// view can still move. With two players, a scroll moves the partner's view
// position the other way so that it stays on its map cell; `partner` is null
// in a one-player game.
void MoveOrScroll(PlayerRecord& player, PlayerRecord* partner, Direction direction)
{
    uint8_t* partnerColumn = partner ? &partner->viewColumn : nullptr;
    uint8_t* partnerRow = partner ? &partner->viewRow : nullptr;
    switch (direction) {
    case DIR_LEFT: StepBack(player.viewColumn, Viewport.originColumn, partnerColumn); break;
    case DIR_RIGHT:
        StepForward(player.viewColumn, Viewport.originColumn, partnerColumn, viewColumns() - 6,
                    MAP_COLUMNS - viewColumns());
        break;
    case DIR_UP: StepBack(player.viewRow, Viewport.originRow, partnerRow); break;
    case DIR_DOWN:
        StepForward(player.viewRow, Viewport.originRow, partnerRow, viewRows() - 5, MAP_ROWS - viewRows());
        break;
    default: break;
    }
}

// True when the step would scroll the view and the scroll would take the
// partner off the screen.
bool ScrollWouldLosePartner(const PlayerRecord& player, const PlayerRecord& partner, Direction direction)
{
    switch (direction) {
    case DIR_LEFT:
        return player.viewColumn <= 3 && Viewport.originColumn > 0 && partner.viewColumn >= viewColumns() - 1;
    case DIR_RIGHT:
        return player.viewColumn >= viewColumns() - 6 && Viewport.originColumn < MAP_COLUMNS - viewColumns() &&
               partner.viewColumn == 0;
    case DIR_UP:
        return player.viewRow <= 3 && Viewport.originRow > 0 && partner.viewRow >= viewRows() - 1;
    case DIR_DOWN:
        return player.viewRow >= viewRows() - 5 && Viewport.originRow < MAP_ROWS - viewRows() && partner.viewRow == 0;
    default: return false;
    }
}

void Collect(CellCode target)
{
    if (target != CELL_DIAMOND) return;  // a falling diamond is lost, not counted
    PlayState.score += PlayState.diamondValue;
    PlayState.diamondsNeeded -= 1;
    PlayState.diamondsCollected += 1;
}

// The step into a cell the player may enter (code 115 or below).
void ScrollingStep(PlayerRecord& player, Direction direction, CellCode target)
{
    if (GameSettings.playerCount < 2) {
        ClearPlayerCell(player);
        MoveOrScroll(player, nullptr, direction);
        Collect(target);
        MarkPlayerCell(player);
        return;
    }
    PlayerRecord& partner = PartnerOf(player);
    if (ScrollWouldLosePartner(player, partner, direction)) {
        MarkPlayerCell(player);
        MarkPlayerCell(partner);
        return;
    }
    ClearPlayerCell(player);
    ClearPlayerCell(partner);
    MoveOrScroll(player, &partner, direction);
    Collect(target);
    MarkPlayerCell(player);
    // Marked whether or not the partner lives.
    MarkPlayerCell(partner);
}

// A push moves the player one column without scrolling, except at the edge
// of the view: there the view scrolls as an ordinary step would, so the player
// never leaves the screen. With two players that scroll is refused when it
// would take the partner off the screen. False when the push cannot happen.
bool MoveForPush(PlayerRecord& player, int delta)
{
    const bool atEdge = delta < 0 ? player.viewColumn == 0 : player.viewColumn >= viewColumns() - 1;
    if (!atEdge) {
        player.viewColumn = static_cast<uint8_t>(player.viewColumn + delta);
        return true;
    }
    const bool canScroll =
        delta < 0 ? Viewport.originColumn > 0 : Viewport.originColumn < MAP_COLUMNS - viewColumns();
    if (!canScroll) return false;
    PlayerRecord* partner = GameSettings.playerCount >= 2 ? &PartnerOf(player) : nullptr;
    if (partner && (delta < 0 ? partner->viewColumn >= viewColumns() - 1 : partner->viewColumn == 0)) return false;
    Viewport.originColumn = static_cast<uint8_t>(Viewport.originColumn + delta);
    if (partner) partner->viewColumn = static_cast<uint8_t>(partner->viewColumn - delta);
    return true;
}

void HorizontalStep(PlayerRecord& player, Direction direction)
{
    const int delta = direction == DIR_LEFT ? -1 : 1;
    const uint8_t firstFrame = direction == DIR_LEFT ? 8 : 5;

    // The walking picture advances on every horizontal step, also one that goes nowhere.
    player.frame++;
    if (player.frame < firstFrame || player.frame > firstFrame + 2) player.frame = firstFrame;

    const int c = MapColumnOf(player);
    const int r = MapRowOf(player);
    const int next = c + delta;
    const int beyond = c + 2 * delta;
    if (next < 0 || next >= MAP_COLUMNS) return;

    SetCell(c, r, CELL_SPACE);
    const CellCode target = CellAt(next, r);

    if ((target == CELL_BOULDER || target == CELL_BOULDER_FALLING) && beyond >= 0 && beyond < MAP_COLUMNS &&
        CellAt(beyond, r) == CELL_SPACE) {
        if (!MoveForPush(player, delta)) {
            SetCell(c, r, CELL_PLAYER);
            return;
        }
        SetCell(next, r, CELL_PLAYER);
        // The boulder keeps its code and drops one row when the cell below its new place is empty.
        const int landingRow = (r + 1 < MAP_ROWS && CellAt(beyond, r + 1) == CELL_SPACE) ? r + 1 : r;
        SetCell(beyond, landingRow, target);
        return;
    }

    if (!PlayerEnters(target)) {
        SetCell(c, r, CELL_PLAYER);
        return;
    }
    ScrollingStep(player, direction, target);
}

void VerticalStep(PlayerRecord& player, Direction direction)
{
    const int c = MapColumnOf(player);
    const int next = MapRowOf(player) + (direction == DIR_UP ? -1 : 1);
    if (next < 0 || next >= MAP_ROWS) return;
    player.frame = 0;
    const CellCode target = CellAt(c, next);
    if (!PlayerEnters(target)) return;  // boulders are never pushed vertically
    ScrollingStep(player, direction, target);
}

}  // namespace

void IdlePlayer(PlayerRecord& player, int phase)
{
    if (!Acts(player)) return;
    if (phase == 1) {
        if (!idleArmed) {
            MarkPlayerCell(player);
            idleDeadline = ClockPlus(GameClock(), 1000);
            idleArmed = 1;
        }
        return;
    }
    if (ClockAfter(GameClock(), idleDeadline)) {
        player.frame++;
        if (player.frame > 4) {
            player.frame = 0;
            idleArmed = 0;
        }
    } else {
        MarkPlayerCell(player);
        player.frame = 0;
    }
}

void StepPlayer(PlayerRecord& player, Direction direction)
{
    if (!Acts(player)) return;

    const int c = MapColumnOf(player);
    const int r = MapRowOf(player);
    if (TouchesDanger(c, r)) {
        ExplodeToDiamonds(static_cast<uint8_t>(c), static_cast<uint8_t>(r));
        player.alive = 0;
        return;
    }

    switch (direction) {
    case DIR_NONE:
        IdlePlayer(player, 1);
        IdlePlayer(player, 0);
        break;
    case DIR_LEFT:
    case DIR_RIGHT: HorizontalStep(player, direction); break;
    case DIR_UP:
    case DIR_DOWN: VerticalStep(player, direction); break;
    default: break;
    }
}

bool IsPlayer2At(uint8_t column, uint8_t row)
{
    return GameSettings.playerCount >= 2 && MapColumnOf(PlayerState[1]) == column && MapRowOf(PlayerState[1]) == row;
}
