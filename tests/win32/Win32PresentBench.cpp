// Presenting a 1280 x 1024 frame on each path of the Win32 layer, beside its
// floor in the same run: a plain copy of the frame converted to 32 bits (what
// any present has to move at the least). GDI sends only the tiles that
// changed, so it is measured with frames that differ everywhere, with 16 tiles
// changed (what a pass of play changes on average) and with the same frame
// again; DirectDraw flips only a frame that changed. Run under Wine on a 1280 x 1024 virtual screen by
// bench_present_under_wine.sh; prints one line per figure.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Platform.h"
#include "platform/win32/Win32Platform.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 1024, FRAMES = 300;

double Now()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double median, worst;
};

Figures Summary(std::vector<double>& times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void Print(const char* name, Figures figures, Figures floor)
{
    printf("%-34s median %8.1f us  worst %8.1f us  floor median %7.1f us  ratio %5.2f x\n", name, figures.median,
           figures.worst, floor.median, figures.median / floor.median);
}

// The floor: the 8-bit frame turned into 32-bit pixels through the palette, then copied.
Figures CopyOfConvertedFrame(const std::vector<uint8_t>& frame)
{
    static uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101);
    std::vector<uint32_t> converted(static_cast<size_t>(WIDTH) * HEIGHT), copy(converted.size());
    for (size_t i = 0; i < converted.size(); ++i) converted[i] = palette[frame[i]];
    std::vector<double> times;
    for (int n = 0; n < FRAMES; ++n) {
        double start = Now();
        memcpy(copy.data(), converted.data(), converted.size() * sizeof(uint32_t));
        times.push_back(Now() - start);
        converted[static_cast<size_t>(n)] ^= copy[static_cast<size_t>(n) + 1];  // keep the copy observed
    }
    return Summary(times);
}

// Frames shown in turn: frame n is frames[n % count].
bool PresentFrames(const char* name, bool gdi, const std::vector<std::vector<uint8_t>>& frames, Figures floor)
{
    directDrawDisabled = gdi;
    if (OpenDisplay(WIDTH, HEIGHT) != DISPLAY_OPENED) {
        printf("%s: the display did not open\n", name);
        return false;
    }
    if (!gdi && presentPath != PRESENT_DIRECTDRAW) {
        printf("%s: no 8-bit mode at %d x %d here\n", name, WIDTH, HEIGHT);
        ReleaseDisplay();
        return false;
    }
    std::vector<double> times;
    for (int n = 0; n < FRAMES + 10; ++n) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        const std::vector<uint8_t>& frame = frames[static_cast<size_t>(n) % frames.size()];
        double start = Now();
        if (!BeginFrame()) continue;
        memcpy(frameBase, frame.data(), frame.size());
        PresentFrame();
        if (n >= 10) times.push_back(Now() - start);  // the first few warm up
    }
    ReleaseDisplay();
    if (times.empty()) {
        printf("%s: no frame\n", name);
        return false;
    }
    Figures figures = Summary(times);
    Print(name, figures, floor);
    return true;
}

}  // namespace

int main()
{
    framePacing = false;  // as fast as each path goes
    for (int i = 0; i < 256; ++i) SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
    if (!CreateMainWindow()) return 1;
    std::vector<uint8_t> frame(static_cast<size_t>(WIDTH) * HEIGHT);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>((i % WIDTH) / 5 + i / WIDTH);
    // The same frame with every pixel one index on, and with 16 tiles across
    // the screen changed.
    std::vector<uint8_t> shifted(frame), someTiles(frame);
    for (uint8_t& pixel : shifted) ++pixel;
    for (int tile = 0; tile < 16; ++tile) {
        const int left = (tile * 7 % 40) * 32, top = (tile * 11 % 32) * 32;
        for (int y = top; y < top + 32; ++y)
            for (int x = left; x < left + 32; ++x) ++someTiles[static_cast<size_t>(y) * WIDTH + x];
    }
    Figures floor = CopyOfConvertedFrame(frame);
    Print("copy of the converted 32-bit frame", floor, floor);
    bool ok = PresentFrames("GDI, every pixel changed", true, {frame, shifted}, floor);
    ok = PresentFrames("GDI, 16 tiles changed", true, {frame, someTiles}, floor) && ok;
    ok = PresentFrames("GDI, the same frame again", true, {frame}, floor) && ok;
    // A frame like the one shown is not flipped again.
    ok = PresentFrames("DirectDraw, every pixel changed", false, {frame, shifted}, floor) && ok;
    ok = PresentFrames("DirectDraw, the same frame again", false, {frame}, floor) && ok;
    return ok ? 0 : 1;
}
