// The dialog's window through the real SDL and Dear ImGui code, on SDL's
// offscreen video driver, driven by events pushed into SDL's queue.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>
#include <stb_image_write.h>
#include <string>

#include "FrontendTestFolder.h"
#include "frontend/OptionsDialog.h"
#include "frontend/dialog/DialogView.h"
#include "shell/GameState.h"

namespace {

// Kept outside the fixture because the page opener is a plain function pointer and carries no
// object. SetUp clears both before the next test counts.
std::string openedPage;
int pagesOpened;
void RecordPage(const char* address)
{
    openedPage = address;
    ++pagesOpened;
}

// A test pushes events into SDL's queue, then calls Frames to let the view take them; pushing
// alone changes nothing. Results are read from view.dialog, the captured pixels, GameSettings and
// the settings file in the folder.
struct Dialog : ::testing::Test {
    SettingsFolder folder;
    OptionsDialogView view{};
    // Tells TearDown whether the view still has to be closed. A test that closes the view itself
    // must set this back to false, or it would be closed twice.
    bool open = false;

    // SDL looks at these variables when video and renderers start, so they are set once, before
    // the first test opens a window.
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // No GPU driver in the tests: software drawing into the window's own pixels.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // Keeps SDL from putting an accelerated renderer behind the window surface.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    void SetUp() override
    {
        ResetGameState();
        SetWebPageOpener(RecordPage);
        openedPage.clear();
        pagesOpened = 0;
    }
    // The opener, the scale source and the bounds hint belong to the whole process. They are reset
    // here, not at the end of a test, so that a test left early by an ASSERT does not pass them
    // on.
    void TearDown() override
    {
        if (open) CloseOptionsDialogView(view);
        SetWebPageOpener(nullptr);
        SetDialogScaleSource(nullptr);
        SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, nullptr);
    }
    void Open()
    {
        ASSERT_TRUE(OpenOptionsDialogView(view)) << SDL_GetError();
        // Set before the frames run, so that TearDown closes the window even if the next check
        // fails. A failed ASSERT here leaves Open, not the test that called it.
        open = true;
        ASSERT_EQ(Frames(2), DIALOG_RUNNING);
    }
    // Runs frames until the dialog ends or `count` frames have passed.
    DialogOutcome Frames(int count)
    {
        // Stops at the first outcome other than running, so a dialog that has ended is not stepped
        // again. A count larger than needed therefore does no harm.
        DialogOutcome outcome = DIALOG_RUNNING;
        for (int i = 0; i < count && outcome == DIALOG_RUNNING; ++i) outcome = StepOptionsDialogView(view);
        return outcome;
    }
    Uint32 WindowId() { return SDL_GetWindowID(view.window); }
    // Queues press and release together. The scancode stays 0, so the key is known by its keycode
    // alone.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = WindowId();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
    }
    void Move(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId();
        e.motion.x = x, e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // The pointer is moved first so that the press finds it over the target. Press and release go
    // into the queue at once, and the callers run three or four frames afterwards to let the click
    // take effect.
    void Click(int x, int y)
    {
        Move(x, y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x, e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
    SDL_Rect RectOf(int id) { return OptionsControlRect(OptionsControl(id)); }
    // Aims 8 pixels below the top instead of at the middle, which keeps the click within the 21
    // rows that PickWithMouse counts for a closed list. dy shifts the point for controls of
    // another shape.
    void ClickControl(int id, int dy = 0)
    {
        SDL_Rect r = RectOf(id);
        Click(r.x + r.w / 2, r.y + 8 + dy);
    }
    // Picks item `item` of a list with the mouse: a press opens it, a press on the item picks it.
    void PickWithMouse(int listId, int item)
    {
        ClickControl(listId);
        ASSERT_EQ(Frames(3), DIALOG_RUNNING);
        // openList holds the index of the dropped list and -1 when none is down, so this also
        // proves that the first click reached the right list.
        ASSERT_EQ(view.dialog.openList, OptionsListIndexOf(listId));
        SDL_Rect r = RectOf(listId);
        // Skips the 21 rows of the closed list and one more, then 14 rows per item, and aims at
        // the middle of the row. Item 2 is hit 21 + 1 + 28 + 7 = 57 pixels below the top. These
        // numbers hold at the normal scale only.
        Click(r.x + 20, r.y + 21 + 1 + item * 14 + 7);
        ASSERT_EQ(Frames(3), DIALOG_RUNNING);
        ASSERT_EQ(view.dialog.openList, -1);
    }
    // Four bytes a pixel, row after row, red first and blue third. Needs capturePixels set before
    // the frame was drawn, and x and y inside the window, as nothing is checked here. The pointer
    // goes into the view's own buffer, so fetch it again after further frames.
    const uint8_t* Pixel(int x, int y) { return &view.pixels[(static_cast<size_t>(y) * view.width + x) * 4]; }
    // The colour of the text: the pixel with the most ink, the face being light grey.
    const uint8_t* InkOf(const SDL_Rect& r)
    {
        const uint8_t* ink = Pixel(r.x, r.y);
        // Compares red plus green and leaves blue out, since blue text keeps a high blue byte: a
        // pixel of 0, 0, 192 counts as 0, far below the grey face.
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (Pixel(x, y)[0] + Pixel(x, y)[1] < ink[0] + ink[1]) ink = Pixel(x, y);
        return ink;
    }
    // Rows of the link's rectangle that are blue from end to end of its text.
    int UnderlinedRows(const SDL_Rect& r)
    {
        int rows = 0;
        // Looks two rows below the rectangle as well, in case the line is drawn just under it.
        for (int y = r.y; y < r.y + r.h + 2; ++y) {
            int run = 0, best = 0;
            for (int x = r.x; x < r.x + r.w; ++x) {
                const uint8_t* p = Pixel(x, y);
                // Takes the exact link colour, so a softened letter edge or a gap ends the run.
                run = (p[0] == 0 && p[1] == 0 && p[2] == 192) ? run + 1 : 0;
                best = run > best ? run : best;
            }
            // An unbroken run over more than half the rectangle's width makes the row an
            // underline; the strokes of letters are too short for that.
            rows += best > r.w / 2;
        }
        return rows;
    }
};

TEST_F(Dialog, FirstRunOpensCentredWithTheStandardChoicesAndEnterConfirms)
{
    Open();
    EXPECT_STREQ(SDL_GetWindowTitle(view.window), "Mister Zelko's Grottix Welcome panel");
    int w, h, x, y;
    SDL_GetWindowSize(view.window, &w, &h);
    // The template is 207 by 349 units, at 1.5 pixels a unit across and 1.625 down: 310.5 becomes
    // 311 and 567.1 becomes 567.
    EXPECT_EQ(w, 311);
    EXPECT_EQ(h, 567);
    SDL_Rect screen;
    SDL_GetWindowPosition(view.window, &x, &y);
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(view.window), &screen);
    EXPECT_EQ(x, screen.x + (screen.w - w) / 2);
    EXPECT_EQ(y, screen.y + (screen.h - h) / 2);

    const int32_t firstRun[OPTIONS_LIST_COUNT] = {1, 0, 0, 0, 0, 0, 0};  // 800 x 600 ... speeds " 1"
    for (int i = 0; i < OPTIONS_LIST_COUNT; ++i) EXPECT_EQ(view.dialog.selection[i], firstRun[i]);
    EXPECT_EQ(view.dialog.focusId, ID_BACK_TO_CAVES);

    Key(SDLK_RETURN);
    EXPECT_EQ(Frames(3), DIALOG_CONFIRMED);
    // The file holds list indices, while GameSettings holds what they stand for: Players=0 is one
    // player, and BoulderSpeed=0 is a step rate of 10.
    EXPECT_EQ(folder.Read(), "[Prefs]\nScreen=1\nPlayers=0\nRules=0\nJoystick=0\nLevelNumber=0\nTrainerMode=0\n"
                             "BoulderSpeed=0\nWorldSpeed=0\n");
    EXPECT_EQ(GameSettings.screenWidth, 800);
    EXPECT_EQ(GameSettings.screenHeight, 600);
    EXPECT_EQ(GameSettings.playerCount, 1);
    EXPECT_EQ(GameSettings.playerStepRate, 10u);
    EXPECT_EQ(GameSettings.worldTickRate, 4u);
}

// A key without a value is not the same as a missing key: missing speeds select index 0, as on the
// first run, but empty ones select index 4. The screen falls back to index 1 either way.
TEST_F(Dialog, AFileOfEmptyValuesShowsSpeedFiveAndTheButtonConfirmsIt)
{
    folder.Write("[Prefs]\nScreen=\nPlayers=\nRules=\nJoystick=\nLevelNumber=\nTrainerMode=\nBoulderSpeed=\nWorldSpeed=\n");
    Open();
    EXPECT_EQ(view.dialog.selection[OptionsListIndexOf(ID_SCREEN_LIST)], 1);
    EXPECT_EQ(view.dialog.selection[OptionsListIndexOf(ID_BOULDER_SPEED_LIST)], 4);
    EXPECT_EQ(view.dialog.selection[OptionsListIndexOf(ID_WORLD_SPEED_LIST)], 4);
    ClickControl(ID_BACK_TO_CAVES);
    EXPECT_EQ(Frames(4), DIALOG_CONFIRMED);
    // Both rates grow by 2 per index in these tests: 10 + 2 * 4 = 18 here and 4 + 2 * 4 = 12 for
    // the world.
    EXPECT_EQ(GameSettings.playerStepRate, 18u);
    EXPECT_EQ(GameSettings.worldTickRate, 12u);
}

TEST_F(Dialog, SpeedsPickedWithTheMouseGiveTheirRatesAndTheirIndicesReachTheFile)
{
    Open();
    PickWithMouse(ID_BOULDER_SPEED_LIST, 0);  // " 1"
    PickWithMouse(ID_WORLD_SPEED_LIST, 9);    // "10"
    PickWithMouse(ID_SCREEN_LIST, 2);         // 1024 x 768
    ClickControl(ID_INFINITE_LIVES, -3);
    ASSERT_EQ(Frames(3), DIALOG_RUNNING);
    EXPECT_EQ(view.dialog.trainerCheck, 1);
    ClickControl(ID_BACK_TO_CAVES);
    ASSERT_EQ(Frames(4), DIALOG_CONFIRMED);
    EXPECT_EQ(GameSettings.playerStepRate, 10u);
    EXPECT_EQ(GameSettings.worldTickRate, 22u);
    EXPECT_EQ(GameSettings.screenWidth, 1024);
    EXPECT_EQ(GameSettings.trainerMode, 1);
    std::string text = folder.Read();
    // The line feed in front ties the match to the start of a line, and the pair also checks the
    // order of the keys.
    EXPECT_NE(text.find("\nBoulderSpeed=0\nWorldSpeed=9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nScreen=2\n"), std::string::npos) << text;
}

TEST_F(Dialog, EscapeAndTabKeepItOpenAndTabFollowsTheTemplate)
{
    Open();
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Frames(5), DIALOG_RUNNING);
    Key(SDLK_TAB);
    Key(SDLK_TAB);
    EXPECT_EQ(Frames(2), DIALOG_RUNNING);
    EXPECT_EQ(view.dialog.focusId, ID_PLAYERS_LIST);
    // Changes the choice in the focused list without dropping it down; the player count at the end
    // shows that it was kept while the focus moved on.
    Key(SDLK_DOWN);  // "Two players"
    Key(SDLK_TAB, KMOD_LSHIFT);
    Key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(Frames(2), DIALOG_RUNNING);
    EXPECT_EQ(view.dialog.focusId, ID_BACK_TO_CAVES);
    // Moving about and changing choices must not touch the disk; the file appears on confirming.
    EXPECT_FALSE(folder.Exists());
    Key(SDLK_SPACE);  // the focused button
    EXPECT_EQ(Frames(2), DIALOG_CONFIRMED);
    EXPECT_EQ(GameSettings.playerCount, 2);
}

