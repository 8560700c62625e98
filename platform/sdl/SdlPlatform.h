// What the files of the SDL layer share: the window (SdlWindow.cpp, with its
// events), the display (SdlDisplay.cpp), the present (SdlPresent.cpp), the
// joystick and force feedback, the reports the layer makes, and the seams its
// tests and benchmarks use: the desktop size, the keyboard state, pacing.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/Platform.h"

// Reports: a message box (also on standard error) and a line of debug output.
void ShowMessageBox(const char* caption, const char* text);
void DebugOutput(const char* text);
// The report of a failed SDL call: "what: " and SDL's own words for the
// failure (SDL_GetError), as text or as a box.
void SdlFailureText(const char* what, char* text, int size);
void ReportSdlFailure(const char* caption, const char* what);

// Display objects, null until created and again after ReleaseDisplay.
extern SDL_Window* mainWindow;
extern SDL_Renderer* displayRenderer;
extern SDL_Texture* frameTexture;

// The size OpenDisplay opened, 0 x 0 while closed.
extern int32_t displayWidth;
extern int32_t displayHeight;

// True (the default): the window covers the desktop; false: a window of
// exactly the display's size, as tests need to read pixels back 1:1.
extern bool displayFullScreen;
// True (the default): PresentFrame paces the passes (platform/common/FramePacer.h).
// Benchmarks turn it off.
extern bool framePacing;

// True: frames go straight onto the window's surface, converted and scaled in
// one pass, with no renderer (displayRenderer and frameTexture stay null).
// OpenDisplay takes this way when it finds OpenGL emulated on the CPU; tests
// set it beforehand to take it anywhere.
extern bool presentOnWindowSurface;

// The largest display size to be had; a larger mode is refused. The default
// asks SDL for the desktop of the window's screen.
typedef bool (*DesktopSizeSource)(int* width, int* height);
extern DesktopSizeSource desktopSizeSource;

// Called at the start of every TakePlatformEvent, that is once in every pass
// of every phase, before the pass takes its events: the recording build
// (tools/runs/PassRecorder.h) moves the clock and notes the keys from here.
extern void (*sdlPassHook)();

// Where KeyHeld looks: SDL's keyboard state, indexed by scancode.
typedef const uint8_t* (*KeyboardStateSource)();
extern KeyboardStateSource keyboardStateSource;
// A key went down (not a repeat): KeyPressed answers it once.
void NoteKeyPress(SDL_Scancode scancode);

// Turns the 8-bit frame into colours in the streaming texture; the first half
// of PresentFrame.
void ConvertFrameToTexture();
// Draws the streaming texture scaled onto the renderer's output (see
// SdlScaling.h); the second half, before the renderer presents.
void ShowFrameTexture();
// The whole multiple of the frame the smooth pass starts from; null while unused.
extern SDL_Texture* upscaledTexture;
// False (the default): the smooth pass is left to a graphics processor, and a
// renderer that draws on the CPU keeps the whole factor with a black border.
// Tests and benchmarks set it to take the smooth pass on SDL's software renderer.
extern bool smoothOnAnyRenderer;

// Between the display, the present and the events. The palette: 256 entries of
// red, green, blue and flags (always 0), and the same as texels of
// textureFormat, the streaming texture's format.
extern uint8_t paletteEntries[256][4];
extern uint32_t colourTable[256];
extern Uint32 textureFormat;
// The frame the game draws into and the one shown last; FrameShown swaps them
// once the drawn one is on the screen. FramesReady: both exist (display open).
uint8_t* DrawnFrame();
uint8_t* ShownFrame();
void FrameShown();
bool FramesReady();
// What the next present must do beyond the changed tiles: send the whole frame
// (something may have spoilt the picture on the screen), and build the colours
// again first (the palette or the target's format changed).
extern bool showWholeFrame;
extern bool coloursChanged;
// The present forgets what it showed: everything goes whole next time.
void ForgetShownPicture();
// The streaming texture made anew at the display's size.
void MakeFrameTexture();
// The pacing of the passes (platform/common/FramePacer.h): started for the
// display OpenDisplay opened, and a pass without a frame waits like the others.
void StartPacing();
void PaceWithoutFrame();
// What only the present holds, let go with the display.
void ReleasePresent();

// The joystick's state record: both axes after range and dead zone, and the
// d-pad as SDL_HAT_ bits (the first hat, else a game controller's d-pad
// buttons), centred on a device with neither.
struct JoystickStateRecord {
    int32_t x;
    int32_t y;
    uint8_t hat;
};
// Reads the joystick into `state`; answers JOYSTICK_OK or the failure.
enum JoystickReadResult : uint8_t {
    JOYSTICK_OK,
    JOYSTICK_INPUT_LOST,    // focus lost or device unplugged since the last acquisition
    JOYSTICK_NOT_ACQUIRED,  // never acquired, or no device
};
JoystickReadResult ReadJoystickState(JoystickStateRecord& state);

// The joystick device and its force-feedback side, null while absent.
extern SDL_Joystick* joystickDevice;
extern SDL_Haptic* hapticDevice;

// Sets the axes' range and dead zone and, when the device can be had now,
// creates the force-feedback effects; false when a property cannot be set.
bool PrepareJoystick();
// Creates the force-feedback effects effectMask asks for (7: all three).
bool ZELKO_FF_Creation_Effets(uint32_t effectMask);

// The window's focus as the joystick sees it; losing it loses the input.
void JoystickFocusChanged(bool hasFocus);
// Once at the start of every pass, from the event pump: the rumble moves on,
// and a pad plugged in since the last pass is taken up when the game has none
// (true: the pass's event is PLATFORM_EVENT_JOYSTICK_ARRIVED).
bool JoystickPass();

// Back to the state before SetUpJoystick: device closed, effects empty.
void ResetJoystickForTest();

// Force feedback. SDL has no virtual haptic device, so tests put their own
// operations here; the defaults are SDL's.
struct HapticOperations {
    int (*isHaptic)(SDL_Joystick* joystick);      // 1 yes, 0 no, below 0 failure
    SDL_Haptic* (*open)(SDL_Joystick* joystick);  // null on failure
    void (*close)(SDL_Haptic* haptic);
    unsigned int (*query)(SDL_Haptic* haptic);    // supported effect bits, 0 on failure
    int (*newEffect)(SDL_Haptic* haptic, SDL_HapticEffect* effect);  // id, below 0 on failure
    void (*destroyEffect)(SDL_Haptic* haptic, int effect);
};
extern HapticOperations hapticOperations;
extern const HapticOperations sdlHapticOperations;

// The three effects (SDL effect ids, -1 while empty) and their common gain.
extern int Bounce;
extern int Fire;
extern int Explode;
extern int32_t forceStrength;  // of 10000

// The failure code the force-feedback debug lines print ("%08Xh") when SDL says no.
constexpr uint32_t PLATFORM_FAILURE_CODE = 0x80004005;
