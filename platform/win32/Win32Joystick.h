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

// The enumeration callback of devices and effects: copies the GUID after the
// record's size field into `destination` (when not null); only the first counts.
BOOL KeepFirstGuid(const void* record, void* destination);
