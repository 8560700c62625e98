// The options dialog's window: SDL for the window and its events, Dear ImGui
// for the drawing. RunOptionsDialog drives it; tests drive it frame by frame.
#pragma once
#include <SDL.h>
#include <cstdint>
#include <vector>

#include "frontend/OptionsModel.h"

struct ImGuiContext;

enum DialogOutcome : uint8_t {
    DIALOG_RUNNING,    // still shown
    DIALOG_CONFIRMED,  // the choices are taken and written
    DIALOG_CLOSED,     // the window was closed: nothing written
};

struct OptionsDialogView {
    SDL_Window* window;
    SDL_Renderer* renderer;
    ImGuiContext* imgui;
    OptionsDialogState dialog;
    int mouseX, mouseY;     // last pointer position seen in the events
    uint8_t mouseInside;    // 1 while the pointer is over the window
    uint8_t mouseDown;      // left button
    int lastCursor;         // the pointer shape the last frame asked for
    uint8_t redrawSoon;     // 1: the next frame is due at once (a new pointer shape to show)
    uint8_t capturePixels;  // 1: every frame is copied into `pixels`
    std::vector<uint8_t> pixels;  // RGBA, width × height
    int width, height;      // client area in pixels
    float scale;            // pixels of this dialog per pixel of the 96-dpi template
};

// The scale the open dialog is drawn at (1 before any is open): fonts,
// positions, sizes and lines all follow it.
extern float dialogScale;

// Starts SDL video if needed, opens the centred window, reads the settings.
bool OpenOptionsDialogView(OptionsDialogView& view);
// Handles the waiting events and draws one frame.
DialogOutcome StepOptionsDialogView(OptionsDialogView& view);
// Destroys the window, the renderer and the drawing state; SDL stays initialised.
void CloseOptionsDialogView(OptionsDialogView& view);

// The pixel rectangle of a control of the template, at dialogScale.
SDL_Rect OptionsControlRect(const DialogControl& control);
const DialogControl& OptionsControl(int id);

// Test seam: what opens the maker's web page (SDL_OpenURL when null).
void SetWebPageOpener(void (*opener)(const char* address));
// Test seam: what gives the desktop's scale for dialogs (DesktopDialogScale when null).
void SetDialogScaleSource(float (*source)(SDL_Window* window));

// The desktop's scale for dialogs, 1 at 96 dpi: under X11 the Xft.dpi
// resource, elsewhere SDL's display DPI, 1 where neither says.
float DesktopDialogScale(SDL_Window* window);
// The Xft.dpi entry of an X resource database's text, 0 when there is none.
float XftDpiFromResources(const char* resources);
// Dialog units to pixels by the 8-point font's rule, times `scale`, rounded.
int DialogUnitsToScaledPixelsX(int units, float scale);
int DialogUnitsToScaledPixelsY(int units, float scale);
// `desktopScale`, lowered where the dialog's client area and a window frame of
// the given size would not fit into `usable`.
float FitDialogScale(float desktopScale, const SDL_Rect& usable, int frameWidth, int frameHeight);
