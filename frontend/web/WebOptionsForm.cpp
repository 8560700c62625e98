// The options dialog as a form of the page: the same controls, texts, lists
// and rules as the desktop dialogs (frontend/OptionsModel.h), laid out by the
// page (library_form.js). The program waits for the form's answer (ASYNCIFY).
#include <emscripten.h>

#include "frontend/OptionsDialog.h"
#include "frontend/OptionsModel.h"

extern "C" {
void WebFormBegin(const char* caption, const char* webAddress, int linkId);
void WebFormControl(int order, int id, int kind, int x, int y, int width, int height, const char* text, int align,
                    int tabStop);
void WebFormListItem(int id, int index, const char* text);
void WebFormShow(const int32_t* selections, int listCount, int trainerCheck);
}

// The form's answer: 1 confirmed, 0 closed. The selections and the check box
// as they stand then are written into `selections` (-1 for a list without one)
// and `trainerCheck`.
EM_ASYNC_JS(int, WaitForFormAnswer, (int32_t* selections, int32_t* trainerCheck), {
    return await GrottixForm.answer(selections, trainerCheck);
});

bool RunOptionsDialog()
{
    OptionsDialogState dialog{};
    OpenOptionsDialog(dialog);
    WebFormBegin(OPTIONS_CAPTION, MAKER_WEB_ADDRESS, ID_WEB_LINK);
    for (int i = 0; i < OPTIONS_CONTROL_COUNT; i++) {
        const DialogControl& c = OptionsTemplate[i];
        WebFormControl(i, c.id, c.kind, c.x, c.y, c.width, c.height, c.text ? c.text : "", c.align, c.tabStop);
    }
    for (const OptionsList& list : OptionsLists)
        for (int item = 0; item < list.itemCount; item++) WebFormListItem(list.id, item, list.items[item]);
    WebFormShow(dialog.selection, OPTIONS_LIST_COUNT, dialog.trainerCheck);
    if (!WaitForFormAnswer(dialog.selection, &dialog.trainerCheck)) return false;  // closed: nothing written
    return OptionsCommand(dialog, ID_BACK_TO_CAVES) == OPTIONS_CONFIRMED;
}
