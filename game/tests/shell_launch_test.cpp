/*
 * Launches the application headlessly and checks what it leaves in the store, the globals, the
 * screen metrics and the audio volumes. A second launch() within a test stands for the next start
 * on the same device: the fixture resets the director and the globals but opens the same store
 * file again, so what is seen afterwards came from the store or from the launch itself. Tests of
 * stored settings therefore launch once to have a store, write to it, and launch again. Cases of a
 * table share that store as the loop runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bridge/native_methods.h"
#include "shell/AppDelegate.h"
#include "shell_launch_support.h"

namespace {

using shell_test::LaunchTest;

// Every key a first launch leaves, with its type as the store names it.
std::map<std::string, std::string> firstLaunchKeys() {
    std::map<std::string, std::string> keys{{"isGameLaunchFirstTime", "bool"},
                                            {"isMusicOn", "bool"},
                                            {"isSoundOn", "bool"},
                                            {"isReviewCancle", "int"},
                                            {"Computer_Player_name", "text"},
                                            {"AdScaleRatio", "float"}};
    // Six players with two keys each join the six keys above, 18 in all.
    for (int i = 1; i <= 6; ++i) {
        keys["Player_Name_" + std::to_string(i)] = "text";
        keys["Player_Selected_Color_" + std::to_string(i)] = "int";
    }
    return keys;
}

// The tests compare whole maps, so an extra key or a changed type fails just as a missing key
// does.
std::map<std::string, std::string> storedKeys() {
    std::map<std::string, std::string> keys;
    for (const auto& [key, entry] : engine::director().store().all()) keys[key] = entry.type;
    return keys;
}

TEST_F(LaunchTest, FirstLaunchWritesTheDefaultsAndLoadsThem) {
    launch();
    EXPECT_EQ(storedKeys(), firstLaunchKeys());
    EXPECT_TRUE(store().getBool("isGameLaunchFirstTime"));
    EXPECT_TRUE(store().getBool("isMusicOn"));
    EXPECT_TRUE(store().getBool("isSoundOn"));
    EXPECT_EQ(store().getInt("isReviewCancle"), 0);
    EXPECT_EQ(store().getString("Computer_Player_name"), "You");
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 1.0f);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(store().getString("Player_Name_" + std::to_string(i)),
                  "Player " + std::to_string(i));
        EXPECT_EQ(store().getInt("Player_Selected_Color_" + std::to_string(i)), i);
        EXPECT_EQ(Player_name[i], "Player " + std::to_string(i));
        EXPECT_EQ(_3_PlayerSelectedColor[i], i);
    }
    // Loading fills slots 1 to 6; slot 7 shows that it stops there.
    EXPECT_EQ(Player_name[7], "");
    EXPECT_EQ(Computer_Player_name, "You");
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    EXPECT_FLOAT_EQ(engine::director().frameInterval(), 1.0f / 60);
    EXPECT_EQ(stackScreens(), std::vector<std::string>{"SplashScreen"});
}

TEST_F(LaunchTest, LaterLaunchesKeepWhatThePlayerChangedAndResetOnlyTheirOwnKeys) {
    struct Case {
        int reviewBefore, reviewAfter;
    };
    // Of these values only 2 is put back to 0 by the next launch; 0, 1 and 3 stay as they are.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.reviewBefore);
        launch();
        store().setInt("isReviewCancle", c.reviewBefore);
        store().setString("Player_Name_2", "Ann");
        store().setInt("Player_Selected_Color_1", 3);
        store().setString("Computer_Player_name", "Zoë");
        store().setBool("isMusicOn", false);
        store().setFloat("AdScaleRatio", 0.9f);

        // The fixture clears the globals before this launch, so "Ann" in Player_name[2] must have
        // been read from the store. AdScaleRatio returns to 1 although 0.9 was stored.
        launch();
        EXPECT_EQ(storedKeys(), firstLaunchKeys());
        EXPECT_EQ(store().getInt("isReviewCancle"), c.reviewAfter);
        EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 1.0f);
        EXPECT_EQ(store().getString("Player_Name_2"), "Ann");
        EXPECT_EQ(Player_name[2], "Ann");
        EXPECT_EQ(Player_name[3], "Player 3");
        EXPECT_EQ(_3_PlayerSelectedColor[1], 3);
        EXPECT_EQ(Computer_Player_name, "Zoë");
        EXPECT_FALSE(isMusicOn);
        EXPECT_FALSE(store().getBool("isMusicOn"));
        EXPECT_TRUE(isSoundOn);
    }
}

TEST_F(LaunchTest, ScreenMetricsFollowTheWindow) {
    struct Case {
        int w, h;
        engine::Size screen;
        float scaleY, yDiff, background;
        bool iPhoneX, iPhone5;
    };
    // A portrait window counts as long when height / width is above 1.8: 2160 / 1080 = 2 gets
    // scale 0.7 and offset 35, while 1944 / 1080 = 1.8 does not. The portrait background values
    // are height / width * 768 / 1024, for example 2 * 0.75 = 1.5. The landscape case expects both
    // phone flags, so they do not exclude each other.
    const Case cases[] = {
        {1080, 1920, {768, 1024}, 0.8f, 0, 4.0f / 3, false, true},
        {1080, 1944, {768, 1024}, 0.8f, 0, 1.35f, false, true},  // exactly 1.8: not long
        {1080, 2160, {768, 1024}, 0.7f, 35, 1.5f, true, false},
        {640, 1136, {768, 1024}, 0.8f, 0, 1.33125f, false, true},
        {320, 480, {768, 1024}, 0.8f, 0, 1.125f, false, true},
        {1920, 1080, {1024, 768}, 0.8f, 0, 4.0f / 3 * 1920 / 1080, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        launch(c.w, c.h);
        EXPECT_EQ(screenSize, c.screen);
        EXPECT_FLOAT_EQ(scale_y_dev, c.scaleY);
        EXPECT_FLOAT_EQ(LongdeviceScaleYDiff, c.yDiff);
        EXPECT_NEAR(BackgroundScale, c.background, 1e-5);
        EXPECT_EQ(isiPhoneX, c.iPhoneX);
        EXPECT_EQ(isIPhone5, c.iPhone5);
        EXPECT_EQ(CurscreenSize, (engine::Size{static_cast<float>(c.w), static_cast<float>(c.h)}));
    }
}

TEST_F(LaunchTest, VolumesFollowTheSwitchesThroughPauseAndResume) {
    struct Case {
        bool musicOn, soundOn;
        float launchMusic, launchEffects, resumedMusic, resumedEffects;
    };
    // Silenced effects sit at 0.001, while silenced music is at 0. The resumed values follow
    // musicOn for both channels: with music on and sound off, effects are 0.001 at launch and 1.0
    // after the resume.
    const Case cases[] = {
        {true, true, 0.1f, 0.5f, 0.1f, 1.0f},
        {true, false, 0.1f, 0.001f, 0.1f, 1.0f},
        {false, true, 0.0f, 0.5f, 0.0f, 0.001f},
        {false, false, 0.0f, 0.001f, 0.0f, 0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.musicOn) + std::to_string(c.soundOn));
        launch();
        store().setBool("isMusicOn", c.musicOn);
        store().setBool("isSoundOn", c.soundOn);
        launch();
        // Starts a track so that the last check of the loop can tell a lowered volume from stopped
        // music.
        audio().playMusic("Background.mp3", true);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.launchMusic);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.launchEffects);

        app().applicationDidEnterBackground();
        EXPECT_FALSE(engine::director().isAnimating());
        EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.001f);

        app().applicationWillEnterForeground();
        EXPECT_TRUE(engine::director().isAnimating());
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.resumedMusic);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.resumedEffects);

        // The host's own pair: off always silences, on only gives back what the switch allows.
        bridge::native::volumeOff();
        EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.001f);
        bridge::native::volumeOn();
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.musicOn ? 0.1f : 0.0f);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.musicOn ? 1.0f : 0.001f);

        // Switches change volumes only: the track keeps playing.
        EXPECT_EQ(audio().currentMusic(), "Background.mp3");
    }
}

TEST_F(LaunchTest, SwitchesStoreTheirStateAndSetOnlyTheVolume) {
    launch();
    audio().playMusic("Background.mp3", true);
    // There is no relaunch in this test: each call has to update the global, the store and the
    // audio volume at once.
    AppDelegate::setMusicStatus(0.0f);
    AppDelegate::setSoundStatus(0.0f);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FALSE(store().getBool("isMusicOn"));
    EXPECT_FALSE(store().getBool("isSoundOn"));
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.001f);
    EXPECT_EQ(audio().currentMusic(), "Background.mp3");

    // The argument is a switch and not a level: 0.5 gives music 0.1 and 1.0 gives effects 0.5, the
    // same volumes a launch sets.
    AppDelegate::setMusicStatus(0.5f);  // any value but 0 is on
    AppDelegate::setSoundStatus(1.0f);
    EXPECT_TRUE(store().getBool("isMusicOn"));
    EXPECT_TRUE(store().getBool("isSoundOn"));
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.5f);
}

}  // namespace
