/* Times a program from its start to the first drawn frame of a window with a
 * given caption, on the X display in DISPLAY:
 *   first-frame CAPTION TIMEOUT_MS PROGRAM [ARGS...]
 * Starts PROGRAM, then every millisecond looks for a viewable top-level
 * window named CAPTION and reads its pixels back; the frame counts as drawn
 * once more than half of them are not black (run the X server with a black
 * root, Xvfb -br, so that an undrawn window reads as black). Prints the
 * milliseconds from just before the start to that moment, then ends the
 * program; before it, on the same line, the milliseconds to the window's
 * being viewable, however it was drawn then. Exit status 0 when the frame was seen in time, 1 otherwise. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void SleepMs(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

static int IgnoreXErrors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;  /* a window may vanish between the search and the read-back */
}

/* A viewable top-level window (or a direct child of one) named caption. */
static Window FindWindow(Display* d, Window w, const char* caption, int depth)
{
    char* name = NULL;
    if (depth > 0 && XFetchName(d, w, &name) && name) {
        int same = strcmp(name, caption) == 0;
        XFree(name);
        XWindowAttributes a;
        if (same && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    if (depth >= 2) return 0;
    Window rootOut, parent, *children = NULL;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, w, &rootOut, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; i++) found = FindWindow(d, children[i], caption, depth + 1);
        if (children) XFree(children);
    }
    return found;
}

static int Drawn(Display* d, Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.width < 2 || a.height < 2) return 0;
    XImage* image = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    long lit = 0, all = (long)a.width * a.height;
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++)
            if (XGetPixel(image, x, y) & 0xFFFFFF) lit++;
    XDestroyImage(image);
    return lit * 2 > all;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s CAPTION TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char* caption = argv[1];
    double timeout = atof(argv[2]);
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "first-frame: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);

    double start = NowMs();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        perror("first-frame: exec");
        _exit(127);
    }
    int seen = 0;
    double at = 0, mapped = -1;
    while (!seen && NowMs() - start < timeout) {
        Window w = FindWindow(d, DefaultRootWindow(d), caption, 0);
        if (w && mapped < 0) mapped = NowMs() - start;
        if (w && Drawn(d, w)) {
            at = NowMs() - start;
            seen = 1;
            break;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "first-frame: the program ended before its first frame\n");
            child = 0;
            break;
        }
        SleepMs(1);
    }
    if (child > 0) {  /* SDL turns SIGTERM into a quit; a stuck program gets SIGKILL */
        kill(child, SIGTERM);
        double asked = NowMs();
        while (waitpid(child, NULL, WNOHANG) != child) {
            if (NowMs() - asked > 3000) {
                kill(child, SIGKILL);
                waitpid(child, NULL, 0);
                break;
            }
            SleepMs(1);
        }
    }
    XCloseDisplay(d);
    if (!seen) {
        fprintf(stderr, "first-frame: no drawn window \"%s\" within %.0f ms\n", caption, timeout);
        return 1;
    }
    printf("%.1f %.1f\n", mapped, at);
    return 0;
}
