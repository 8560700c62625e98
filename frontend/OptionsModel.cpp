/*
 * Keeps the options dialog's choices and reacts to keys, clicks and commands, without any window
 * calls. Opening fills the selections from the saved settings or from defaults; keys and picks
 * then change only the dialog's state, and confirming copies it into GameSettings and the players'
 * joystick flags. One list index serves OptionsLists, dialog.selection and dialog.openList alike,
 * and -1 stands for no selection or no open list.
 */
#include "frontend/OptionsModel.h"

#include "frontend/Settings.h"
#include "shell/GameState.h"
#include "world/Cave.h"

// Classic dialog-unit conversion: units × base / divisor, rounded to nearest.
static int ScaleRounded(int units, int base, int divisor)
{
    // The product is widened to 64 bits so it cannot overflow. Halves round away from zero on both
    // sides: 5 units at 6 / 4 give (30 + 2) / 4 = 8, and -5 gives -8.
    int64_t scaled = static_cast<int64_t>(units) * base;
    return static_cast<int>(scaled >= 0 ? (scaled + divisor / 2) / divisor : -((-scaled + divisor / 2) / divisor));
}
// 10 units become 15 pixels across but 16 down, so the two axes must not be swapped.
int DialogUnitsToPixelsX(int units) { return ScaleRounded(units, 6, 4); }
int DialogUnitsToPixelsY(int units) { return ScaleRounded(units, 13, 8); }

// Written out entry by entry: a larger SCREEN_MODE_COUNT without a new entry here would leave a
// null text at the end.
static const char* const ScreenItems[SCREEN_MODE_COUNT] = {
    ScreenModeTable[0].listText, ScreenModeTable[1].listText, ScreenModeTable[2].listText,
    ScreenModeTable[3].listText, ScreenModeTable[4].listText};
static const char* const PlayersItems[] = {"One player", "Two players"};
static const char* const RulesItems[] = {"Normal rules", "Extended rules"};
static const char* const JoystickItems[] = {"Nobody. Thanks.", "Player 1", "Player 2"};
static const char* const LevelItems[LEVEL_COUNT] = {"Level 1, the Tutorial", "Level 2", "Level 3", "Level 4",
                                         "Level 5", "Level 6", "Level 7", "Level 8"};
