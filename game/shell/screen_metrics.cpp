/*
 * Derives the layout factors from the window size in pixels and, as a separate step, copies them
 * into the globals. The computation touches no global, so it can be run for any size without side
 * effects.
 */
#include "shell/screen_metrics.h"

#include "shell/globals.h"

namespace shell {

namespace {

constexpr float kDesignShort = 768.0f;
constexpr float kDesignLong = 1024.0f;
constexpr double kLongRatio = 1.8;

}  // namespace

ScreenMetrics computeScreenMetrics(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    ScreenMetrics m;
    m.CurscreenSize = {w, h};

    // The side that is tighter against 768 x 1024 keeps its design length and the other grows.
    // 1080 x 1920 has a ratio of 0.5625, below 0.75, so the view is 768 wide and 768 / 1080 * 1920
    // = 1365.3 high.
    if (kDesignShort / kDesignLong >= w / h) {
        m.viewSize = {kDesignShort, kDesignShort / w * h};
    } else {
        m.viewSize = {kDesignLong / h * w, kDesignLong};
    }

    // Matters for long windows alone, as the branch for the others sets the flag anyway. A long
    // window 640 wide ends with both flags set, so the order in which a reader tests them counts.
    if (width == 320 || width == 640) m.isIPhone5 = true;

    // Ratios in single precision against 1.8 in double: 1080 x 1944 (1.8 exactly) is not long.
    const float wide = w / h;
    const float tall = h / w;
    // Checking both ratios finds long windows in either orientation: 1080 x 2400 gives 2.22 and
    // takes this branch, 1080 x 1920 gives 1.78 and does not.
    if (static_cast<double>(wide) > kLongRatio || static_cast<double>(tall) > kLongRatio) {
        m.isiPhoneX = true;
        m.LongdeviceScaleYDiff = 35.0f;
        m.scale_y_dev = 0.7f;
    } else {
        m.isIPhone5 = true;
        m.scale_y_dev = 0.8f;
    }

    if (width < height) {
        m.screenSize = {kDesignShort, kDesignLong};
        // For 1080 x 1920 this is 1365.3 / 1024 = 1.33. A square window takes the other branch,
        // since the test is strict.
        m.BackgroundScale = m.viewSize.height / kDesignLong;
    } else {
        m.screenSize = {kDesignLong, kDesignShort};
        m.isiPhoneX = true;
        m.BackgroundScale = m.viewSize.width / kDesignShort;
    }
    return m;
}

// viewSize stays behind: it has no global and serves the computation of BackgroundScale.
void applyScreenMetrics(const ScreenMetrics& metrics) {
    screenSize = metrics.screenSize;
    scale_y_dev = metrics.scale_y_dev;
    LongdeviceScaleYDiff = metrics.LongdeviceScaleYDiff;
    BackgroundScale = metrics.BackgroundScale;
    isiPhoneX = metrics.isiPhoneX;
    isIPhone5 = metrics.isIPhone5;
    CurscreenSize = metrics.CurscreenSize;
}

}  // namespace shell
