#pragma once
// The screen metrics of the match setup state, computed from the window size at launch. Pure, so
// the launch sequence and the tests share one computation.
#include "engine/types.h"

namespace shell {

struct ScreenMetrics {
    engine::Size screenSize;
    float scale_y_dev = 1.0f;
    float LongdeviceScaleYDiff = 0.0f;
    float BackgroundScale = 1.0f;
    bool isiPhoneX = false;
    bool isIPhone5 = false;
    engine::Size CurscreenSize;
    engine::Size viewSize;  // the window in design units (768 or 1024 on the shorter fit)

    bool operator==(const ScreenMetrics&) const = default;
};

// width and height in pixels, both positive.
[[nodiscard]] ScreenMetrics computeScreenMetrics(int width, int height);

// Writes the metrics into the globals of shell/globals.h.
void applyScreenMetrics(const ScreenMetrics& metrics);

}  // namespace shell
