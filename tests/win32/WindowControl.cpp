// What a player does to the game's window from outside it, for the tests that
// run grottix.exe under Wine, where no window manager does it:
//   window_control minimise   the game's window to the task bar
//   window_control restore    back, in front, with the keyboard
// The game's window is found by its class "Window" and title "Grottix".
// Exit status 0 when done, 1 when there is no such window, 2 for a wrong use.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || (strcmp(argv[1], "minimise") != 0 && strcmp(argv[1], "restore") != 0)) {
        fprintf(stderr, "usage: window_control minimise|restore\n");
        return 2;
    }
    HWND game = FindWindowA("Window", "Grottix");
    if (!game) {
        fprintf(stderr, "window_control: no game window\n");
        return 1;
    }
    if (strcmp(argv[1], "minimise") == 0) {
        ShowWindow(game, SW_MINIMIZE);
    } else {
        ShowWindow(game, SW_RESTORE);
        SetForegroundWindow(game);
    }
    return 0;
}