// Both speed lists share these texts; the stored index is one less than the number shown.
static const char* const SpeedItems[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10"};

// The order must match the rows of OptionsLists, because these values index both that table and
// dialog.selection.
enum : int { LIST_SCREEN, LIST_PLAYERS, LIST_RULES, LIST_JOYSTICK, LIST_LEVEL, LIST_BOULDER_SPEED, LIST_WORLD_SPEED };

const OptionsList OptionsLists[OPTIONS_LIST_COUNT] = {
    {ID_SCREEN_LIST, SCREEN_MODE_COUNT, ScreenItems},     {ID_PLAYERS_LIST, 2, PlayersItems},
    {ID_RULES_LIST, 2, RulesItems},       {ID_JOYSTICK_LIST, 3, JoystickItems},
    {ID_LEVEL_LIST, LEVEL_COUNT, LevelItems},       {ID_BOULDER_SPEED_LIST, 10, SpeedItems},
    {ID_WORLD_SPEED_LIST, 10, SpeedItems},
};

// Answers -1 for a control that is not a list, which is how OptionsKeyPressed knows to ignore the
// arrow keys there.
int OptionsListIndexOf(int controlId)
{
    for (int i = 0; i < OPTIONS_LIST_COUNT; ++i)
        if (OptionsLists[i].id == controlId) return i;
    return -1;
}

// A value outside the list leaves it without a selection.
static int32_t SelectionFor(int listIndex, int32_t value)
{
    return value >= 0 && value < OptionsLists[listIndex].itemCount ? value : -1;
}

void OpenOptionsDialog(OptionsDialogState& dialog)
{
    int total = ReadSettings(GameSettings);
    if (total != 0) {
        dialog.selection[LIST_SCREEN] = SelectionFor(LIST_SCREEN, GameSettings.screenIndex);
        dialog.selection[LIST_PLAYERS] = SelectionFor(LIST_PLAYERS, GameSettings.playersIndex);
        dialog.selection[LIST_RULES] = SelectionFor(LIST_RULES, GameSettings.rulesIndex);
        dialog.selection[LIST_JOYSTICK] = SelectionFor(LIST_JOYSTICK, GameSettings.joystickIndex);
        dialog.selection[LIST_LEVEL] = SelectionFor(LIST_LEVEL, GameSettings.levelNumber);
        dialog.selection[LIST_BOULDER_SPEED] = SelectionFor(LIST_BOULDER_SPEED, GameSettings.boulderSpeedIndex);
        dialog.selection[LIST_WORLD_SPEED] = SelectionFor(LIST_WORLD_SPEED, GameSettings.worldSpeedIndex);
        dialog.trainerCheck = GameSettings.trainerMode;
    } else {
        // Nothing was read, so the second screen mode, one player, normal rules, no joystick,
        // level 1 and speed 5 for both lists are chosen.
        dialog.selection[LIST_SCREEN] = 1;
        dialog.selection[LIST_PLAYERS] = 0;
        dialog.selection[LIST_RULES] = 0;
        dialog.selection[LIST_JOYSTICK] = 0;
        dialog.selection[LIST_LEVEL] = 0;
        dialog.selection[LIST_BOULDER_SPEED] = 4;
        dialog.selection[LIST_WORLD_SPEED] = 4;
        dialog.trainerCheck = 0;
    }
    // Focus starts on the confirming button, so Space as well as Enter accepts the settings at
    // once.
    dialog.focusId = ID_BACK_TO_CAVES;
    dialog.openList = -1;
    // The template must contain ID_WEB_LINK, since its rectangle is read through this pointer. The
    // units are converted because the link is tested against pixel positions.
    const DialogControl* linkControl = nullptr;
    for (const DialogControl& control : OptionsTemplate)
        if (control.id == ID_WEB_LINK) linkControl = &control;
    AttachHyperlink(dialog.link, ID_WEB_LINK,
                    {DialogUnitsToPixelsX(linkControl->x), DialogUnitsToPixelsY(linkControl->y),
                     DialogUnitsToPixelsX(linkControl->width), DialogUnitsToPixelsY(linkControl->height)});
}

// Copies every choice into GameSettings, then fills gaps that would stop a game from starting. The
// file is written before that repair, so it keeps -1 for a missing level rather than the 0 used
// for play.
static void TakeChoices(const OptionsDialogState& dialog, bool writeFile)
{
    GameSettingsRecord& s = GameSettings;
    s.screenIndex = dialog.selection[LIST_SCREEN];
    ApplyScreenMode(s.screenIndex);  // anything else leaves the size as it is

    // Without a selection neither test matches and the earlier player count stays; the rules below
    // work the same way.
    s.playersIndex = dialog.selection[LIST_PLAYERS];
    if (s.playersIndex == 0) s.playerCount = 1;
    if (s.playersIndex == 1) s.playerCount = 2;

    s.rulesIndex = dialog.selection[LIST_RULES];
    if (s.rulesIndex == 0) s.extendedRules = 0;
    if (s.rulesIndex == 1) s.extendedRules = 1;

    s.joystickIndex = dialog.selection[LIST_JOYSTICK];
    // Nobody (0) clears both flags, 1 and 2 set exactly one, and -1 leaves both as they were.
    if (s.joystickIndex >= 0 && s.joystickIndex <= 2) {
        PlayerState[0].usesJoystick = s.joystickIndex == 1;
        PlayerState[1].usesJoystick = s.joystickIndex == 2;
    }

    s.levelNumber = dialog.selection[LIST_LEVEL];
    s.trainerMode = dialog.trainerCheck != 0 ? 1 : 0;
    s.boulderSpeedIndex = dialog.selection[LIST_BOULDER_SPEED];
    s.worldSpeedIndex = dialog.selection[LIST_WORLD_SPEED];

    if (writeFile) WriteSettings(s);  // the indices as taken, -1 for a list without a selection

    ApplySpeeds();

    // A list left without a selection must still give a game that plays:
    // without a start level the first level is played, and with no player
    // count one player plays.
    if (s.levelNumber < 0 || s.levelNumber >= LEVEL_COUNT) s.levelNumber = 0;
    if (s.playerCount == 0) s.playerCount = 1;
}

// Both change GameSettings and the joystick flags; only confirming also writes the file.
void ConfirmOptions(const OptionsDialogState& dialog) { TakeChoices(dialog, true); }
void TakeOptions(const OptionsDialogState& dialog) { TakeChoices(dialog, false); }

OptionsAction OptionsCommand(OptionsDialogState& dialog, int id)
{
    if (id == ID_BACK_TO_CAVES) {
        dialog.openList = -1;
        ConfirmOptions(dialog);
        return OPTIONS_CONFIRMED;
    }
    if (id == ID_WEB_LINK) return OPTIONS_OPEN_PAGE;
    // Other ids, such as the ID_CANCEL sent for Escape, change nothing here.
    return OPTIONS_STAY;
}

// Walks the template in order, wrapping round, to the next control that is a tab stop. Going
// backwards adds the count less the step, which keeps the index from turning negative: with 10
// controls, one step back from 0 is (0 + 9) % 10 = 9. The last step returns to the starting
// control, so a lone tab stop keeps the focus.
static void MoveFocus(OptionsDialogState& dialog, bool backwards)
{
    int current = 0;
    for (int i = 0; i < OPTIONS_CONTROL_COUNT; ++i)
        if (OptionsTemplate[i].id == dialog.focusId) current = i;
    for (int step = 1; step <= OPTIONS_CONTROL_COUNT; ++step) {
        int i = (current + (backwards ? OPTIONS_CONTROL_COUNT - step : step)) % OPTIONS_CONTROL_COUNT;
        if (OptionsTemplate[i].tabStop) {
            dialog.focusId = OptionsTemplate[i].id;
            return;
        }
    }
}

// Up and Down step through a list's items without opening it.
static void StepSelection(OptionsDialogState& dialog, int listIndex, int delta)
{
    int32_t& selected = dialog.selection[listIndex];
    int32_t last = OptionsLists[listIndex].itemCount - 1;
    // With no selection, Down takes the first item and Up the last. Otherwise the ends hold
    // without wrapping: Down on index 9 of ten items stays at 9.
    if (selected < 0) selected = delta > 0 ? 0 : last;
    else selected = selected + delta < 0 ? 0 : (selected + delta > last ? last : selected + delta);
}

OptionsAction OptionsKeyPressed(OptionsDialogState& dialog, OptionsKey key, bool shift)
{
    int focusedList = OptionsListIndexOf(dialog.focusId);
    // Arrow keys change the selection itself while the list is open, so Escape closes the list but
    // does not bring back the earlier choice.
    if (dialog.openList >= 0) {
        // The drop-down has the keys: Enter, Escape and F4 close it.
        switch (key) {
        case OPTIONS_KEY_UP: StepSelection(dialog, dialog.openList, -1); break;
        case OPTIONS_KEY_DOWN: StepSelection(dialog, dialog.openList, +1); break;
        case OPTIONS_KEY_ENTER:
        case OPTIONS_KEY_ESCAPE:
        case OPTIONS_KEY_DROP: dialog.openList = -1; break;
        case OPTIONS_KEY_TAB:
            dialog.openList = -1;
            MoveFocus(dialog, shift);
            break;
        case OPTIONS_KEY_SPACE: break;
        }
        return OPTIONS_STAY;
    }
    switch (key) {
    case OPTIONS_KEY_TAB: MoveFocus(dialog, shift); return OPTIONS_STAY;
    // Enter confirms whichever control has the focus, whereas Space depends on it.
    case OPTIONS_KEY_ENTER: return OptionsCommand(dialog, ID_BACK_TO_CAVES);  // the default button
    case OPTIONS_KEY_ESCAPE: return OptionsCommand(dialog, ID_CANCEL);
    case OPTIONS_KEY_SPACE:
        if (dialog.focusId == ID_BACK_TO_CAVES) return OptionsCommand(dialog, ID_BACK_TO_CAVES);
        if (dialog.focusId == ID_INFINITE_LIVES) ToggleInfiniteLives(dialog);
        return OPTIONS_STAY;
    case OPTIONS_KEY_UP:
    case OPTIONS_KEY_DOWN:
        if (focusedList >= 0) StepSelection(dialog, focusedList, key == OPTIONS_KEY_UP ? -1 : +1);
        return OPTIONS_STAY;
    case OPTIONS_KEY_DROP:
        if (focusedList >= 0) dialog.openList = focusedList;
        return OPTIONS_STAY;
    }
    return OPTIONS_STAY;
}

// A second click on the same list closes it, and a click on another switches straight to that one.
// The index is used unchecked, so it must be a valid row.
void ToggleOptionsList(OptionsDialogState& dialog, int listIndex)
{
    dialog.focusId = OptionsLists[listIndex].id;
    dialog.openList = dialog.openList == listIndex ? -1 : listIndex;
}

void PickOptionsItem(OptionsDialogState& dialog, int item)
{
    // Without this check, -1 would index the tables below. An item outside the list still closes
    // it but leaves the selection alone.
    if (dialog.openList < 0) return;
    if (item >= 0 && item < OptionsLists[dialog.openList].itemCount) dialog.selection[dialog.openList] = item;
    dialog.openList = -1;
}

void ToggleInfiniteLives(OptionsDialogState& dialog)
{
    // A click moves the focus here too, so a following Space toggles the same box.
    dialog.focusId = ID_INFINITE_LIVES;
    dialog.trainerCheck = dialog.trainerCheck != 0 ? 0 : 1;
}
