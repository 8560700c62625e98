#include "platform/sdl/SdlScaling.h"

#include <cstdint>

FrameFit FitFrame(int frameWidth, int frameHeight, int outputWidth, int outputHeight, bool smoothAllowed)
{
    FrameFit fit = {{0, 0, outputWidth, outputHeight}, 1, false};
    if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return fit;
    // The largest rectangle of the frame's proportions.
    int fittedWidth, fittedHeight;
    if (static_cast<int64_t>(outputWidth) * frameHeight <= static_cast<int64_t>(outputHeight) * frameWidth) {
        fittedWidth = outputWidth;
        fittedHeight = static_cast<int>(static_cast<int64_t>(frameHeight) * outputWidth / frameWidth);
    } else {
        fittedHeight = outputHeight;
        fittedWidth = static_cast<int>(static_cast<int64_t>(frameWidth) * outputHeight / frameHeight);
    }
    int whole = outputWidth / frameWidth < outputHeight / frameHeight ? outputWidth / frameWidth
                                                                       : outputHeight / frameHeight;
    const bool narrowBorder = whole >= 1 && static_cast<int64_t>(whole) * frameWidth * 100 >=
                                                static_cast<int64_t>(fittedWidth) * (100 - NARROW_BORDER_PERCENT);
    if (narrowBorder || (!smoothAllowed && whole >= 1)) {
        fit.whole = whole;
        fit.shown = {(outputWidth - whole * frameWidth) / 2, (outputHeight - whole * frameHeight) / 2,
                     whole * frameWidth, whole * frameHeight};
        return fit;
    }
    fit.shown = {(outputWidth - fittedWidth) / 2, (outputHeight - fittedHeight) / 2, fittedWidth, fittedHeight};
    fit.smooth = smoothAllowed;
    if (!smoothAllowed) {
        fit.whole = 1;  // smaller than one frame: nearest pixel at the fitted size
        return fit;
    }
    // The smallest whole multiple that covers the fitted size: the smooth pass
    // then only shrinks, which blends nothing but the seams between the frame's
    // pixels; bringing a smaller multiple up would blur every edge.
    int across = (fittedWidth + frameWidth - 1) / frameWidth, down = (fittedHeight + frameHeight - 1) / frameHeight;
    fit.whole = across > down ? across : down;
    if (fit.whole < 1) fit.whole = 1;
    return fit;
}
