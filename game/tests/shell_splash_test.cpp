/*
 * Follows the splash screen from launch to the main menu and checks what happens at its one and
 * three second marks. At one second it fills the list of advertised apps, makes its first ad call
 * and loads the stored matches; at three the main menu replaces it. stepUntil stops one frame
 * short of the time it is given, so the tests look at the state just before a mark, step one frame
 * and look again. The app list and the saved matches are globals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "saves/saved_games.h"
#include "saves_test_records.h"
#include "shell/SplashScreen.h"
#include "shell/advertised_apps.h"
#include "shell_launch_support.h"

namespace {

using shell_test::LaunchTest;

// Gives null when no scene is running or when the running one is not the splash. The scene owns
// the layer, so a pointer kept from here must not be used once the main menu has replaced it.
SplashScreen* runningSplash() {
    engine::Scene* scene = engine::director().runningScene();
    return scene != nullptr ? dynamic_cast<SplashScreen*>(scene->mainLayer()) : nullptr;
}

TEST_F(LaunchTest, SplashAsksForTheMediatorAtOneSecondAndOpensTheMainMenuAtThree) {
    std::vector<std::string> scenes;
    // Set before launch, so that the start of the splash itself is caught as the first scene line.
    engine::trace::setSink([&scenes](std::string_view ev, const std::string& line) {
        if (ev == "scene") scenes.push_back(line);
    });
    launch();
    ASSERT_NE(runningSplash(), nullptr);
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_TRUE(More_App_Link.empty());

    stepUntil(1.0);  // the frame before one second after the splash came on
    EXPECT_TRUE(ads.calls.empty());
    stepFrames(1);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"setPackageName"});
    ASSERT_EQ(More_App_Link.size(), shell::kAdvertisedAppLinks.size());
    for (std::size_t k = 0; k < More_App_Link.size(); ++k) {
        EXPECT_EQ(More_App_Link[k], shell::kAdvertisedAppLinks[k]);
        EXPECT_TRUE(More_App_Link[k].starts_with("https://"));
    }

    stepUntil(3.0);
    ASSERT_NE(runningSplash(), nullptr);
    // The bar is still short of full in the last frame before the change; the next test looks at
    // the frame of the change itself.
    EXPECT_LT(runningSplash()->bar()->percentage(), 100.0f);
    stepFrames(1);
    EXPECT_EQ(stackScreens(), std::vector<std::string>{"MainScreen"});
    // The order counts: the package name is set first, and the plugin is initialised before it is
    // loaded.
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"setPackageName", "initAdPlugin", "loadAdPlugin"}));
    EXPECT_EQ(More_App_Link.size(), shell::kAdvertisedAppLinks.size());  // one pass only
    // One line for the splash being run and one for its replacement, with no other screen in
    // between.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NE(scenes[0].find(R"("ev":"scene","name":"SplashScreen","how":"run")"),
              std::string::npos);
    EXPECT_NE(scenes[1].find(R"("ev":"scene","name":"MainScreen","how":"replace")"),
              std::string::npos);
}

TEST_F(LaunchTest, SplashBarIsFullInTheFrameTheMainMenuReplacesIt) {
    launch();
    SplashScreen* splash = runningSplash();
    ASSERT_NE(splash, nullptr);
    stepSeconds(1.5);
    // The bar fills evenly over three seconds, so half of that time gives 50 percent.
    EXPECT_NEAR(splash->bar()->percentage(), 50.0f, 0.01f);
    // Hold the splash on screen to look at the frame in which it would have left.
    stepUntil(3.0);
    // gotoHome is the timer that leaves the splash. It has to be removed before the next frame, or
    // the splash would be replaced and the pointer used below would dangle.
    splash->unschedule("gotoHome");
    stepFrames(1);
    EXPECT_FLOAT_EQ(splash->bar()->percentage(), 100.0f);
    EXPECT_EQ(runningSplash(), splash);
}

TEST_F(LaunchTest, SplashLayoutFollowsTheScreenMetrics) {
    // A long window: the design size is 768 by 1024 and the vertical scale 0.7, which is where the
    // centre (384, 512) and the scaleY values below come from.
    launch(1080, 2160);
    SplashScreen* splash = runningSplash();
    ASSERT_NE(splash, nullptr);
    const std::vector<engine::Node*> children = splash->children();
    ASSERT_EQ(children.size(), 3u);
    auto* background = dynamic_cast<engine::Sprite*>(children[0]);
    auto* barBack = dynamic_cast<engine::Sprite*>(children[1]);
    auto* animation = dynamic_cast<engine::Sprite*>(children[2]);
    ASSERT_TRUE(background && barBack && animation);
    EXPECT_EQ(background->picture(), "SP_Bg.png");
    EXPECT_EQ(background->position(), (engine::Vec2{384, 512}));
    EXPECT_EQ(barBack->picture(), "Loading_back.png");
    EXPECT_EQ(barBack->position(), (engine::Vec2{384, 200}));
    EXPECT_EQ(barBack->color(), (engine::Color3B{219, 150, 47}));
    EXPECT_FLOAT_EQ(barBack->scaleY(), 0.7f);
    // The bar hangs under its background picture and not under the splash, which is why the splash
    // has three children and not four.
    ASSERT_EQ(barBack->childCount(), 1u);
    EXPECT_EQ(barBack->children()[0], splash->bar());
    EXPECT_EQ(splash->bar()->localZOrder(), 10);
    EXPECT_EQ(splash->bar()->picture(), "Loading_up.png");
    EXPECT_EQ(animation->position(), (engine::Vec2{384, 360}));
    EXPECT_FLOAT_EQ(animation->scaleY(), 0.7f);

    // Four frames, 0.1 s each, round and round.
    std::vector<std::string> seen;
    // The picture is read before each step, so nine readings span 0.8 s: two full rounds of four
    // pictures and the first of the third.
    for (int i = 0; i < 9; ++i) {
        seen.push_back(animation->picture());
        stepSeconds(0.1);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"SplashScreen_Loading_1.png", "SplashScreen_Loading_2.png",
                                        "SplashScreen_Loading_3.png", "SplashScreen_Loading_4.png",
                                        "SplashScreen_Loading_1.png", "SplashScreen_Loading_2.png",
                                        "SplashScreen_Loading_3.png", "SplashScreen_Loading_4.png",
                                        "SplashScreen_Loading_1.png"}));
}

TEST_F(LaunchTest, SplashLoadsTheStoredMatchesAtOneSecond) {
    launch();
    // Saved after a first launch, so that the second launch finds them in the store.
    const std::vector<playareaInfo> saved{saves_test::midMatch(), saves_test::freshMatch(6)};
    store().setString("savedGameData", saves::writeSavedGames(saved));
    // Emptied so that whatever is in it later must have been read back from the store.
    gameSaveData.clear();

    launch();
    stepUntil(1.0);
    // The launch itself does not load them; they are read in the one second frame.
    EXPECT_TRUE(gameSaveData.empty());
    stepFrames(1);
    ASSERT_EQ(gameSaveData.size(), 2u);
    // The matches come back in the order they were saved, and a field from each tells them apart.
    EXPECT_EQ(gameSaveData[0].name[2], saved[0].name[2]);
    EXPECT_EQ(gameSaveData[0].cookery_current, saved[0].cookery_current);
    EXPECT_EQ(gameSaveData[1].TotalNoPlayer_Original, 6);
}

}  // namespace
