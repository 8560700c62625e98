// The SDL layer's reports in SDL's own words: what failed, and SDL_GetError.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlPlatform.h"

namespace {

// With no X or Wayland display to reach, SDL's own box cannot show and the
// report goes to standard error alone, where the test reads it.
class WithoutAnyDisplay {
public:
    WithoutAnyDisplay()
    {
        for (int i = 0; i < 2; ++i) {
            const char* value = getenv(names[i]);
            had[i] = value != nullptr;
            if (value) saved[i] = value;
            unsetenv(names[i]);
        }
    }
    ~WithoutAnyDisplay()
    {
        for (int i = 0; i < 2; ++i)
            if (had[i]) setenv(names[i], saved[i].c_str(), 1);
    }

private:
    const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    bool had[2] = {};
    std::string saved[2];
};

TEST(SdlReports, AVideoThatWillNotStartIsReportedInSdlsWordsAndNoWindowComes)
{
    WithoutAnyDisplay noDisplay;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    testing::internal::CaptureStderr();
    const bool created = CreateMainWindow();
    const std::string said = testing::internal::GetCapturedStderr();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_FALSE(created);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(said, "Error: Could not start SDL's video: no-such-driver not available\n");
    EXPECT_EQ(said.find("RegisterClass"), std::string::npos);
    EXPECT_EQ(OpenDisplay(640, 480), DISPLAY_FAILED);
    ClosePlatform();
}

}  // namespace
