// The options dialog on Windows: resource template 101 with its dialog procedure.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

#include "frontend/OptionsModel.h"  // the template's id and its own font size

constexpr int OPTIONS_SMALLEST_POINT_SIZE = 6;

// What the dialog ends with (DialogBoxParam's result; -1 when it could not be shown).
enum OptionsDialogResult : int {
    OPTIONS_DIALOG_CLOSED = 1,     // the window was closed: nothing taken, nothing written
    OPTIONS_DIALOG_CONFIRMED = 2,  // the choices are in GameSettings and in the file
};

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The rectangle of a width x height window centred on a work area (halves
// rounded toward zero).
RECT CentredOnWorkArea(const RECT& work, int width, int height);
// Template 101 copied into `copy` with its font at pointSize; false when the
// resource is missing or not a DIALOGEX with a font.
bool OptionsTemplateCopy(int pointSize, std::vector<DWORD>& copy);
// The word after a template's name-or-ordinal field that starts at word `at`
// of `count` (0: none; 0xFFFF: an ordinal follows; else a string and its 0).
size_t SkipNameOrOrdinal(const WORD* words, size_t at, size_t count);
// The largest point size, from the template's own down to the smallest, at
// which the dialog's window fits the work area; `copy` then holds the template
// at that size (when it is the template's own, the resource itself will do).
int FitDialogToWorkArea(const RECT& work, std::vector<DWORD>& copy);

// What opens the maker's web page (ShellExecute "open"); tests put their own.
typedef void (*WebPageOpener)(HWND owner, const char* address);
extern WebPageOpener webPageOpener;
