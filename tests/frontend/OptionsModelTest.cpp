/*
 * Drives the options dialog and the hyperlinks through their state alone, with no window on
 * screen. The dialog tests open it on a chosen settings file, change selections directly or by
 * keys, and confirm with a command. They then compare the running game's settings, the joystick
 * flags of the players and the text of the file. The game state is global and shared by the tests,
 * so the fixture resets it and takes a fresh settings folder before each dialog test. The template
 * and link tests need neither and work on plain values.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontendTestFolder.h"
#include "frontend/Hyperlink.h"
#include "frontend/OptionsModel.h"
#include "shell/GameState.h"

namespace {

// A file the game starts afresh has the system's line ends (CR LF on Windows).
std::string WithLineFeeds(std::string text)
{
    // Expected texts can then be written with LF alone on every system.
    std::erase(text, '\r');
    return text;
}

// GoogleTest builds a new fixture object for each test, so the folder is empty and the dialog
// zeroed at its start; only the global game state needs the explicit reset.
struct OptionsModel : ::testing::Test {
    SettingsFolder folder;
    OptionsDialogState dialog{};
    void SetUp() override { ResetGameState(); }
    void ExpectSelections(std::initializer_list<int32_t> expected)
    {
        // The position is the list's number in OptionsLists: screen, players, rules, joystick,
        // level, boulder speed, world speed. Infinite lives is a check box and takes no place, so
        // boulder speed is selection 5 although it is the seventh key of the file.
        int i = 0;
        for (int32_t value : expected) {
            EXPECT_EQ(dialog.selection[i], value) << "list " << OptionsLists[i].id;
            ++i;
        }
    }
};

TEST_F(OptionsModel, OpeningShowsTheFileOrTheStandardChoices)
{
    // The total is the number of characters read for the eight values. Without a file each value
    // is a one-character default, which gives 8, and the dialog shows those defaults.
    OpenOptionsDialog(dialog);  // first run: no file, total 8
    ExpectSelections({1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(dialog.trainerCheck, 0);
    EXPECT_EQ(dialog.focusId, ID_BACK_TO_CAVES);
    EXPECT_EQ(dialog.openList, -1);
    EXPECT_EQ(dialog.link.hovered, 0);

    // With eight empty values the total is 0, and the dialog takes its standard choices instead of
    // the zeros read: screen 1 and both speeds at 4.
    folder.Write("[Prefs]\nScreen=\nPlayers=\nRules=\nJoystick=\nLevelNumber=\nTrainerMode=\nBoulderSpeed=\nWorldSpeed=\n");
    OpenOptionsDialog(dialog);  // total 0
    ExpectSelections({1, 0, 0, 0, 0, 4, 4});

    // An index outside its list is not clamped but becomes -1: boulder speed 10 selects nothing,
    // while world speed 9 is still an item. For the check box a value other than 0, here 2, counts
    // as checked.
    folder.Write("[Prefs]\nScreen=5\nPlayers=-1\nRules=1\nJoystick=3\nLevelNumber=8\nTrainerMode=2\nBoulderSpeed=10\n"
                 "WorldSpeed=9\n");
    OpenOptionsDialog(dialog);  // out of range: no selection
    ExpectSelections({-1, -1, 1, -1, -1, -1, 9});
    EXPECT_NE(dialog.trainerCheck, 0);
}

TEST_F(OptionsModel, ConfirmingTakesTheListsDerivesTheRatesAndWritesTheIndices)
{
    OpenOptionsDialog(dialog);
    dialog.selection[0] = 0;  // 640 x 480
    dialog.selection[1] = 1;  // two players
    dialog.selection[2] = 1;  // extended rules
    dialog.selection[5] = 0;  // boulder speed " 1"
    dialog.selection[6] = 9;  // world speed "10"
    // A check state of 2 must be stored as a plain 1, both in the settings and in the file.
    dialog.trainerCheck = 2;
    EXPECT_EQ(OptionsCommand(dialog, ID_BACK_TO_CAVES), OPTIONS_CONFIRMED);
    EXPECT_EQ(GameSettings.screenWidth, 640);
    EXPECT_EQ(GameSettings.screenHeight, 480);
    EXPECT_EQ(GameSettings.playerCount, 2);
    EXPECT_EQ(GameSettings.extendedRules, 1);
    EXPECT_EQ(GameSettings.trainerMode, 1);
    // The rates are whole steps per second: 1000 / 100 ms = 10, and 1000 / 45 ms = 22.2, cut to
    // 22.
    EXPECT_EQ(GameSettings.playerStepRate, 10u);  // 100 ms
    EXPECT_EQ(GameSettings.worldTickRate, 22u);   // 45 ms
    EXPECT_EQ(WithLineFeeds(folder.Read()), "[Prefs]\nScreen=0\nPlayers=1\nRules=1\nJoystick=0\nLevelNumber=0\nTrainerMode=1\n"
                             "BoulderSpeed=0\nWorldSpeed=9\n");
}

TEST_F(OptionsModel, ListsWithoutSelectionStoreMinusOneAndStillGiveAPlayableGame)
{
    folder.Write("[Prefs]\nScreen=9\nPlayers=2\nRules=-3\nJoystick=7\nLevelNumber=-1\nTrainerMode=0\n"
                 "BoulderSpeed=11\nWorldSpeed=-2\n");
    // Set beforehand so that a confirm without a joystick selection would show if it cleared the
    // flag.
    PlayerState[1].usesJoystick = 1;
    OpenOptionsDialog(dialog);
    OptionsCommand(dialog, ID_BACK_TO_CAVES);
    // Compared without WithLineFeeds, because a file that already has LF ends keeps them on every
    // system.
    EXPECT_EQ(folder.Read(), "[Prefs]\nScreen=-1\nPlayers=-1\nRules=-1\nJoystick=-1\nLevelNumber=-1\nTrainerMode=0\n"
                             "BoulderSpeed=-1\nWorldSpeed=-1\n");
    EXPECT_EQ(GameSettings.screenIndex, -1);
    EXPECT_EQ(GameSettings.screenWidth, 1280);  // left as it was, for the display to fall back from
    EXPECT_EQ(GameSettings.screenHeight, 1024);
    EXPECT_EQ(GameSettings.playerCount, 1);  // nobody in play would be no game
    EXPECT_EQ(GameSettings.extendedRules, 0);
    // The file keeps the -1, but the running settings get a level that can be played.
    EXPECT_EQ(GameSettings.levelNumber, 0);  // plays level 1
    // Without a speed selected both rates must still be above zero.
    EXPECT_EQ(GameSettings.playerStepRate, 8u);
    EXPECT_EQ(GameSettings.worldTickRate, 2u);
    EXPECT_EQ(PlayerState[0].usesJoystick, 0);  // both flags left as they were
    EXPECT_EQ(PlayerState[1].usesJoystick, 1);
}

TEST_F(OptionsModel, TheJoystickOwnerSetsThePlayersFlags)
{
    struct Case {
        int32_t owner;
        uint8_t first, second;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}};
    for (const Case& c : cases) {
        // Both flags start as the opposite of what the first player's must become, so a confirm
        // that leaves them alone fails. For owner 2 both start at 1 and must end as 0 and 1.
        PlayerState[0].usesJoystick = PlayerState[1].usesJoystick = 1 - c.first;
        // Each confirm writes the file, so from the second round on the dialog opens with the
        // choices of the case before; the two lists that matter are set over them.
        OpenOptionsDialog(dialog);
        dialog.selection[3] = c.owner;
        dialog.selection[1] = 0;  // "Player 2" with one player is accepted
        OptionsCommand(dialog, ID_BACK_TO_CAVES);
        EXPECT_EQ(PlayerState[0].usesJoystick, c.first) << "owner " << c.owner;
        EXPECT_EQ(PlayerState[1].usesJoystick, c.second) << "owner " << c.owner;
        EXPECT_EQ(GameSettings.joystickIndex, c.owner);
    }
}

TEST_F(OptionsModel, KeysMoveTheFocusInTemplateOrderAndOnlyEnterConfirms)
{
    OpenOptionsDialog(dialog);
    const int order[] = {ID_SCREEN_LIST, ID_PLAYERS_LIST, ID_RULES_LIST, ID_JOYSTICK_LIST, ID_LEVEL_LIST,
                         ID_INFINITE_LIVES, ID_BOULDER_SPEED_LIST, ID_WORLD_SPEED_LIST, ID_BACK_TO_CAVES};
    // The focus starts on the button, and nine Tabs go once round the controls and back to it.
    for (int id : order) {
        EXPECT_EQ(OptionsKeyPressed(dialog, OPTIONS_KEY_TAB, false), OPTIONS_STAY);
        EXPECT_EQ(dialog.focusId, id);
    }
    // The last argument true moves backwards, from the button round to the last list.
    OptionsKeyPressed(dialog, OPTIONS_KEY_TAB, true);
    EXPECT_EQ(dialog.focusId, ID_WORLD_SPEED_LIST);
    OptionsKeyPressed(dialog, OPTIONS_KEY_DOWN, false);
    EXPECT_EQ(dialog.selection[6], 1);
    OptionsKeyPressed(dialog, OPTIONS_KEY_UP, false);
    // The first Up goes from 1 to 0 and the second must stay there rather than wrap or reach -1,
    // which means no selection.
    OptionsKeyPressed(dialog, OPTIONS_KEY_UP, false);
    EXPECT_EQ(dialog.selection[6], 0);  // stops at the first item
    // Two steps back from world speed pass boulder speed and reach the check box.
    OptionsKeyPressed(dialog, OPTIONS_KEY_TAB, true);
    OptionsKeyPressed(dialog, OPTIONS_KEY_TAB, true);
    EXPECT_EQ(dialog.focusId, ID_INFINITE_LIVES);
    OptionsKeyPressed(dialog, OPTIONS_KEY_SPACE, false);
    EXPECT_EQ(dialog.trainerCheck, 1);

    // Escape, any other command and the link leave the dialog open, nothing written.
    EXPECT_EQ(OptionsKeyPressed(dialog, OPTIONS_KEY_ESCAPE, false), OPTIONS_STAY);
    EXPECT_EQ(OptionsCommand(dialog, ID_CANCEL), OPTIONS_STAY);
    EXPECT_EQ(OptionsCommand(dialog, 1022), OPTIONS_STAY);
    EXPECT_EQ(OptionsCommand(dialog, ID_WEB_LINK), OPTIONS_OPEN_PAGE);
    // The selections and the check mark changed so far live in the dialog alone until it is
    // confirmed.
    EXPECT_FALSE(folder.Exists());

    // With a list dropped down, Enter closes the list; the next Enter confirms.
    OptionsKeyPressed(dialog, OPTIONS_KEY_TAB, false);
    // The Tab above went from the check box to boulder speed, so openList becomes 5, its number in
    // OptionsLists; -1 means that no list is open.
    OptionsKeyPressed(dialog, OPTIONS_KEY_DROP, false);
    EXPECT_EQ(dialog.openList, 5);
    // The move from 0 to 1 in the open list survives the Enter that closes it, as the confirmed
    // boulderSpeedIndex shows.
    OptionsKeyPressed(dialog, OPTIONS_KEY_DOWN, false);
    EXPECT_EQ(OptionsKeyPressed(dialog, OPTIONS_KEY_ENTER, false), OPTIONS_STAY);
    EXPECT_EQ(dialog.openList, -1);
    EXPECT_EQ(OptionsKeyPressed(dialog, OPTIONS_KEY_ENTER, false), OPTIONS_CONFIRMED);
    EXPECT_EQ(GameSettings.boulderSpeedIndex, 1);
    EXPECT_EQ(GameSettings.trainerMode, 1);
}

TEST(OptionsTemplate, DialogUnitsBecomePixelsOfTheEightPointFont)
{
    // Dialog units follow the font, a quarter of the average character width across and an eighth
    // of its height down, so x and y scale differently.
    EXPECT_EQ(DialogUnitsToPixelsX(OPTIONS_WIDTH_UNITS), 311);  // 310.5 rounds up
    EXPECT_EQ(DialogUnitsToPixelsY(OPTIONS_HEIGHT_UNITS), 567);
    const DialogControl& button = OptionsTemplate[0];
    EXPECT_EQ(button.id, ID_BACK_TO_CAVES);
    EXPECT_EQ(DialogUnitsToPixelsX(button.x), 21);
    EXPECT_EQ(DialogUnitsToPixelsY(button.y), 489);
    EXPECT_EQ(DialogUnitsToPixelsX(button.width), 270);
    EXPECT_EQ(DialogUnitsToPixelsY(button.height), 52);
}

TEST(Hyperlink, EachLinkFollowsThePointerOnItsOwn)
{
    HyperlinkState first{}, second{};
    // The rectangle is left, top, width and height, with the right and bottom edges outside: this
    // link covers x 10 to 109 and y 10 to 24, the second y 40 to 54.
    AttachHyperlink(first, 1021, {10, 10, 100, 15});
    AttachHyperlink(second, 1040, {10, 40, 100, 15});
    struct Move {
        int x, y;
        uint8_t firstHovered, secondHovered;
    } moves[] = {
        {5, 5, 0, 0},      // plain from the start
        {10, 10, 1, 0},    // onto the first link's corner
        {109, 24, 1, 0},   // still inside
        {110, 24, 0, 0},   // the first movement outside
        {50, 45, 0, 1},    // onto the second
        {50, 20, 1, 0},    // straight from one link to the other
    };
    // Both links hear of each movement, since neither knows of the other; that is how one turns
    // plain in the same step as the other lights up.
    for (const Move& m : moves) {
        HyperlinkPointerMoved(first, m.x, m.y);
        HyperlinkPointerMoved(second, m.x, m.y);
        EXPECT_EQ(first.hovered, m.firstHovered) << m.x << "," << m.y;
        EXPECT_EQ(second.hovered, m.secondHovered) << m.x << "," << m.y;
    }
    // The last move left the pointer on the first link, so leaving changes that one and answers
    // true; the second was plain already and answers false.
    EXPECT_TRUE(HyperlinkPointerLeft(first));  // leaving the window counts as moving off
    EXPECT_EQ(first.hovered, 0);
    EXPECT_FALSE(HyperlinkPointerLeft(second));
}

}  // namespace
