// The DirectInput objects of the joystick and its force-feedback effects, and
// the creation function, which the tests replace by one giving a fake device.
#pragma once
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0500
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <dinput.h>
#include <xinput.h>

#include <cstdint>

typedef HRESULT(WINAPI* DirectInputCreator)(HINSTANCE instance, DWORD version, LPDIRECTINPUTA* result,
                                            LPUNKNOWN outer);
extern DirectInputCreator directInputCreate;  // DirectInputCreateA

extern LPDIRECTINPUTA directInput;
extern LPDIRECTINPUTDEVICE2A joystickDevice;
extern LPDIRECTINPUTEFFECT Bounce, Fire, Explode;
extern int32_t forceStrength;  // gain of the three effects, 10000 full strength

// Sets range and dead zone and acquires the device (creating the effects).
bool PrepareJoystick();
// Creates the effects asked for by the mask: 1 Bounce, 4 Fire and Explode, 2
// the look-up of the periodic type Explode needs. Every call passes 7.
bool ZELKO_FF_Creation_Effets(uint32_t effectMask);

// XInput's two calls the rumble needs, loaded from the first of
// xinputLibraries there is the first time a rumble is wanted; null while not
// loaded (and for good where XInput is missing). Tests put their own.
typedef DWORD(WINAPI* XInputGetStateFunction)(DWORD pad, XINPUT_STATE* state);
typedef DWORD(WINAPI* XInputSetStateFunction)(DWORD pad, XINPUT_VIBRATION* vibration);
extern XInputGetStateFunction xinputGetState;
extern XInputSetStateFunction xinputSetState;
extern const char* xinputLibraries[3];
extern bool xinputLookedFor;  // they were looked for (once); tests clear it

// From the window procedure: WM_DEVICECHANGE, a device came or went.
void NoteJoystickDevices();
// Once at the start of every pass, from the message check: the rumble moves
// on, and after a device change a pad is taken up when the game has none
// (true: the pass's event is PLATFORM_EVENT_JOYSTICK_ARRIVED).
bool JoystickPass();

// The enumeration callback of devices and effects: copies the GUID after the
// record's size field into `destination` (when not null); only the first counts.
BOOL KeepFirstGuid(const void* record, void* destination);
