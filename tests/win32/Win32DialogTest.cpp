// The options dialog from resource template 101 and its link, for real under
// Wine: the template against the options model's table, the first-run
// choices, the commands, and the link driven by injected mouse messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../frontend/FrontendTestFolder.h"
#include "frontend/OptionsModel.h"
#include "frontend/win32/Win32Hyperlink.h"
#include "frontend/win32/Win32OptionsDialog.h"
#include "shell/GameState.h"

namespace {

// What RecordPage last received. SetUp clears both, so a test in which no page is opened finds an
// empty address and a null owner.
std::string pageOpened;
HWND pageOwner;
// Takes the place of webPageOpener during a test, so that following the link leaves its arguments
// here and starts no browser.
void RecordPage(HWND owner, const char* address)
{
    pageOwner = owner;
    pageOpened = address;
}

// Each test calls Open itself, after SetUp has reset the game state, so that it can first write
// the settings file the dialog is to read. Messages are then sent straight to the window and its
// controls, and each send returns once it has been handled, so results can be checked on the next
// line.
class Dialog : public ::testing::Test {
protected:
    SettingsFolder folder;
    HWND dialog = nullptr;
    // Initialised when the fixture is constructed, before SetUp replaces webPageOpener, so it
    // holds the opener that TearDown must put back.
    WebPageOpener shellOpener = webPageOpener;

    void SetUp() override
    {
        ResetGameState();
        pageOpened.clear();
        pageOwner = nullptr;
        webPageOpener = RecordPage;
    }
    void TearDown() override
    {
        // A test may have destroyed the window itself, in which case the handle is null or no
        // longer names a window.
        if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
        webPageOpener = shellOpener;
    }
    void Open()
    {
        // Created modeless: the call returns at once and the test goes on, where a modal dialog
        // would keep control in its own message loop. The tests therefore read the dialog's end
        // from IsWindowVisible and leave destroying it to TearDown.
        dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), nullptr, OptionsDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);  // as the modal loop does
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    int Selection(int id) const { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }
    std::string ItemText(int id, int item) const
    {
        // CB_GETLBTEXT is given no buffer size, so a list item must stay within 63 characters. The
        // zeroed buffer makes an index past the end of the list read as an empty string.
        char text[64] = {};
        SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
        return text;
    }
    void Command(int id, int code = 0)
    {
        // The same message a control sends its parent: id in the low word, notification code in
        // the high word, the control's handle in lParam. The default code 0 equals both BN_CLICKED
        // and STN_CLICKED.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
    }
};

// The styles of the items of template 101 as the program carries them (a
// window's own style can differ: a combo box hands its scroll bar to its list).
struct TemplateItem {
    DWORD style, exStyle;
};
// Walks the extended dialog template by hand, counting in 16-bit words, because its names, texts
// and creation data vary in length and no item has a fixed offset. When the template cannot be
// copied the list is empty, and the caller's check of index against its size then fails the test.
std::vector<TemplateItem> TemplateItems()
{
    std::vector<TemplateItem> items;
    std::vector<DWORD> copy;
    if (!OptionsTemplateCopy(OPTIONS_POINT_SIZE, copy)) return items;
    const WORD* words = reinterpret_cast<const WORD*>(copy.data());
    // The copy is held in DWORDs, which gives the template the alignment Windows asks for; each
    // holds two words. This count is the bound passed to SkipNameOrOrdinal.
    const size_t count = copy.size() * 2;
    // Version, signature, help id, extended style and style take words 0 to 7, the item count is
    // word 8, and the place and size take words 9 to 12.
    size_t at = 13;  // after the DIALOGEX header: the menu, the class, the caption
    for (int name = 0; name < 3; ++name) at = SkipNameOrOrdinal(words, at, count);
    at = SkipNameOrOrdinal(words, at + 3, count);  // the point size, weight, italic and charset, the font's name
    for (WORD item = 0; item < words[8] && at < count; ++item) {
        // Rounds an odd offset up and leaves an even one alone: 27 becomes 28, 28 stays 28.
        // Without it the fields of an item that follows an odd-length one would be read one word
        // early.
        at = (at + 1) & ~static_cast<size_t>(1);  // each item starts on a DWORD
        TemplateItem read;
        // An item begins with two words of help id, then the extended style and the style. Place,
        // size and a two-word id follow, which puts the class at word 12.
        std::memcpy(&read.exStyle, words + at + 2, sizeof read.exStyle);
        std::memcpy(&read.style, words + at + 4, sizeof read.style);
        at = SkipNameOrOrdinal(words, SkipNameOrOrdinal(words, at + 12, count), count);  // the class, the text
        // The size is in bytes and is rounded up to whole words: 5 bytes make 1 + 3 = 4 words to
        // skip, and no creation data leaves just the size word itself.
        at += 1 + (words[at] + 1) / 2;  // the creation data, its size in bytes first
        items.push_back(read);
    }
    return items;
}

