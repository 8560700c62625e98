/* Counts the passes of the running program's main loop, for
 * pass_rate_under_xvfb.sh: loaded with LD_PRELOAD, it counts the program's
 * calls of SDL_PumpEvents and SDL_PollEvent (the event pump takes one of them
 * once a pass) and writes "seconds count" once a second to $PASS_COUNT_FILE. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long counted;
static double since;
static FILE* out;

static double Seconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static void Count(void)
{
    const double now = Seconds();
    if (!out) {
        const char* name = getenv("PASS_COUNT_FILE");
        out = fopen(name ? name : "/dev/stderr", "a");
        if (!out) return;
        since = now;
    }
    counted++;
    if (now - since >= 1.0) {
        fprintf(out, "%.3f %ld\n", now, counted);
        fflush(out);
        counted = 0;
        since = now;
    }
}

void SDL_PumpEvents(void)
{
    static void (*pump)(void);
    if (!pump) pump = (void (*)(void))dlsym(RTLD_NEXT, "SDL_PumpEvents");
    Count();
    pump();
}

int SDL_PollEvent(SDL_Event* event)
{
    static int (*poll)(SDL_Event*);
    if (!poll) poll = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    Count();
    return poll(event);
}
