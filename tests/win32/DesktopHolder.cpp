// Holds Wine's desktop for a session of the Windows build's tests
// (wine-x-session.sh): the desktop's process starts here, and stays while
// this runs, instead of coming and going with the test programs.
// A program that starts the desktop's process hands it its own standard error,
// so that a test program starting it would seem to run, to CTest reading its
// output, for as long as any other window of the session is open.
// Says "ready" on standard error (which wine-run.sh passes on as it comes)
// once the desktop is there, then waits until Wine ends it.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

int main()
{
    if (!GetDesktopWindow()) {
        fprintf(stderr, "desktop_holder: no desktop\n");
        return 1;
    }
    fputs("ready\n", stderr);
    fflush(stderr);  // the C runtime buffers it when it is not a console
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