// Walks three lists in step: the model's OptionsTemplate, the dialog's child windows and the items
// read from the template. Child windows are created in template order and each goes behind the one
// before, so GW_CHILD followed by GW_HWNDNEXT gives that order back. Text and place come from the
// live windows, styles from the template.
TEST_F(Dialog, TheTemplateHoldsTheModelsControlsInOrderWithTheirPlacesAndTexts)
{
    Open();
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, OPTIONS_CAPTION);
    const LONG_PTR style = GetWindowLongPtrA(dialog, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    RECT size = {0, 0, OPTIONS_WIDTH_UNITS, OPTIONS_HEIGHT_UNITS};
    // Turns dialog units into pixels by the dialog's own font, so the expected size follows
    // whatever font was really loaded.
    MapDialogRect(dialog, &size);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, OPTIONS_FONT_NAME);
    HDC screen = GetDC(nullptr);
    // A point is 1/72 inch, so 9 points at 96 pixels an inch give 12 pixels. The minus sign marks
    // the height as that of the characters, without the internal leading.
    EXPECT_EQ(font.lfHeight, -MulDiv(OPTIONS_POINT_SIZE, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);

    const std::vector<TemplateItem> items = TemplateItems();
    size_t index = 0;
    HWND control = GetWindow(dialog, GW_CHILD);
    for (const DialogControl& expected : OptionsTemplate) {
        ASSERT_NE(control, nullptr) << "fewer controls than the model's " << OPTIONS_CONTROL_COUNT;
        const std::string what = expected.text ? expected.text : std::to_string(expected.id);
        // Compared as 16-bit values, so that an id of -1 and its unsigned form 65535 count as the
        // same.
        EXPECT_EQ(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(expected.id)) << what;
        char className[32] = {};
        GetClassNameA(control, className, sizeof className);
        const char* wantedClass = expected.kind == CONTROL_COMBO ? "ComboBox"
                                  : expected.kind == CONTROL_TEXT ? "Static"
                                                                  : "Button";
        EXPECT_STREQ(className, wantedClass) << what;
        if (expected.kind != CONTROL_COMBO) {
            char text[96] = {};
            GetWindowTextA(control, text, sizeof text);
            EXPECT_STREQ(text, expected.text) << what;
        }
        // The dialog manager turns position and size into pixels each on its own.
        RECT units = {expected.x, expected.y, expected.width, expected.height};
        MapDialogRect(dialog, &units);
        // Width and height sit in right and bottom until here. Mapping the right edge in one go
        // could be a pixel off: with a base unit 7 pixels wide, x 2 and width 2 become 4 + 4 = 8,
        // while an edge at 4 becomes 7.
        units.right += units.left;
        units.bottom += units.top;
        RECT place;
        GetWindowRect(control, &place);
        // GetWindowRect answers in screen coordinates; the rectangle is converted as its two
        // corner points into the dialog's client coordinates, in which the template places its
        // controls.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, units.left) << what;
        EXPECT_EQ(place.top, units.top) << what;
        EXPECT_EQ(place.right, units.right) << what;
        if (expected.kind != CONTROL_COMBO) {  // a combo's height takes in its list, shut here
            EXPECT_EQ(place.bottom, units.bottom) << what;
        }
        // Must stop the test before items is indexed; it also catches the empty list of a template
        // that could not be copied.
        ASSERT_LT(index, items.size()) << "fewer items in the template than the model's";
        const TemplateItem& item = items[index++];
        const DWORD controlStyle = item.style;
        EXPECT_EQ(controlStyle & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE)) << what;
        EXPECT_EQ((controlStyle & WS_TABSTOP) != 0, expected.tabStop != 0) << what;
        EXPECT_EQ((controlStyle & WS_GROUP) != 0, expected.kind == CONTROL_TEXT)
            << what << ": every static text starts a group, and nothing else does";
        EXPECT_EQ(item.exStyle & WS_EX_CLIENTEDGE, expected.kind == CONTROL_BUTTON ? WS_EX_CLIENTEDGE : 0u)
            << what << ": only the button is sunken";
        switch (expected.kind) {
        case CONTROL_BUTTON: EXPECT_EQ(controlStyle & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON)) << what; break;
        case CONTROL_GROUP_BOX: EXPECT_EQ(controlStyle & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX)) << what; break;
        case CONTROL_CHECK_BOX: EXPECT_EQ(controlStyle & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX)) << what; break;
        case CONTROL_COMBO:
            // The combo's kind is a number in the two lowest bits, not a flag: CBS_DROPDOWN is 2
            // and CBS_DROPDOWNLIST is 3, so testing the bit of 2 alone would accept both.
            EXPECT_EQ(controlStyle & 3, static_cast<DWORD>(CBS_DROPDOWN)) << what;
            EXPECT_TRUE(controlStyle & WS_VSCROLL) << what;
            EXPECT_FALSE(controlStyle & CBS_SORT) << what << ": the items stay in their order";
            break;
        case CONTROL_TEXT:
            EXPECT_EQ(controlStyle & SS_TYPEMASK, static_cast<DWORD>(expected.align == ALIGN_CENTRE ? SS_CENTER : SS_LEFT))
                << what;
            EXPECT_EQ((controlStyle & SS_CENTERIMAGE) != 0, expected.centredVertically != 0) << what;
            break;
        }
        control = GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr) << "more controls than the model's";
}

