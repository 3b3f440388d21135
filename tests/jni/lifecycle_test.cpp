// Our engine's glue natives: the surface launches the game once, frames run it, pause and resume
// from any thread run the background and foreground handlers at once, touches and keys arrive
// in design units at the next frames.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activity_test.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/store.h"

namespace jnitest {
namespace {

using Lifecycle = ActivityTest;

// Steps the game through launch, pause, resume and touches, and reads the outcome from the
// engine's own objects: director, store, audio and a touch listener. Frames advance only when a
// test renders them, so a check placed between a native and the next render tells immediate work
// from queued work. The first test compares the director's calendar with the system clock read
// here, in seconds since the epoch.
double wallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

TEST_F(Lifecycle, TheFirstSurfaceLaunchesTheGameAndALaterOneKeepsIt) {
    engine::Director& d = engine::director();
    render(3);
    // Without a surface there is no game to run, so rendering is harmless but counts no frames.
    EXPECT_EQ(d.frameCount(), 0u) << "frames before the surface";
    // Before the launch, and queued for the first frame after it.
    callNative("volumeOff", 0, true);

    surfaceCreated(540, 960);
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir_ / "store.sqlite"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir_ / "log.txt"));
    EXPECT_EQ(d.store().getFloat("AdScaleRatio"), 1.0f);
    EXPECT_EQ(d.audio().musicVolume(), 0.1f) << "the launch sets the music switch's volume";
    // The queued volumeOff runs in this first frame, after the launch has set 0.1, and so has the
    // last word.
    render();
    EXPECT_EQ(d.audio().musicVolume(), 0.0f);

    renderUntilMainMenu();
    const uint64_t frames = d.frameCount();
    // Twice the size, yet the backend stays at 540 pixels wide, the main menu keeps running and
    // the frame count goes on from where it was: nothing is launched again.
    surfaceCreated(1080, 1920);
    render();
    EXPECT_EQ(runningScreen(), "MainScreen");
    EXPECT_EQ(d.frameCount(), frames + 1);
    EXPECT_EQ(d.backend().pixelWidth(), 540);
    EXPECT_EQ(logLines("surface recreated").size(), 1u);
    // Frames are virtual, the calendar is not.
    EXPECT_LT(std::abs(d.calendarTime() - wallClockSeconds()), 2.0);
}

TEST_F(Lifecycle, PauseFromAnotherThreadSavesAtOnceAndResumeBringsTheSoundBack) {
    launchToMainMenu();
    engine::Director& d = engine::director();
    engine::Audio& audio = d.audio();
    // The saved game must not exist yet, or finding it after the pause would prove nothing.
    ASSERT_FALSE(d.store().contains("savedGameData"));

    // Android also resumes an activity that was never paused: nothing to undo.
    callNative("nativeOnResume", 0, true);
    // A real resume sets the effects to 1.0, as seen further down, so 0.5 shows that this one was
    // ignored.
    EXPECT_EQ(audio.effectsVolume(), 0.5f);

    callNative("nativeOnPause", 0, true);
    // Checked before any frame is rendered: the pause does its work inside the call, without the
    // queue.
    EXPECT_FALSE(d.isAnimating());
    EXPECT_TRUE(d.store().contains("savedGameData"));
    EXPECT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_EQ(audio.effectsVolume(), 0.001f);

    callNative("volumeOff", 0, true);
    // Pausing already left the effects at 0.001, the same level volumeOff sets. The marker 0.25 is
    // what makes it visible if the queued volumeOff runs too early.
    audio.setEffectsVolume(0.25f);
    render(3);
    EXPECT_EQ(audio.effectsVolume(), 0.25f) << "queued work ran in the background";

    callNative("nativeOnResume", 0, true);
    EXPECT_TRUE(d.isAnimating());
    EXPECT_EQ(audio.musicVolume(), 0.1f);
    // Resume sets full effects volume and does not bring back the 0.25 from before.
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    render();
    EXPECT_EQ(audio.effectsVolume(), 0.001f) << "the volumeOff queued while paused";
}

TEST_F(Lifecycle, TouchesArriveInDesignUnitsFromTheViewsPixels) {
    launchToMainMenu();  // 540 x 960 pixels
    struct Event {
        engine::TouchPhase phase;
        int id;
        engine::Vec2 at;
    };
    std::vector<Event> events;
    auto listener = std::make_shared<engine::TouchListener>();
    // Builds one handler per phase. The phase is captured by value because the parameter is gone
    // when the handler runs; events is shared by reference.
    const auto recorder = [&events](engine::TouchPhase phase) {
        return [&events, phase](const std::vector<engine::Touch>& touches) {
            for (const engine::Touch& t : touches) events.push_back({phase, t.id, t.location});
        };
    };
    listener->began = recorder(engine::TouchPhase::Began);
    listener->moved = recorder(engine::TouchPhase::Moved);
    listener->ended = recorder(engine::TouchPhase::Ended);
    listener->cancelled = recorder(engine::TouchPhase::Cancelled);
    engine::director().runningScene()->mainLayer()->addTouchListener(listener);

    struct Case {
        int action, pointerId;
        float x, y;
        std::vector<Event> expected;
    };
    using P = engine::TouchPhase;
    // 540 x 960 pixels map to 768 x 1024 design units, each axis with its own scale, and y is
    // flipped to count from the bottom. For (135, 240): x = 135 * 768 / 540 = 192 and y = 1024 -
    // 240 * 1024 / 960 = 768. The rows form one sequence in which a pointer goes down before it
    // moves or lifts, so their order matters.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, {{P::Began, 0, {0, 1024}}}},       // ACTION_DOWN, top-left
        {2, 0, 270, 480, {{P::Moved, 0, {384, 512}}}},  // ACTION_MOVE, centre
        {5, 1, 135, 240, {{P::Began, 1, {192, 768}}}},  // ACTION_POINTER_DOWN
        {6, 1, 135, 240, {{P::Ended, 1, {192, 768}}}},  // ACTION_POINTER_UP
        {1, 0, 540, 960, {{P::Ended, 0, {768, 0}}}},    // ACTION_UP, bottom-right
        {0, 2, 54, 96, {{P::Began, 2, {76.8f, 921.6f}}}},
        {3, 2, 54, 96, {{P::Cancelled, 2, {76.8f, 921.6f}}}},  // ACTION_CANCEL
        {7, 0, 10, 10, {}},                                    // ACTION_HOVER_MOVE: not a touch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " at " << c.x << "," << c.y);
        events.clear();
        touch(c.action, c.pointerId, c.x, c.y);
        render(2);
        // An assertion that stops the test, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(events.size(), c.expected.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].phase, c.expected[i].phase);
            EXPECT_EQ(events[i].id, c.expected[i].id);
            // The scaled values, such as 76.8, have no exact float form, hence the tolerance.
            EXPECT_NEAR(events[i].at.x, c.expected[i].at.x, 1e-3);
            EXPECT_NEAR(events[i].at.y, c.expected[i].at.y, 1e-3);
        }
    }
}

}  // namespace
}  // namespace jnitest
