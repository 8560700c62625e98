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
    DIALOG_CLOSED,     // the window was closed: the program ends, nothing written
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
};

// Starts SDL video if needed, opens the centred window, reads the settings.
bool OpenOptionsDialogView(OptionsDialogView& view);
// Handles the waiting events and draws one frame.
DialogOutcome StepOptionsDialogView(OptionsDialogView& view);
// Destroys the window, the renderer and the drawing state; SDL stays initialised.
void CloseOptionsDialogView(OptionsDialogView& view);

// The pixel rectangle of a control of the template.
SDL_Rect OptionsControlRect(const DialogControl& control);
const DialogControl& OptionsControl(int id);

// Test seam: what opens the maker's web page (SDL_OpenURL when null).
void SetWebPageOpener(void (*opener)(const char* address));