TEST_F(Dialog, ItOpensCentredWithTheFirstRunChoicesAndTheButtonFocused)
{
    Open();
    RECT place;
    GetWindowRect(dialog, &place);
    const int width = place.right - place.left, height = place.bottom - place.top;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT& work = monitor.rcWork;
    EXPECT_EQ(place.left, work.left + (work.right - work.left - width) / 2);
    EXPECT_EQ(place.top, work.top + (work.bottom - work.top - height) / 2);
    // Where the work area is the whole primary screen, the place is checked a second time against
    // the screen's own size, independently of the monitor's answer.
    if (work.left == 0 && work.top == 0 && work.right == GetSystemMetrics(SM_CXSCREEN) &&
        work.bottom == GetSystemMetrics(SM_CYSCREEN)) {
        EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
        EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    }
    // No file: 800 x 600, one player, normal rules, nobody, level 1, both speeds " 1".
    const int expected[OPTIONS_LIST_COUNT] = {1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < OPTIONS_LIST_COUNT; ++i) {
        const OptionsList& list = OptionsLists[i];
        EXPECT_EQ(Selection(list.id), expected[i]) << list.id;
        ASSERT_EQ(SendDlgItemMessageA(dialog, list.id, CB_GETCOUNT, 0, 0), list.itemCount) << list.id;
        for (int item = 0; item < list.itemCount; ++item) EXPECT_EQ(ItemText(list.id, item), list.items[item]);
    }
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_INFINITE_LIVES), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(GetFocus(), Item(ID_BACK_TO_CAVES));
    // DM_GETDEFID returns the id in the low word and the DC_HASDEFID mark in the high word, so the
    // whole result would not equal the id.
    EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), ID_BACK_TO_CAVES) << "Enter confirms";
    EXPECT_FALSE(folder.Exists()) << "opening writes nothing";
}

TEST_F(Dialog, TabGoesThroughTheTabStopsInTemplateOrder)
{
    Open();
    HWND current = Item(ID_BACK_TO_CAVES);
    std::string order;
    // Nine tab stops and ten steps: the last one shows that Tab goes from 1031 round to the button
    // it started from.
    for (int step = 0; step < 10; ++step) {
        order += std::to_string(GetDlgCtrlID(current)) + " ";
        current = GetNextDlgTabItem(dialog, current, FALSE);
    }
    EXPECT_EQ(order, "1010 1009 1012 1013 1014 1015 1027 1030 1031 1010 ");
}

