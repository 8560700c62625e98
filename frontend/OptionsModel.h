// The options dialog as plain data and rules: its controls in template order,
// its lists, and what opening, the keys, the commands and confirming do. The
// view in frontend/dialog/ draws it and feeds it the mouse and the keys; the
// Windows build writes its resource template from the same data.
#pragma once
#include <cstdint>

#include "frontend/Hyperlink.h"

// The dialog itself: a pop-up window with a caption, a close box and a modal
// frame, resource template 101 on Windows.
constexpr int OPTIONS_TEMPLATE_ID = 101;
constexpr char OPTIONS_CAPTION[] = "Mister Zelko's Grottix Welcome panel";
constexpr char OPTIONS_FONT_NAME[] = "MS Sans Serif";
constexpr int OPTIONS_POINT_SIZE = 8;
// The maker's web page: the text of the link and the page it opens.
constexpr char MAKER_WEB_ADDRESS[] = "https://grottix.example.org/";

// The dialog's size in dialog units and the pixel size of one unit
// (8-point dialog font: 1.5 pixels across, 1.625 pixels down).
constexpr int OPTIONS_WIDTH_UNITS = 207;
constexpr int OPTIONS_HEIGHT_UNITS = 349;
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

constexpr int CONTROL_NO_ID = -1;
constexpr int ID_BACK_TO_CAVES = 1010;
constexpr int ID_CANCEL = 2;  // the Escape key's command
constexpr int ID_SCREEN_LIST = 1009;
constexpr int ID_PLAYERS_LIST = 1012;
constexpr int ID_RULES_LIST = 1013;
constexpr int ID_JOYSTICK_LIST = 1014;
constexpr int ID_LEVEL_LIST = 1015;
constexpr int ID_WEB_LINK = 1021;
constexpr int ID_INFINITE_LIVES = 1027;
constexpr int ID_BOULDER_SPEED_LIST = 1030;
constexpr int ID_WORLD_SPEED_LIST = 1031;

enum DialogControlKind : uint8_t {
    CONTROL_BUTTON,     // the default push button, with a sunken edge
    CONTROL_GROUP_BOX,  // a frame with its title
    CONTROL_COMBO,      // a drop-down list with a text field; its height includes the dropped list
    CONTROL_TEXT,       // static text
    CONTROL_CHECK_BOX,
};
enum TextAlign : uint8_t { ALIGN_LEFT, ALIGN_CENTRE };

struct DialogControl {
    int id;
    DialogControlKind kind;
    int x, y, width, height;  // dialog units
    const char* text;
    TextAlign align;
    uint8_t centredVertically;
    uint8_t tabStop;
    uint8_t group;  // starts a control group (WS_GROUP)
};
constexpr int OPTIONS_CONTROL_COUNT = 27;
extern const DialogControl OptionsTemplate[OPTIONS_CONTROL_COUNT];  // template (tab) order

// The seven lists, in the order they are filled.
constexpr int OPTIONS_LIST_COUNT = 7;
struct OptionsList {
    int id;
    int itemCount;
    const char* const* items;
};
extern const OptionsList OptionsLists[OPTIONS_LIST_COUNT];
int OptionsListIndexOf(int controlId);  // -1 for a control that is no list

struct OptionsDialogState {
    int32_t selection[OPTIONS_LIST_COUNT];  // selected item per list, -1 for none
    int32_t trainerCheck;                   // the check box, 0 clear
    int focusId;                            // control with the keyboard focus
    int openList;                           // list whose drop-down is shown, -1 for none
    HyperlinkState link;                    // the maker's web address
};

// What the dialog does after a key or a command.
enum OptionsAction : uint8_t {
    OPTIONS_STAY,       // the dialog stays open
    OPTIONS_CONFIRMED,  // settings taken and written: the dialog ends
    OPTIONS_OPEN_PAGE,  // open the maker's web page; the dialog stays open
};

enum OptionsKey : uint8_t {
    OPTIONS_KEY_TAB,
    OPTIONS_KEY_ENTER,
    OPTIONS_KEY_ESCAPE,
    OPTIONS_KEY_SPACE,
    OPTIONS_KEY_UP,
    OPTIONS_KEY_DOWN,
    OPTIONS_KEY_DROP,  // F4 or Alt+Down: show or hide the focused list
};

// Opening: fills the lists from the settings file (a total of 0 gives the
// standard choices), makes 1021 a link and gives the button the focus.
void OpenOptionsDialog(OptionsDialogState& dialog);
// A command from control `id` (1010 confirms, 1021 asks for the web page,
// anything else, the Escape key's included, leaves the dialog as it is).
OptionsAction OptionsCommand(OptionsDialogState& dialog, int id);
OptionsAction OptionsKeyPressed(OptionsDialogState& dialog, OptionsKey key, bool shift);
// Mouse on a list: shows or hides its drop-down and gives it the focus.
void ToggleOptionsList(OptionsDialogState& dialog, int listIndex);
// Mouse on an item of the open drop-down: selects it and closes the drop-down.
void PickOptionsItem(OptionsDialogState& dialog, int item);
void ToggleInfiniteLives(OptionsDialogState& dialog);
// Takes the choices into GameSettings and the joystick flags and writes the file.
void ConfirmOptions(const OptionsDialogState& dialog);
// The same without writing the file: for a start-up that cannot show the dialog.
void TakeOptions(const OptionsDialogState& dialog);
