// The options dialog on Windows: resource template 101, run modally before any
// window of the game exists. The lists, the first-run choices and what
// confirming takes and writes are the options model's; this file moves them
// between the model and the dialog's controls.
#include "frontend/win32/Win32OptionsDialog.h"

#include <shellapi.h>

#include <cstring>

#include "frontend/OptionsDialog.h"
#include "frontend/OptionsModel.h"
#include "frontend/win32/Win32Hyperlink.h"

static void OpenWithShell(HWND owner, const char* address)
{
    ShellExecuteA(owner, "open", address, nullptr, nullptr, SW_SHOWMAXIMIZED);
}
WebPageOpener webPageOpener = OpenWithShell;

RECT CentredOnWorkArea(const RECT& work, int width, int height)
{
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return RECT{left, top, left + width, top + height};
}

static RECT WorkAreaOf(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return monitor.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

static void CentreOnWorkArea(HWND dialog)
{
    RECT place;
    GetWindowRect(dialog, &place);
    const RECT centred = CentredOnWorkArea(WorkAreaOf(dialog), place.right - place.left, place.bottom - place.top);
    SetWindowPos(dialog, HWND_TOP, centred.left, centred.top, 0, 0, SWP_NOSIZE);
}

// A DIALOGEX header: dlgVer, signature, helpID, exStyle, style, cDlgItems,
// x, y, cx, cy (13 words), then the menu, the class and the title, each a
// 0 word, 0xFFFF and an ordinal, or a string; then the font's point size.
size_t SkipNameOrOrdinal(const WORD* words, size_t at, size_t count)
{
    if (at >= count) return count;
    if (words[at] == 0) return at + 1;
    if (words[at] == 0xFFFF) return at + 2;
    while (at < count && words[at] != 0) ++at;
    return at + 1;
}

bool OptionsTemplateCopy(int pointSize, std::vector<DWORD>& copy)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(OPTIONS_TEMPLATE_ID), MAKEINTRESOURCEA(5));  // RT_DIALOG
    if (!found) return false;
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(module, found);
    if (!bytes || size < 26) return false;
    copy.assign((size + 3) / 4, 0);
    std::memcpy(copy.data(), bytes, size);
    WORD* words = reinterpret_cast<WORD*>(copy.data());
    const size_t count = size / 2;
    DWORD style;
    std::memcpy(&style, words + 6, sizeof style);
    if (words[0] != 1 || words[1] != 0xFFFF || !(style & DS_SETFONT)) return false;
    size_t at = 13;
    for (int name = 0; name < 3; ++name) at = SkipNameOrOrdinal(words, at, count);
    if (at >= count) return false;
    words[at] = static_cast<WORD>(pointSize);
    return true;
}

static INT_PTR CALLBACK MeasureProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int FitDialogToWorkArea(const RECT& work, std::vector<DWORD>& copy)
{
    for (int pointSize = OPTIONS_POINT_SIZE; pointSize > OPTIONS_SMALLEST_POINT_SIZE; --pointSize) {
        if (!OptionsTemplateCopy(pointSize, copy)) return OPTIONS_POINT_SIZE;
        HWND probe = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                reinterpret_cast<const DLGTEMPLATE*>(copy.data()), nullptr,
                                                MeasureProc, 0);  // not shown: the template is not visible
        if (!probe) return pointSize;
        RECT place;
        GetWindowRect(probe, &place);
        DestroyWindow(probe);
        if (place.right - place.left <= work.right - work.left && place.bottom - place.top <= work.bottom - work.top)
            return pointSize;
    }
    OptionsTemplateCopy(OPTIONS_SMALLEST_POINT_SIZE, copy);
    return OPTIONS_SMALLEST_POINT_SIZE;
}

static void ShowChoices(HWND dialog)
{
    for (const OptionsList& list : OptionsLists)
        for (int item = 0; item < list.itemCount; ++item)
            SendDlgItemMessageA(dialog, list.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list.items[item]));
    OptionsDialogState state = {};
    OpenOptionsDialog(state);  // reads the settings file
    for (int i = 0; i < OPTIONS_LIST_COUNT; ++i)
        SendDlgItemMessageA(dialog, OptionsLists[i].id, CB_SETCURSEL, static_cast<WPARAM>(state.selection[i]), 0);
    CheckDlgButton(dialog, ID_INFINITE_LIVES, static_cast<UINT>(state.trainerCheck));
}

static OptionsDialogState ChoicesShown(HWND dialog)
{
    OptionsDialogState state = {};
    for (int i = 0; i < OPTIONS_LIST_COUNT; ++i)
        state.selection[i] = static_cast<int32_t>(SendDlgItemMessageA(dialog, OptionsLists[i].id, CB_GETCURSEL, 0, 0));
    state.trainerCheck = IsDlgButtonChecked(dialog, ID_INFINITE_LIVES) == BST_CHECKED ? 1 : 0;
    state.focusId = ID_BACK_TO_CAVES;
    state.openList = -1;
    return state;
}

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CentreOnWorkArea(dialog);
        ShowChoices(dialog);
        AttachHyperlinkById(dialog, ID_WEB_LINK);
        return TRUE;  // the focus goes to the first tab stop, the button
    case WM_COMMAND: {
        OptionsDialogState state = ChoicesShown(dialog);
        switch (OptionsCommand(state, LOWORD(wParam))) {
        case OPTIONS_CONFIRMED: EndDialog(dialog, OPTIONS_DIALOG_CONFIRMED); break;
        case OPTIONS_OPEN_PAGE: webPageOpener(dialog, MAKER_WEB_ADDRESS); break;
        case OPTIONS_STAY: break;  // Escape's IDCANCEL among them
        }
        return TRUE;
    }
    case WM_CLOSE:
        EndDialog(dialog, OPTIONS_DIALOG_CLOSED);  // nothing written
        return TRUE;
    default: return FALSE;
    }
}


// The primary monitor's work area: the dialog opens there, owned by no window.
static RECT PrimaryWorkArea()
{
    const POINT origin = {0, 0};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &monitor)) return monitor.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool RunOptionsDialog()
{
    // Too tall or wide for the work area: the same template in a smaller font,
    // which shrinks every control and the window by one factor.
    std::vector<DWORD> copy;
    const int pointSize = FitDialogToWorkArea(PrimaryWorkArea(), copy);
    INT_PTR result = pointSize == OPTIONS_POINT_SIZE
                         ? DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(OPTIONS_TEMPLATE_ID), nullptr,
                                           OptionsDialogProc, 0)
                         : DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                                   reinterpret_cast<const DLGTEMPLATE*>(copy.data()), nullptr,
                                                   OptionsDialogProc, 0);
    if (result == OPTIONS_DIALOG_CONFIRMED) return true;
    if (result == OPTIONS_DIALOG_CLOSED) return false;
    // No dialog could be shown: the settings as they stand.
    OptionsDialogState state = {};
    OpenOptionsDialog(state);
    TakeOptions(state);
    return true;
}