// The file holds choices that differ from the first-run ones and just the screen list is changed
// before confirming. The other values thus show the whole way from the file through the controls
// into the settings and back: Players=1 is the second item and means 2 players, Joystick=2 gives
// the joystick to PlayerState[1].
TEST_F(Dialog, ConfirmingTakesTheChoicesWritesTheFileAndEndsTheDialog)
{
    folder.Write("[Prefs]\nScreen=4\nPlayers=1\nRules=1\nJoystick=2\nLevelNumber=3\nTrainerMode=1\n"
                 "BoulderSpeed=0\nWorldSpeed=9\n");
    Open();
    EXPECT_EQ(Selection(ID_SCREEN_LIST), 4);
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_INFINITE_LIVES), static_cast<UINT>(BST_CHECKED));
    // CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so the new choice can reach the settings and
    // the file only if confirming reads the list itself.
    SendDlgItemMessageA(dialog, ID_SCREEN_LIST, CB_SETCURSEL, 0, 0);  // 640 x 480
    Command(ID_BACK_TO_CAVES, BN_CLICKED);
    EXPECT_FALSE(IsWindowVisible(dialog)) << "ended";
    EXPECT_EQ(GameSettings.screenWidth, 640);
    EXPECT_EQ(GameSettings.playerCount, 2);
    EXPECT_EQ(GameSettings.extendedRules, 1);
    EXPECT_EQ(PlayerState[1].usesJoystick, 1);
    EXPECT_EQ(GameSettings.levelNumber, 3);
    EXPECT_EQ(GameSettings.playerStepRate, 10u);
    EXPECT_EQ(GameSettings.worldTickRate, 22u);
    std::string text = folder.Read();
    // Lets the comparison hold whether the lines end in a line feed alone or with a carriage
    // return before it.
    std::erase(text, '\r');
    EXPECT_EQ(text, "[Prefs]\nScreen=0\nPlayers=1\nRules=1\nJoystick=2\nLevelNumber=3\nTrainerMode=1\n"
                    "BoulderSpeed=0\nWorldSpeed=9\n");
}

TEST_F(Dialog, EscapeAndOtherCommandsKeepItOpenAndClosingEndsItWithoutWriting)
{
    Open();
    // IDCANCEL is the command the dialog manager makes of the Escape key. The close box takes
    // another way, WM_CLOSE, tested below.
    Command(IDCANCEL);
    Command(ID_SCREEN_LIST, CBN_SELCHANGE);
    EXPECT_TRUE(IsWindowVisible(dialog));
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_FALSE(folder.Exists());
    // The dialog stood at its first-run choice of 800 x 600, so a width of 800 here would mean
    // that closing had taken the choices.
    EXPECT_EQ(GameSettings.screenWidth, 1280) << "nothing taken";
}

