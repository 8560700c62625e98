// The page's present benchmark (make bench-web, tests/web/bench-present.js):
// PresentFrame of the browser layer at 1280 x 1024 in the browser itself,
// beside its floor from the same run, a plain copy of the converted 32-bit
// frame (1280 x 1024 x 4 bytes) in the program's memory:
// - Unchanged: the frame shown last, presented again.
// - Play: one second of level 1 as the game draws it, one frame after the other.
// - AllChanged: two frames that differ in every pixel, in turn (a scroll, the
//   title, the intro): the whole frame converted and put onto the canvas.
// The page's clock is coarse (0.1 ms), so each figure is the mean of a batch
// of presents, and the median of the batches is reported. Only PresentFrame is
// timed; putting the next frame in place is not. The results go to the page
// as JSON (the element "results") and to the console.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/web/WebPage.h"
#include "shell/StartUp.h"
#include "tests/support/BenchFrames.h"

namespace {

constexpr int BATCHES = 15;
constexpr int BATCH = 60;

std::vector<uint32_t> copyFrom(BENCH_FRAME_BYTES), copyTo(BENCH_FRAME_BYTES);

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor: a copy of the converted frame, per copy, in µs.
double CopyFloor()
{
    std::vector<double> batches;
    for (int b = 0; b < BATCHES; b++) {
        const double start = emscripten_get_now();
        for (int i = 0; i < BATCH / 4; i++) {
            copyFrom[i] = static_cast<uint32_t>(i + b);
            memcpy(copyTo.data(), copyFrom.data(), BENCH_FRAME_BYTES * 4);
        }
        batches.push_back((emscripten_get_now() - start) * 1000.0 / (BATCH / 4));
        emscripten_sleep(0);
    }
    return Median(batches);
}

// The frames presented in turn, each batch of BATCH presents timed whole, the
// frames put in place beforehand; per present, in µs.
double PresentInTurn(const std::vector<std::vector<uint8_t>>& frames)
{
    std::vector<double> batches;
    size_t next = 0;
    for (int b = 0; b < BATCHES; b++) {
        double spent = 0;
        for (int i = 0; i < BATCH; i++) {
            BeginFrame();
            memcpy(frameBase, frames[next].data(), BENCH_FRAME_BYTES);
            next = (next + 1) % frames.size();
            const double start = emscripten_get_now();
            PresentFrame();
            spent += emscripten_get_now() - start;
        }
        batches.push_back(spent * 1000.0 / BATCH);
        emscripten_sleep(0);  // the page goes on between the batches
    }
    return Median(batches);
}

EM_JS(void, ShowResults, (const char* json), {
    var text = UTF8ToString(json);
    console.log('grottix-bench ' + text);
    var place = document.getElementById('results');
    if (place) place.textContent = text;
});

}  // namespace

int main()
{
    webFramePacing = false;
    LoadPalette();
    if (OpenDisplay(BENCH_WIDTH, BENCH_HEIGHT) != DISPLAY_OPENED) {
        ShowResults("{\"error\": \"no display\"}");
        return 1;
    }
    const std::vector<std::vector<uint8_t>> play = PlayFrames();
    if (play.size() != PLAY_FRAMES) {
        ShowResults("{\"error\": \"the play frames could not be drawn\"}");
        return 1;
    }
    const double floor = CopyFloor();
    const double unchanged = PresentInTurn({play[0]});
    const double playing = PresentInTurn(play);
    const double allChanged = PresentInTurn({BusyFrame(0), BusyFrame(1)});
    const double floorAgain = CopyFloor();
    char json[512];
    snprintf(json, sizeof json,
             "{\"floor\": %.2f, \"floorAgain\": %.2f, \"unchanged\": %.2f, \"play\": %.2f, \"allChanged\": %.2f}",
             floor, floorAgain, unchanged, playing, allChanged);
    ShowResults(json);
    return 0;
}
