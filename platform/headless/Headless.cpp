#include "platform/headless/Headless.h"

#include <cstdio>
#include <cstring>

uint8_t* frameBase;
bool headlessKeys[GAME_KEY_COUNT];
Direction headlessJoystickDirection;
bool headlessJoystickPresent;
PlatformEvent headlessNextEvent;
bool headlessLockFails;
bool headlessDisplayOpen;
int32_t headlessDisplayWidth;
int32_t headlessDisplayHeight;
int32_t headlessLargestWidth = 1280;
int32_t headlessLargestHeight = 1024;
bool headlessCursorHidden;
int headlessFramesPresented;
int headlessEventsTaken;
uint8_t headlessPalette[256][3];
uint8_t headlessFrame[HEADLESS_MAX_PIXELS];
uint8_t headlessLastPresented[HEADLESS_MAX_PIXELS];
bool headlessKeepPresented;
void (*headlessPassHook)();

void ResetHeadless()
{
    memset(headlessKeys, 0, sizeof headlessKeys);
    headlessJoystickDirection = DIR_NONE;
    headlessJoystickPresent = false;
    headlessNextEvent = PLATFORM_EVENT_NONE;
    headlessLockFails = false;
    headlessDisplayOpen = false;
    headlessDisplayWidth = headlessDisplayHeight = 0;
    headlessLargestWidth = 1280;
    headlessLargestHeight = 1024;
    headlessCursorHidden = false;
    headlessFramesPresented = 0;
    headlessEventsTaken = 0;
    headlessKeepPresented = false;
    headlessPassHook = nullptr;
    frameBase = nullptr;
}

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    uint8_t* entry = headlessPalette[index & 255];
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
}

bool StartVideo(char*, int) { return true; }
void HideCursor() { headlessCursorHidden = true; }
void ShowCursorAgain() { headlessCursorHidden = false; }
void ClosePlatform() { ReleaseDisplay(); }

bool CreateMainWindow() { return true; }

DisplayResult OpenDisplay(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return DISPLAY_FAILED;
    if (width > headlessLargestWidth || height > headlessLargestHeight ||
        static_cast<int64_t>(width) * height > HEADLESS_MAX_PIXELS)
        return DISPLAY_MODE_REFUSED;
    headlessDisplayOpen = true;
    headlessDisplayWidth = width;
    headlessDisplayHeight = height;
    return DISPLAY_OPENED;
}

bool BeginFrame()
{
    if (!headlessDisplayOpen || headlessLockFails) return false;
    frameBase = headlessFrame;
    return true;
}

void ClearFrame()
{
    memset(frameBase, 0, static_cast<size_t>(headlessDisplayWidth) * headlessDisplayHeight);
}

void PresentFrame()
{
    if (headlessKeepPresented)
        memcpy(headlessLastPresented, headlessFrame, static_cast<size_t>(headlessDisplayWidth) * headlessDisplayHeight);
    headlessFramesPresented++;
}

void ReleaseDisplay()
{
    headlessDisplayOpen = false;
    headlessDisplayWidth = headlessDisplayHeight = 0;
    frameBase = nullptr;
}

bool KeyHeld(GameKey key)
{
    return key < GAME_KEY_COUNT && headlessKeys[key];
}

PlatformEvent TakePlatformEvent()
{
    headlessEventsTaken++;
    if (headlessPassHook) headlessPassHook();
    PlatformEvent event = headlessNextEvent;
    headlessNextEvent = PLATFORM_EVENT_NONE;
    return event;
}

bool SetUpJoystick() { return headlessJoystickPresent; }
Direction ReadJoystickDirection() { return headlessJoystickDirection; }

bool GetPreferenceFolder(char* folder, int size)
{
    if (size < 2) return false;
    snprintf(folder, static_cast<size_t>(size), "./");
    return true;
}