TEST_F(Dialog, TheLinkOpensTheMakersPageWithTheDialogAsOwnerAndTheDialogStays)
{
    Open();
    Command(ID_WEB_LINK, STN_CLICKED);
    EXPECT_EQ(pageOpened, MAKER_WEB_ADDRESS);
    EXPECT_EQ(pageOwner, dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(folder.Exists());
}

// Each case gives the work area, the window's size and the resulting rectangle. With the panel
// along the top the area is 728 high: (728 - 567) / 2 = 80 after rounding, plus the area's top of
// 40 gives 120, and 120 + 567 = 687 is the bottom.
TEST(DialogPlace, ItIsCentredOnTheWorkAreaWithHalvesRoundedTowardZero)
{
    struct Case {
        RECT work;
        int width, height;
        RECT expected;
    } cases[] = {
        {{0, 0, 1280, 1024}, 311, 567, {484, 228, 795, 795}},
        {{0, 0, 1280, 1024}, 312, 568, {484, 228, 796, 796}},
        {{0, 40, 1366, 768}, 311, 567, {527, 120, 838, 687}},   // a panel along the top
        {{100, 50, 740, 530}, 311, 400, {264, 90, 575, 490}},  // a second monitor's area
        {{0, 0, 640, 480}, 311, 481, {164, 0, 475, 481}},      // -1 / 2 is 0
    };
    for (const Case& c : cases) {
        const RECT got = CentredOnWorkArea(c.work, c.width, c.height);
        EXPECT_EQ(got.left, c.expected.left) << c.work.right << "x" << c.work.bottom << " " << c.width;
        EXPECT_EQ(got.top, c.expected.top) << c.work.right << "x" << c.work.bottom << " " << c.height;
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
}

// Measures by building a real dialog from the template at that point size and destroying it again,
// so caption and frame are counted as the system draws them.
SIZE WindowSizeAt(int pointSize)
{
    std::vector<DWORD> copy;
    EXPECT_TRUE(OptionsTemplateCopy(pointSize, copy));
    HWND probe = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(copy.data()),
                                            nullptr, OptionsDialogProc, 0);
    EXPECT_NE(probe, nullptr);
    RECT place = {};
    GetWindowRect(probe, &place);
    DestroyWindow(probe);
    return SIZE{place.right - place.left, place.bottom - place.top};
}

// Checks both ends of the search first: an area exactly as large as the full-size window still
// counts as fitting, and one too small for any size yields the smallest font instead of a failure.
// The 640 x 480 case then lies between them.
TEST_F(Dialog, OnASmallWorkAreaItOpensInTheLargestFontThatFits)
{
    Open();
    RECT own;
    GetWindowRect(dialog, &own);
    const SIZE full = WindowSizeAt(OPTIONS_POINT_SIZE);
    EXPECT_EQ(full.cx, own.right - own.left) << "the copy at the template's own size is the template";
    EXPECT_EQ(full.cy, own.bottom - own.top);

    std::vector<DWORD> copy;
    EXPECT_EQ(FitDialogToWorkArea(RECT{0, 0, 1280, 1024}, copy), OPTIONS_POINT_SIZE);
    EXPECT_EQ(FitDialogToWorkArea(RECT{0, 0, full.cx, full.cy}, copy), OPTIONS_POINT_SIZE) << "just fits";
    EXPECT_EQ(FitDialogToWorkArea(RECT{0, 0, 120, 100}, copy), OPTIONS_SMALLEST_POINT_SIZE) << "no smaller";

    const RECT small = {0, 0, 640, 480};
    // Each call fills copy anew, so this must be the last fit before the dialog is created from
    // copy below.
    const int fitted = FitDialogToWorkArea(small, copy);
    ASSERT_LT(fitted, OPTIONS_POINT_SIZE) << full.cy << " pixels tall";
    // The assertion above keeps fitted + 1 within the template's own size. Failing to fit in one
    // direction is enough to rule the larger font out.
    const SIZE larger = WindowSizeAt(fitted + 1);
    EXPECT_TRUE(larger.cx > 640 || larger.cy > 480) << "the next size up would not fit";

    // Shown from the copy: within the area, every control scaled with the font.
    DestroyWindow(dialog);
    // Stored in the fixture's dialog, so that Item, Selection and TearDown act on the new window.
    dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<const DLGTEMPLATE*>(copy.data()),
                                        nullptr, OptionsDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT place;
    GetWindowRect(dialog, &place);
    EXPECT_LE(place.right - place.left, 640);
    EXPECT_LE(place.bottom - place.top, 480);
    EXPECT_LT(place.bottom - place.top, own.bottom - own.top);
    // The button's place and size in dialog units, with width and height in right and bottom.
    // Mapped by the new dialog, they come out in its smaller font, and the shown button must
    // match.
    RECT button = {14, 301, 180, 32};
    MapDialogRect(dialog, &button);
    RECT shown;
    GetWindowRect(Item(ID_BACK_TO_CAVES), &shown);
    EXPECT_EQ(shown.right - shown.left, button.right);
    EXPECT_EQ(shown.bottom - shown.top, button.bottom);
    EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), ID_BACK_TO_CAVES) << "Enter still confirms";
    EXPECT_EQ(Selection(ID_SCREEN_LIST), 1);
}