TEST_F(Dialog, TheLinkIsBlueUnderlinedWhileHoveredAndAClickOpensThePage)
{
    // Must come before Open, whose two frames already supply the pixels examined below.
    view.capturePixels = 1;
    Open();
    SDL_Rect link = RectOf(ID_WEB_LINK);
    const uint8_t* ink = InkOf(link);  // blue from the first frame
    EXPECT_LT(ink[0], 60);
    EXPECT_LT(ink[1], 60);
    EXPECT_GT(ink[2], 150);
    EXPECT_EQ(UnderlinedRows(link), 0);
    // Fetched anew for a plain label, to show that the blue belongs to the link and not to the
    // text in general.
    ink = InkOf(RectOf(1022));  // "Number of players" keeps the dark text
    EXPECT_LT(ink[0] + ink[1] + ink[2], 120);

    Move(link.x + link.w / 2, link.y + link.h / 2);
    Frames(1);
    EXPECT_EQ(view.dialog.link.hovered, 1);
    EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
    EXPECT_EQ(UnderlinedRows(link), 1);

    Move(link.x + link.w / 2, link.y + link.h + 3);  // the first movement outside
    Frames(1);
    EXPECT_EQ(view.dialog.link.hovered, 0);
    EXPECT_NE(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
    EXPECT_EQ(UnderlinedRows(link), 0);

    Click(link.x + link.w / 2, link.y + link.h / 2);
    EXPECT_EQ(Frames(4), DIALOG_RUNNING);
    EXPECT_EQ(pagesOpened, 1);
    EXPECT_EQ(openedPage, MAKER_WEB_ADDRESS);
    EXPECT_FALSE(folder.Exists());

    // Nothing of the link outlives the dialog: opened again, it is plain.
    CloseOptionsDialogView(view);
    // Cleared before opening again, so that a failure in Open does not make TearDown close a view
    // that is already closed.
    open = false;
    Open();
    EXPECT_EQ(view.dialog.link.hovered, 0);
}

TEST_F(Dialog, ClosingTheWindowWritesNothing)
{
    folder.Write("[Prefs]\nScreen=3\n");
    Open();
    // Changes a choice first, so that there is something that could wrongly be saved.
    PickWithMouse(ID_SCREEN_LIST, 0);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    EXPECT_EQ(Frames(2), DIALOG_CLOSED);
    EXPECT_EQ(folder.Read(), "[Prefs]\nScreen=3\n");
}

TEST_F(Dialog, RunOptionsDialogAnswersFalseWhenClosedAndWritesNothing)
{
    folder.Write("[Prefs]\nScreen=3\n");
    // The event queue must be running before an event can be pushed. The quit then already waits
    // when RunOptionsDialog starts; the fixture's own view stays unopened.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(RunOptionsDialog());
    EXPECT_EQ(folder.Read(), "[Prefs]\nScreen=3\n");
}

TEST(DialogScale, TheXftDpiResourceIsReadFromTheResourceText)
{
    const struct {
        const char* resources;
        float dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"  Xft.dpi : 120.5", 120.5f},
        {"Xft.dpix:\t192\n", 0},      // another resource
        {"Xft.dpi:\tlarge\n", 0},     // no number
        {"Xft.dpi:\t5000\n", 0},      // nothing a screen has
        {"", 0},
        {nullptr, 0},
    };
    // An answer of 0 means that no usable value was found. The null case gets a name because a
    // null pointer must not be printed as text.
    for (const auto& c : cases) EXPECT_EQ(XftDpiFromResources(c.resources), c.dpi) << (c.resources ? c.resources : "null");
}

