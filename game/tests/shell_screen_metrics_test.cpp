/*
 * Checks how a window's pixel size is turned into the design size, scale factors and device flags
 * that the screens lay themselves out by. computeScreenMetrics returns them as a value, which the
 * first two tests compare with figures worked out by hand. applyScreenMetrics then copies such a
 * value into globals, so the last test resets those globals before and after itself.
 */
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/screen_metrics.h"

namespace {

struct MetricsCase {
    int width, height;
    engine::Size screenSize;
    // In the table LongdeviceScaleYDiff is 35 just where scale_y_dev is 0.7, the long windows, and
    // 0 elsewhere.
    float scale_y_dev, LongdeviceScaleYDiff, BackgroundScale;
    // The flags are not opposites: 1920 by 1080 and 640 by 1280 set both, so each is checked by
    // itself.
    bool isiPhoneX, isIPhone5;
};

// Worked out by hand from the launch steps: long means a side ratio above 1.8; portrait
// backgrounds scale by 0.75 H / W when W / H <= 0.75, landscape ones by (4/3) W / H.
const MetricsCase kCases[] = {
    {1080, 1920, {768, 1024}, 0.8f, 0, 4.0f / 3.0f, false, true},
    {1080, 1944, {768, 1024}, 0.8f, 0, 1.35f, false, true},  // ratio exactly 1.8: not long
    {1080, 2160, {768, 1024}, 0.7f, 35, 1.5f, true, false},
    {640, 1136, {768, 1024}, 0.8f, 0, 1.33125f, false, true},
    {320, 480, {768, 1024}, 0.8f, 0, 1.125f, false, true},
    {1920, 1080, {1024, 768}, 0.8f, 0, 4.0f / 3.0f * 1920 / 1080, true, true},
    {768, 900, {768, 1024}, 0.8f, 0, 1.0f, false, true},   // wider than 3:4: no stretch
    {640, 1280, {768, 1024}, 0.7f, 35, 1.5f, true, true},  // long, and 640 wide
    {2400, 1080, {1024, 768}, 0.7f, 35, 4.0f / 3.0f * 2400 / 1080, true, false},
};

TEST(ShellScreenMetrics, FollowTheLaunchStepsForEachWindow) {
    for (const MetricsCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const shell::ScreenMetrics m = shell::computeScreenMetrics(c.width, c.height);
        EXPECT_EQ(m.screenSize, c.screenSize);
        EXPECT_FLOAT_EQ(m.scale_y_dev, c.scale_y_dev);
        EXPECT_FLOAT_EQ(m.LongdeviceScaleYDiff, c.LongdeviceScaleYDiff);
        EXPECT_FLOAT_EQ(m.BackgroundScale, c.BackgroundScale);
        EXPECT_EQ(m.isiPhoneX, c.isiPhoneX);
        EXPECT_EQ(m.isIPhone5, c.isIPhone5);
        // This one keeps the window's own pixels, unlike screenSize, which is the design size for
        // its orientation.
        EXPECT_EQ(m.CurscreenSize,
                  (engine::Size{static_cast<float>(c.width), static_cast<float>(c.height)}));
    }
}

// The window's shorter side is mapped to 768 in portrait and 1024 in landscape, and the longer
// side is scaled by the same factor. 1080 by 1920 gives 768 by about 1365.3, and 1920 by 1080
// gives about 1820.4 by 1024.
TEST(ShellScreenMetrics, ViewSizeFitsTheShorterDesignSide) {
    const shell::ScreenMetrics portrait = shell::computeScreenMetrics(1080, 1920);
    EXPECT_FLOAT_EQ(portrait.viewSize.width, 768);
    EXPECT_FLOAT_EQ(portrait.viewSize.height, 768.0f / 1080 * 1920);
    const shell::ScreenMetrics landscape = shell::computeScreenMetrics(1920, 1080);
    EXPECT_FLOAT_EQ(landscape.viewSize.width, 1024.0f / 1080 * 1920);
    EXPECT_FLOAT_EQ(landscape.viewSize.height, 1024);
}

TEST(ShellScreenMetrics, ApplyWritesTheGlobals) {
    shell::resetMatchSetupState();
    // A long portrait window, whose scale, offset and flags differ from those of 1080 by 1920.
    shell::applyScreenMetrics(shell::computeScreenMetrics(1080, 2160));
    EXPECT_EQ(screenSize, (engine::Size{768, 1024}));
    EXPECT_FLOAT_EQ(scale_y_dev, 0.7f);
    EXPECT_FLOAT_EQ(LongdeviceScaleYDiff, 35);
    EXPECT_FLOAT_EQ(BackgroundScale, 1.5f);
    EXPECT_TRUE(isiPhoneX);
    EXPECT_FALSE(isIPhone5);
    EXPECT_EQ(CurscreenSize, (engine::Size{1080, 2160}));
    // The globals outlive the test, so they are put back for whatever runs next in this process.
    shell::resetMatchSetupState();
}

}  // namespace