// Packs client coordinates as a mouse message carries them, as signed 16-bit halves: -3 becomes
// 0xFFFD and is read back as -3. Negative values are needed for a pointer left of or above the
// link.
LPARAM Point(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

TEST_F(Dialog, TheLinkIsBlueUnderlinedWhileHoveredAndShowsTheHand)
{
    Open();
    HWND link = Item(ID_WEB_LINK);
    HFONT original = reinterpret_cast<HFONT>(GetPropA(link, PROP_ORIGINAL_FONT));
    HFONT underline = reinterpret_cast<HFONT>(GetPropA(link, PROP_UNDERLINE_FONT));
    ASSERT_NE(original, nullptr);
    ASSERT_NE(underline, nullptr);
    LOGFONTA description;
    GetObjectA(underline, sizeof description, &description);
    EXPECT_EQ(description.lfUnderline, 1);
    EXPECT_EQ(GetPropA(link, PROP_FROM_STATIC), reinterpret_cast<HANDLE>(1));
    EXPECT_NE(GetPropA(dialog, PROP_ORIGINAL_PROC), nullptr);
    // Without SS_NOTIFY a static control sends no STN_CLICKED and lets the mouse through to the
    // window beneath.
    EXPECT_TRUE(GetWindowLongPtrA(link, GWL_STYLE) & SS_NOTIFY);

    // Blue for the link, the default for the other statics.
    HDC dc = CreateCompatibleDC(nullptr);
    // A colour that is neither the link's nor a usual default, so that blue read back afterwards
    // must have been set by the message. A memory DC is enough, since just its text colour is
    // looked at.
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(link));
    EXPECT_EQ(GetTextColor(dc), HYPERLINK_COLOUR);
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Item(1022)));
    EXPECT_NE(GetTextColor(dc), HYPERLINK_COLOUR);
    DeleteDC(dc);

    EXPECT_TRUE(SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));

    SendMessageA(link, WM_MOUSEMOVE, 0, Point(5, 3));  // comes over the link
    // The capture is what lets the link see the pointer leave: without it, moves outside the
    // link's area would go to other windows and the underline would stay.
    EXPECT_EQ(GetCapture(), link);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), underline);
    SendMessageA(link, WM_MOUSEMOVE, 0, Point(20, 4));  // still over it
    EXPECT_EQ(GetCapture(), link);
    SendMessageA(link, WM_MOUSEMOVE, 0, Point(-3, 4));  // off it
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), original);

    // Another window takes the capture while hovered: underlined until the
    // pointer next passes over the link and leaves it.
    SendMessageA(link, WM_MOUSEMOVE, 0, Point(5, 3));
    SetCapture(dialog);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), underline);
    ReleaseCapture();
    SendMessageA(link, WM_MOUSEMOVE, 0, Point(5, 3));
    SendMessageA(link, WM_MOUSEMOVE, 0, Point(5, 300));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), original);
}

// What is left on the two windows when they receive their last message.
int propertiesLeft;
HHOOK lastMessageHook;
// A WH_CALLWNDPROC hook runs before the window procedure gets the message, and WM_NCDESTROY is the
// last one a window receives. A property still found here was thus not removed during the earlier
// steps of the destruction, such as WM_DESTROY.
LRESULT CALLBACK SeeLastMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_NCDESTROY)
        for (const char* name : {PROP_ORIGINAL_PROC, PROP_ORIGINAL_FONT, PROP_UNDERLINE_FONT, PROP_FROM_STATIC})
            if (GetPropA(message->hwnd, name)) ++propertiesLeft;
    return CallNextHookEx(lastMessageHook, code, wParam, lParam);
}

TEST_F(Dialog, ClosingTheDialogLeavesNoPropertyAndDeletesTheUnderlineFont)
{
    Open();
    // The handle must be fetched now, since the property is gone once the window is. Checking that
    // it names a font first gives the final 0 its meaning: the object existed and was deleted.
    HGDIOBJ underline = GetPropA(Item(ID_WEB_LINK), PROP_UNDERLINE_FONT);
    ASSERT_EQ(GetObjectType(underline), static_cast<DWORD>(OBJ_FONT));
    propertiesLeft = 0;
    // Set after Open and for this thread alone, so it sees the dialog and its controls being
    // destroyed.
    lastMessageHook = SetWindowsHookExA(WH_CALLWNDPROC, SeeLastMessage, nullptr, GetCurrentThreadId());
    DestroyWindow(dialog);
    UnhookWindowsHookEx(lastMessageHook);
    dialog = nullptr;
    EXPECT_EQ(propertiesLeft, 0);
    EXPECT_EQ(GetObjectType(underline), 0u) << "deleted";
}

// Open has already attached one link, and a second static of the same dialog is attached here.
// Subclassing the dialog again would save the replacement procedure as the original one, and it
// would then hand messages on to itself.
TEST_F(Dialog, TwoLinksSubclassTheDialogOnceAndKeepTheirOwnFonts)
{
    Open();
    HWND second = Item(1022);
    const LONG_PTR parentProc = GetWindowLongPtrA(dialog, GWLP_WNDPROC);
    const HANDLE savedBefore = GetPropA(dialog, PROP_ORIGINAL_PROC);
    AttachHyperlink(second);
    EXPECT_EQ(GetWindowLongPtrA(dialog, GWLP_WNDPROC), parentProc);
    EXPECT_EQ(GetPropA(dialog, PROP_ORIGINAL_PROC), savedBefore);
    // Each link's underline font is deleted with the dialog, so a shared one would be deleted
    // twice.
    EXPECT_NE(GetPropA(second, PROP_UNDERLINE_FONT), GetPropA(Item(ID_WEB_LINK), PROP_UNDERLINE_FONT));
}

}  // namespace