float TwiceTheSize(SDL_Window*) { return 2.0f; }
float OneAndAQuarter(SDL_Window*) { return 1.25f; }

// The ink of a control's text: rows from the top of its tallest letter to the
// foot of its lowest, dark pixels on the grey face.
int InkRows(const OptionsDialogView& view, const SDL_Rect& r)
{
    int first = -1, last = -1;
    // Goes four rows past the rectangle for letters that reach below it, but stops at the window's
    // last row.
    for (int y = r.y; y < r.y + r.h + 4 && y < view.height; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = &view.pixels[(static_cast<size_t>(y) * view.width + x) * 4];
            // Dark means an average below 100 a channel; the grey face, at about 212, is far
            // above. One such pixel is enough for the row to count.
            if (p[0] + p[1] + p[2] < 3 * 100) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    // Both end rows count, so ink from row 10 to row 21 gives 12; no ink at all gives 0.
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(Dialog, AtTwiceTheDesktopScaleEverythingDoublesAndItStillWorks)
{
    // Gives the doubled window room. On a smaller usable area it would be shrunk, as the next test
    // shows, and the sizes below would not hold.
    SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, "0,0,3840,2160");
    SetDialogScaleSource(TwiceTheSize);
    view.capturePixels = 1;
    Open();
    int w, h, x, y;
    SDL_GetWindowSize(view.window, &w, &h);
    SDL_GetWindowPosition(view.window, &x, &y);
    EXPECT_EQ(w, 621);  // 207 units of 1.5 pixels, twice
    EXPECT_EQ(h, 1134);
    EXPECT_EQ(x, (3840 - 621) / 2);
    EXPECT_EQ(y, (2160 - 1134) / 2);
    SDL_Rect button = RectOf(ID_BACK_TO_CAVES);
    EXPECT_EQ(button.x, 42);
    // Units are now 3 pixels across and 3.25 down, so the button at 14, 301 with a size of 180 by
    // 32 lands at 42, 978 and measures 540 by 104.
    EXPECT_EQ(button.y, 978);
    EXPECT_EQ(button.w, 540);
    EXPECT_EQ(button.h, 104);
    SDL_Rect banner = OptionsControlRect(OptionsTemplate[3]);
    EXPECT_GE(InkRows(view, banner), 12);
    EXPECT_EQ(Pixel(2, 2)[0], 212);

    // The link answers the pointer where it is drawn now.
    SDL_Rect link = RectOf(ID_WEB_LINK);
    // Close to the right and lower edges, where a hit area left at the old size would miss.
    Move(link.x + link.w - 20, link.y + link.h - 3);
    Frames(1);
    EXPECT_EQ(view.dialog.link.hovered, 1);
    EXPECT_EQ(UnderlinedRows(link), 2);  // a line two pixels thick
    // A list drops down and takes a pick at the doubled rows.
    ClickControl(ID_PLAYERS_LIST);
    ASSERT_EQ(Frames(3), DIALOG_RUNNING);
    SDL_Rect players = RectOf(ID_PLAYERS_LIST);
    // Twice the distances used by PickWithMouse: 42 + 2 for the closed list, 28 for the first row
    // and 14 to the middle of the second.
    Click(players.x + 40, players.y + 42 + 2 + 28 + 14);  // the second row
    ASSERT_EQ(Frames(3), DIALOG_RUNNING);
    EXPECT_EQ(view.dialog.selection[OptionsListIndexOf(ID_PLAYERS_LIST)], 1);
    EXPECT_NE(stbi_write_png("dialog-192dpi.png", view.width, view.height, 4, view.pixels.data(), view.width * 4), 0);

    Key(SDLK_RETURN);
    EXPECT_EQ(Frames(3), DIALOG_CONFIRMED);
    EXPECT_EQ(GameSettings.playerCount, 2);
}

TEST_F(Dialog, TooLargeForTheUsableAreaItShrinksByOneFactorAndStaysCentredOnIt)
{
    const struct {
        const char* usable;
        float (*scale)(SDL_Window*);
        SDL_Rect area;
    } cases[] = {
        {"0,0,640,480", nullptr, {0, 0, 640, 480}},
        {"0,40,1366,600", OneAndAQuarter, {0, 40, 1366, 600}},  // 125 % under a tall panel
        {"100,0,300,900", nullptr, {100, 0, 300, 900}},         // too narrow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usable);
        SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, c.usable);
        SetDialogScaleSource(c.scale);
        view.capturePixels = 1;
        Open();
        int w, h, x, y;
        SDL_GetWindowSize(view.window, &w, &h);
        SDL_GetWindowPosition(view.window, &x, &y);
        // At least one side must fill the area to within a pixel lost in rounding; otherwise the
        // dialog was shrunk more than needed.
        EXPECT_TRUE(w >= c.area.w - 1 || h >= c.area.h - 1) << w << " x " << h;  // as large as fits
        EXPECT_LE(w, c.area.w);
        EXPECT_LE(h, c.area.h);
        EXPECT_EQ(x, c.area.x + (c.area.w - w) / 2);
        EXPECT_EQ(y, c.area.y + (c.area.h - h) / 2);
        // One factor for all: the button keeps its place in the dialog.
        SDL_Rect button = RectOf(ID_BACK_TO_CAVES);
        // The button's lower edge lies at unit 333 of 349, so a window 480 high has it near row
        // 458. Two pixels are allowed for rounding.
        EXPECT_NEAR(button.y + button.h, h * (301.0 + 32) / 349, 2.0);
        EXPECT_NEAR(button.x + button.w, w * (14.0 + 180) / 207, 2.0);
        EXPECT_GE(InkRows(view, OptionsControlRect(OptionsTemplate[3])), 5);
        Key(SDLK_RETURN);
        EXPECT_EQ(Frames(3), DIALOG_CONFIRMED);
        CloseOptionsDialogView(view);
        // The view is closed at the end of the pass, so the next case opens with its own bounds
        // and scale.
        open = false;
    }
}

TEST_F(Dialog, SavesAScreenshot)
{
    view.capturePixels = 1;
    Open();
    // The capture must cover the whole window without padding between rows, since Pixel and the
    // image writer both step by width * 4 bytes.
    ASSERT_EQ(view.pixels.size(), static_cast<size_t>(view.width) * view.height * 4);
    EXPECT_EQ(Pixel(2, 2)[0], 212);  // the grey face
    EXPECT_NE(stbi_write_png("dialog.png", view.width, view.height, 4, view.pixels.data(), view.width * 4), 0);
}

}  // namespace
