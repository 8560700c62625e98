// A static text control of a dialog made a link: blue text, the hand pointer,
// underlined while the pointer rests on it, and clicks reaching the parent as
// commands from the control. All its state is in window properties on the
// static and its parent, and is undone when they are destroyed.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

constexpr COLORREF HYPERLINK_COLOUR = 0xC00000;  // red 0, green 0, blue 192

constexpr char PROP_ORIGINAL_PROC[] = "_Hyperlink_Original_Proc_";
constexpr char PROP_ORIGINAL_FONT[] = "_Hyperlink_Original_Font_";
constexpr char PROP_UNDERLINE_FONT[] = "_Hyperlink_Underline_Font_";
constexpr char PROP_FROM_STATIC[] = "_Hyperlink_From_Static_";

// Makes the static a link; it must have a font, as every control of a dialog
// with a dialog font has. Answers true.
bool AttachHyperlink(HWND staticControl);
bool AttachHyperlinkById(HWND dialog, int controlId);

LRESULT CALLBACK HyperlinkParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HyperlinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
