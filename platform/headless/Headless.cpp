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

bool CreateMainWindow() { return true; }

bool OpenDisplay()
{
    if (GameSettings.screenWidth * GameSettings.screenHeight > HEADLESS_MAX_PIXELS) return false;
    headlessDisplayOpen = true;
    return true;
}

bool BeginFrame()
{
    if (!headlessDisplayOpen || headlessLockFails) return false;
    frameBase = headlessFrame;
    return true;
}

void ClearFrame()
{
    memset(frameBase, 0, static_cast<size_t>(GameSettings.screenWidth) * GameSettings.screenHeight);
}

void PresentFrame()
{
    if (headlessKeepPresented)
        memcpy(headlessLastPresented, headlessFrame,
               static_cast<size_t>(GameSettings.screenWidth) * GameSettings.screenHeight);
    headlessFramesPresented++;
}

void ReleaseDisplay()
{
    headlessDisplayOpen = false;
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
bool PrepareJoystick() { return headlessJoystickPresent; }
Direction ReadJoystickDirection() { return headlessJoystickDirection; }
bool ZELKO_FF_Creation_Effets(uint32_t) { return false; }

void ShowMessageBox(const char* caption, const char* text)
{
    fprintf(stderr, "[%s] %s\n", caption, text);
}

void DebugOutput(const char* text)
{
    fputs(text, stderr);
}

bool GetPreferenceFolder(char* folder, int size)
{
    if (size < 2) return false;
    snprintf(folder, static_cast<size_t>(size), "./");
    return true;
}
