// The options dialog's controls in template order, with their places in
// dialog units, their texts and their styles: the one description of the
// dialog. The SDL dialog draws from it; the Windows build writes resource
// template 101 from it (frontend/win32/MakeOptionsTemplate.cpp).
#include "frontend/OptionsModel.h"

// Row order is the tab order, not the order on screen: the players list (y 258) comes before the
// rules list (y 125), so moving a row changes how Tab walks the dialog. Combo rows carry a null
// text, since their items come from OptionsLists through the id, and their height counts the
// dropped list: the level list spans 214 + 176 = 390 units, past the dialog's 349. CONTROL_NO_ID
// is shared by several rows and can't pick one out. A row too few still compiles and leaves a
// zeroed button with a null text. At scale 1 the button's 14, 301, 180, 32 become 21, 489, 270, 52
// pixels.
const DialogControl OptionsTemplate[OPTIONS_CONTROL_COUNT] = {
    {ID_BACK_TO_CAVES, CONTROL_BUTTON, 14, 301, 180, 32, "->  Back to the caves !  <-", ALIGN_CENTRE, 1, 1, 0},
    {CONTROL_NO_ID, CONTROL_GROUP_BOX, 7, 7, 193, 335, "Mister Zelko's Grottix options panel ", ALIGN_LEFT, 0, 0, 0},
    {ID_SCREEN_LIST, CONTROL_COMBO, 106, 92, 78, 96, nullptr, ALIGN_LEFT, 0, 1, 0},
    {CONTROL_NO_ID, CONTROL_TEXT, 14, 17, 179, 9, "Grottix 1.0 - a cave of boulders and diamonds", ALIGN_LEFT, 1, 0, 1},
    {CONTROL_NO_ID, CONTROL_TEXT, 24, 94, 64, 11, "Screen resolution", ALIGN_LEFT, 0, 0, 1},
    {CONTROL_NO_ID, CONTROL_GROUP_BOX, 14, 82, 180, 29, "Resolution", ALIGN_LEFT, 0, 0, 0},
    {ID_WEB_LINK, CONTROL_TEXT, 43, 71, 121, 9, MAKER_WEB_ADDRESS, ALIGN_CENTRE, 0, 0, 1},
    {CONTROL_NO_ID, CONTROL_TEXT, 14, 58, 176, 8, "Check for the latest Zelko's Grottix version at:", ALIGN_LEFT, 0, 0, 1},
    {1022, CONTROL_TEXT, 24, 260, 64, 11, "Number of players", ALIGN_LEFT, 0, 0, 1},
    {1023, CONTROL_GROUP_BOX, 14, 248, 180, 48, "Players ... in cooperative mode", ALIGN_LEFT, 0, 0, 0},
    {ID_PLAYERS_LIST, CONTROL_COMBO, 106, 258, 78, 68, nullptr, ALIGN_LEFT, 0, 1, 0},
    {CONTROL_NO_ID, CONTROL_GROUP_BOX, 14, 115, 180, 29, "Rules", ALIGN_LEFT, 0, 0, 0},
    {1024, CONTROL_TEXT, 24, 127, 64, 11, "Types of rules", ALIGN_LEFT, 0, 0, 1},
    {ID_RULES_LIST, CONTROL_COMBO, 106, 125, 78, 68, nullptr, ALIGN_LEFT, 0, 1, 0},
    {CONTROL_NO_ID, CONTROL_TEXT, 14, 28, 179, 9, "8 Playable levels - 2 Players - Joystick - Original rules", ALIGN_CENTRE, 1, 0, 1},
    {CONTROL_NO_ID, CONTROL_TEXT, 14, 40, 179, 8, "_______________________________", ALIGN_CENTRE, 1, 0, 1},
    {ID_JOYSTICK_LIST, CONTROL_COMBO, 106, 277, 78, 68, nullptr, ALIGN_LEFT, 0, 1, 0},
    {CONTROL_NO_ID, CONTROL_TEXT, 24, 278, 78, 8, "Joystick is used by ...", ALIGN_LEFT, 0, 0, 1},
    {CONTROL_NO_ID, CONTROL_GROUP_BOX, 15, 202, 180, 40, "Levels and Trainer", ALIGN_LEFT, 0, 0, 0},
    {1025, CONTROL_TEXT, 25, 216, 76, 11, "Directly play ...", ALIGN_LEFT, 0, 0, 1},
    {ID_LEVEL_LIST, CONTROL_COMBO, 107, 214, 78, 176, nullptr, ALIGN_LEFT, 0, 1, 0},
    {ID_INFINITE_LIVES, CONTROL_CHECK_BOX, 25, 228, 77, 10, "Infinite lives", ALIGN_LEFT, 0, 1, 0},
    {1028, CONTROL_GROUP_BOX, 14, 148, 180, 50, "Game speed", ALIGN_LEFT, 0, 0, 0},
    {1026, CONTROL_TEXT, 24, 161, 64, 11, "Boulder speed", ALIGN_LEFT, 0, 0, 1},
    {ID_BOULDER_SPEED_LIST, CONTROL_COMBO, 106, 160, 78, 110, nullptr, ALIGN_LEFT, 0, 1, 0},
    {1029, CONTROL_TEXT, 24, 179, 64, 11, "World speed", ALIGN_LEFT, 0, 0, 1},
    {ID_WORLD_SPEED_LIST, CONTROL_COMBO, 106, 179, 78, 102, nullptr, ALIGN_LEFT, 0, 1, 0},
};
