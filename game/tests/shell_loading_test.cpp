/*
 * Steps the loading screen frame by frame and checks when it shows its ad, when it leaves and what
 * is on the stack afterwards. Each test starts the director, runs or pushes a scene, and then
 * counts frames at 60 a second. The first step after that only brings the scene on screen, so one
 * second has passed 60 steps after it. Ad and host calls are recorded in the fixture and pile up
 * until they are cleared, so tests that loop clear them for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/input.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell_launch_support.h"

namespace {

using shell_test::LaunchTest;

// Layout does not matter here; a small surface keeps the frames cheap.
constexpr int kSmallWidth = 320;
constexpr int kSmallHeight = 480;

// A screen with a token walking right and a timer pending, as a match has while it runs.
struct MatchLike {
    // Both pointers only observe: the scene owns the nodes, so they are valid no longer than the
    // scene is.
    engine::Node* layer = nullptr;
    engine::Sprite* token = nullptr;
    int timerFired = 0;
};

// Hands the scene to the caller and leaves pointers into it in `out`. The timer keeps a reference
// to `out`, so `out` must stay alive and in place until the timer has fired or the scene is gone.
std::unique_ptr<engine::Scene> matchLikeScene(MatchLike& out) {
    auto scene = engine::Scene::create();
    out.layer = scene->addChild(engine::Layer::create());
    out.layer->setClassName("PlayArea");
    scene->setMainLayer(out.layer);
    out.token = out.layer->addChild(engine::Sprite::create("cookery_1.png"));
    out.token->setPosition(100, 100);
    // 200 units in 2 seconds is 100 a second, which is what the positions expected below are
    // worked out from.
    out.token->runAction(engine::act::moveBy(2.0f, {200, 0}));
    out.layer->scheduleOnce([&out] { ++out.timerFired; }, 1.0f, "setToucheOn");
    return scene;
}

TEST_F(LaunchTest, LoadingScreenOpensItsDestinationAfterOneSecond) {
    struct Case {
        int destination;
        const char* screen;
    };
    // 0, 8 and -1 fall back to the mode screen, the same one that 3 asks for. 7 is left out
    // because it returns to the scene below and has its own tests.
    const Case cases[] = {
        {0, "LevelScreen"}, {1, "MainScreen"},           {2, "GameSelection"},
        {3, "LevelScreen"}, {4, "LevelScreen_computer"}, {5, "LevelScreen_multiplayer"},
        {6, "PlayArea"},    {8, "LevelScreen"},          {-1, "LevelScreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        startDirector(kSmallWidth, kSmallHeight);
        ads.calls.clear();
        engine::director().runWithScene(LoadingScreen::createScene(c.destination));
        // The global already holds the destination before any frame has run.
        EXPECT_EQ(sceneName, c.destination);
        stepFrames(1);
        EXPECT_EQ(runningScreen(), "LoadingScreen");
        stepFrames(29);
        EXPECT_TRUE(ads.calls.empty());
        // The 30th frame after the one that brought the screen on: half a second, when the ad is
        // due.
        stepFrames(1);
        EXPECT_EQ(ads.calls, std::vector<std::string>{"showFullAd"});
        stepFrames(29);
        EXPECT_EQ(runningScreen(), "LoadingScreen");
        stepFrames(1);
        // The stack holds the destination alone, so the loading screen was replaced and not left
        // underneath.
        EXPECT_EQ(stackScreens(), std::vector<std::string>{c.screen});
        EXPECT_EQ(ads.calls, std::vector<std::string>{"showFullAd"});
    }
}

TEST_F(LaunchTest, LoadingScreenSevenReturnsToTheSceneItCoversAsItWasLeft) {
    startDirector(kSmallWidth, kSmallHeight);
    MatchLike match;
    engine::director().runWithScene(matchLikeScene(match));
    stepFrames(1);   // on screen
    stepFrames(30);  // half a second of walking
    engine::director().pushScene(LoadingScreen::createScene(shell::kPopBack));
    stepFrames(1);  // the match walks one more frame, then the loading screen covers it
    EXPECT_EQ(stackScreens(), (std::vector<std::string>{"PlayArea", "LoadingScreen"}));
    const engine::Vec2 leftAt = match.token->position();
    // 30 frames plus the one in which the push took effect make 31, so x is 100 + 100 * 31 / 60,
    // about 151.67.
    EXPECT_NEAR(leftAt.x, 100 + 200 * (31.0 / 60) / 2, 0.01);

    stepFrames(59);
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_EQ(match.token->position(), leftAt);
    EXPECT_EQ(match.timerFired, 0);
    // The walk is paused, not dropped: its action is still on the token although the token stands
    // still.
    EXPECT_EQ(match.token->numberOfRunningActions(), 1);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"showFullAd"});

    stepFrames(1);  // one second after it came on
    EXPECT_EQ(stackScreens(), std::vector<std::string>{"PlayArea"});
    // The frame that uncovers the match adds no time to it, so the token has not moved yet.
    EXPECT_EQ(match.token->position(), leftAt);
    // It goes on from where it stood: the timer was due 29 frames on, the walk ends 29 later.
    stepFrames(28);
    EXPECT_EQ(match.timerFired, 0);
    // 31 frames before the cover and 29 after it make 60, the timer's full second; the covered
    // second did not count.
    stepFrames(1);
    EXPECT_EQ(match.timerFired, 1);
    EXPECT_NEAR(match.token->position().x, 100 + 200 * (60.0 / 60) / 2, 0.01);
    // These bring the match to 120 frames, the 2 seconds of the walk, so x ends at 100 + 200.
    stepFrames(60);
    EXPECT_FLOAT_EQ(match.token->position().x, 300);
    EXPECT_EQ(match.token->numberOfRunningActions(), 0);
}

TEST_F(LaunchTest, LoadingScreenSevenWithNothingBelowOpensTheModeScreen) {
    startDirector(kSmallWidth, kSmallHeight);
    engine::director().runWithScene(LoadingScreen::createScene(shell::kPopBack));
    // A little over one second, so the frame in which the loading screen leaves is certainly
    // included.
    stepSeconds(1.1);
    EXPECT_EQ(stackScreens(), std::vector<std::string>{"LevelScreen"});
}

TEST_F(LaunchTest, EveryMenuDestinationAnswersTheBackKey) {
    struct Case {
        int destination;
        const char* screen;
        const char* afterBack;  // once any loading screen has passed
    };
    // Back goes one level up the menus. The main menu has no level above it, so it stays and asks
    // the host for its exit popup instead.
    const Case cases[] = {{1, "MainScreen", "MainScreen"},
                          {2, "GameSelection", "MainScreen"},
                          {3, "LevelScreen", "GameSelection"},
                          {4, "LevelScreen_computer", "LevelScreen"},
                          {5, "LevelScreen_multiplayer", "LevelScreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        startDirector(kSmallWidth, kSmallHeight);
        host.clearCalls();
        engine::director().runWithScene(shell::sceneForDestination(c.destination));
        stepFrames(1);
        ASSERT_EQ(runningScreen(), c.screen);
        // Every menu is the real screen now, none a placeholder.
        EXPECT_NE(engine::director().runningScene()->mainLayer()->name(), "PlaceholderScreen");
        engine::director().postKeyRelease(engine::kKeyBack);
        stepSeconds(1.1);
        EXPECT_EQ(stackScreens(), std::vector<std::string>{c.afterBack});
        // Checked in the other cases too, where the count must be 0: leaving a submenu must not
        // raise the exit popup.
        EXPECT_EQ(host.count("showExitPop"), c.destination == shell::kMainMenu ? 1 : 0);
    }
}

}  // namespace
