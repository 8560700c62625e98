/*
 * Turns a static control into a link by putting one window procedure in front of the static's own
 * and another in front of its parent's. Attaching stores the replaced procedures and the two fonts
 * as window properties, and the procedures read them back on later messages. The static's
 * procedure handles the cursor and the hover underline, while the parent's colours the text,
 * because a static asks its parent for its colours. On WM_DESTROY each procedure puts back what it
 * replaced.
 */
#include "frontend/win32/Win32Hyperlink.h"

static WNDPROC SavedProc(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetPropA(window, PROP_ORIGINAL_PROC));
}

static LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // CallWindowProcA is needed because the stored value may be a handle to a procedure rather
    // than a plain address.
    WNDPROC saved = SavedProc(window);
    return saved ? CallWindowProcA(saved, window, message, wParam, lParam)
                 : DefWindowProcA(window, message, wParam, lParam);
}

static void Subclass(HWND window, WNDPROC procedure)
{
    LONG_PTR current = GetWindowLongPtrA(window, GWLP_WNDPROC);
    // Stored before the swap, so the new procedure finds its predecessor from its first message
    // on.
    SetPropA(window, PROP_ORIGINAL_PROC, reinterpret_cast<HANDLE>(current));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

bool AttachHyperlink(HWND staticControl)
{
    // Subclassing the parent again would store HyperlinkParentProc as its own predecessor, and
    // passing a message on would never end.
    HWND parent = GetParent(staticControl);
    // A parent with several links is subclassed once.
    if (parent && GetWindowLongPtrA(parent, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(HyperlinkParentProc))
        Subclass(parent, HyperlinkParentProc);

    // Without SS_NOTIFY a static is transparent to the mouse: no hover messages, and no clicks
    // sent to the parent.
    LONG_PTR style = GetWindowLongPtrA(staticControl, GWL_STYLE);
    SetWindowLongPtrA(staticControl, GWL_STYLE, style | SS_NOTIFY);
    Subclass(staticControl, HyperlinkProc);

    HFONT original = reinterpret_cast<HFONT>(SendMessageA(staticControl, WM_GETFONT, 0, 0));
    SetPropA(staticControl, PROP_ORIGINAL_FONT, original);
    LOGFONTA description;
    HFONT underline = nullptr;
    if (original && GetObjectA(original, sizeof description, &description) == sizeof description) {
        description.lfUnderline = 1;
        underline = CreateFontIndirectA(&description);
    }
    SetPropA(staticControl, PROP_UNDERLINE_FONT, underline);
    SetPropA(staticControl, PROP_FROM_STATIC, reinterpret_cast<HANDLE>(1));
    return true;
}

bool AttachHyperlinkById(HWND dialog, int controlId)
{
    return AttachHyperlink(GetDlgItem(dialog, controlId));
}

LRESULT CALLBACK HyperlinkParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = SavedProc(window);
    switch (message) {
    case WM_DESTROY:
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
        RemovePropA(window, PROP_ORIGINAL_PROC);
        return saved ? CallWindowProcA(saved, window, message, wParam, lParam)
                     : DefWindowProcA(window, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        if (GetPropA(reinterpret_cast<HWND>(lParam), PROP_FROM_STATIC)) {
            // The earlier procedure goes first, since it may set a text colour itself; its brush
            // is still the one returned.
            LRESULT brush = PassOn(window, message, wParam, lParam);
            SetTextColor(reinterpret_cast<HDC>(wParam), HYPERLINK_COLOUR);
            return brush;
        }
        break;
    default: break;
    }
    return PassOn(window, message, wParam, lParam);
}

static void ShowFont(HWND window, const char* property)
{
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetPropA(window, property)), FALSE);
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK HyperlinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = SavedProc(window);
    switch (message) {
    case WM_DESTROY: {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
        RemovePropA(window, PROP_ORIGINAL_PROC);
        // The original procedure is back in place by now and takes this message directly. The
        // static must let go of the underlined font before that is deleted; the original font is
        // not deleted here.
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetPropA(window, PROP_ORIGINAL_FONT)), FALSE);
        RemovePropA(window, PROP_ORIGINAL_FONT);
        HGDIOBJ underline = GetPropA(window, PROP_UNDERLINE_FONT);
        if (underline) DeleteObject(underline);
        RemovePropA(window, PROP_UNDERLINE_FONT);
        RemovePropA(window, PROP_FROM_STATIC);
        return saved ? CallWindowProcA(saved, window, message, wParam, lParam)
                     : DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_SETCURSOR: {
        HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
        SetCursor(hand ? hand : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        return TRUE;
    }
    case WM_MOUSEMOVE:
        if (GetCapture() != window) {
            // The pointer has just come over the link.
            ShowFont(window, PROP_UNDERLINE_FONT);
            SetCapture(window);
        } else {
            // Capture keeps moves coming from outside the static, where coordinates can be
            // negative: a low word of 0xFFFB must read as -5, not 65531.
            POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(window, &point);
            RECT area;
            GetWindowRect(window, &area);
            if (!PtInRect(&area, point)) {
                ShowFont(window, PROP_ORIGINAL_FONT);
                ReleaseCapture();
            }
        }
        break;
    default: break;
    }
    return saved ? CallWindowProcA(saved, window, message, wParam, lParam)
                 : DefWindowProcA(window, message, wParam, lParam);
}
