/*
 * Runs the main menu frame by frame and checks its entry motion, buttons, sound switch and
 * changing app icon against exact times. Building the menu records the clock, and the timing
 * helpers count from that moment, so a check can land on the frame just before something is due
 * and again right after it. Tests that need an idle menu first let two seconds pass, which is
 * longer than the entry motion. Sounds, host calls and settings are collected outside the menu and
 * are cleared or reset where a test counts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "menus/MainScreen.h"
#include "menus_support.h"
#include "shell/advertised_apps.h"

namespace {

using menus_test::MenuTest;

// Frames in one second of test time, used to turn single frames into seconds.
constexpr int kFrames = 60;

class MainScreenTest : public MenuTest {
  protected:
    // The start time is renewed with each build, so after a second call the timing helpers refer
    // to the new menu only.
    MainScreen* openMenu() {
        MainScreen* menu = open<MainScreen>(MainScreen::createScene());
        builtAt = now();
        return menu;
    }
    // Frames until the next touch is delivered at `seconds` after the build.
    void stepToJustBefore(double seconds) {
        while (now() < builtAt + seconds - 1.0 / kFrames - 1e-6) step();
    }
    // For 1.2 seconds the stepping stops after frame 71, so the touch belongs to frame 72. The
    // small tolerance in that loop keeps rounding in the summed frame times from adding a frame.
    // The centre is taken after stepping, because the node may still be moving.
    void touchAt(double seconds, const engine::Node& node) {
        stepToJustBefore(seconds);
        touch(engine::TouchPhase::Began, centreOf(node));
        touch(engine::TouchPhase::Ended, centreOf(node));
    }

    double builtAt = 0;
};

TEST_F(MainScreenTest, EntryMotionEndsOnTheLayoutOfTheDevice) {
    struct Device {
        int width, height;
        float scaleY, lowered;
    };
    // On the taller device the top row sits 35 units lower and is squeezed to 0.7 instead of 0.8;
    // the titles and Play keep their places.
    for (const Device d : {Device{1080, 1920, 0.8f, 0}, Device{1080, 2160, 0.7f, 35}}) {
        SCOPED_TRACE(d.height);
        openDevice(d.width, d.height);
        MainScreen* menu = openMenu();
        EXPECT_EQ(menu->playButton()->scaleX(), 0);
        // The title starts 500 units above its final place, and Play starts with no width, so both
        // checks fail if the motion is skipped.
        EXPECT_EQ(menu->upperTitle()->position(), (engine::Vec2{208, 1395}));
        stepFor(1.5);
        EXPECT_EQ(menu->upperTitle()->position(), (engine::Vec2{208, 895}));
        EXPECT_EQ(menu->lowerTitle()->position(), (engine::Vec2{484, 107}));
        EXPECT_EQ(menu->playButton()->scaleX(), 1);
        EXPECT_EQ(menu->playButton()->position(), (engine::Vec2{385.197662f, 511.100037f}));
        EXPECT_EQ(menu->soundSwitch()->position(),
                  (engine::Vec2{488.228394f, 961.065247f - d.lowered}));
        EXPECT_FLOAT_EQ(menu->soundSwitch()->scaleY(), d.scaleY);
        EXPECT_EQ(menu->moreAppsButton()->position(), (engine::Vec2{693.5f, 952 - d.lowered}));
        EXPECT_FLOAT_EQ(menu->moreAppsButton()->scaleY(), d.scaleY);
        EXPECT_EQ(audio().currentMusic(), "bg_music.mp3");
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(MainScreenTest, PlayPressedTwiceStartsOneTransitionToTheGameSelection) {
    MainScreen* menu = openMenu();
    stepFor(2);
    effectsPlayed();
    tapNode(*menu->playButton());
    EXPECT_FALSE(inputOn());
    tapNode(*menu->playButton());  // dropped: input stays off
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button_Click.mp3"});

    stepToJustBefore(2 + 0.5);
    EXPECT_EQ(runningScreen(), "MainScreen");
    // Crosses the half second that the line above stopped just short of.
    step(2);
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 2);
    stepFor(1.1);
    EXPECT_EQ(runningScreen(), "GameSelection");
    EXPECT_TRUE(inputOn());
    // Looking at the final screen would not reveal a second transition, so the loading screens in
    // the scene log are counted instead.
    int loadings = 0;
    for (const std::string& line : linesOf("scene"))
        loadings += line.find("LoadingScreen") != std::string::npos ? 1 : 0;
    EXPECT_EQ(loadings, 1);
}

TEST_F(MainScreenTest, AButtonTakesNoTouchWhileItsClickPulseRuns) {
    MainScreen* menu = openMenu();
    stepFor(2);
    tapNode(*menu->playButton());
    // With input still locked, the second tap would be dropped for that reason. Unlocking it
    // leaves the button's own pulse as the only thing that can refuse the touch.
    engine::director().setInputEnabled(true);  // as if something else had unlocked input
    effectsPlayed();
    stepFor(0.2);
    tapNode(*menu->playButton());
    tapNode(*menu->soundSwitch());  // the switch is idle: it acts
    // The first click was cleared before the wait, so the single sound left is that of the switch.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button_Click.mp3"});
    EXPECT_FALSE(isMusicOn);
}

TEST_F(MainScreenTest, SoundSwitchIgnoresTouchesWhileItsIdleMotionOverlapsItsEntry) {
    struct Case {
        double at;  // seconds after the build when the touch arrives
        bool acts;
    };
    // The times sit on both sides of the deaf period: touches at 1.05 and 1.2 seconds are lost,
    // those at 0.95 and 1.25 act.
    for (const Case c : {Case{0.95, true}, Case{1.05, false}, Case{1.2, false}, Case{1.25, true}}) {
        SCOPED_TRACE(c.at);
        // Set again for each case, since a touch that acts turns it off, and the check below reads
        // "off" as "the touch acted".
        isMusicOn = true;
        MainScreen* menu = openMenu();
        touchAt(c.at, *menu->soundSwitch());
        EXPECT_EQ(!isMusicOn, c.acts);
        EXPECT_EQ(menu->soundIcon()->picture(), c.acts ? "MN_sound_off.png" : "MN_sound_on.png");
    }
}

TEST_F(MainScreenTest, SoundSwitchSetsTheVolumesAndStoresBothSettings) {
    MainScreen* menu = openMenu();
    stepFor(2);
    tapNode(*menu->soundSwitch());
    EXPECT_FALSE(isMusicOn);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0);
    // Switched off, the effects keep a tiny volume instead of zero, unlike the music.
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.001f);
    EXPECT_FALSE(store().getBool("isMusicOn"));
    EXPECT_FALSE(store().getBool("isSoundOn"));
    EXPECT_EQ(menu->soundIcon()->picture(), "MN_sound_off.png");
    EXPECT_FALSE(inputOn());
    // The switch locks input for a moment, so the second tap would be dropped without this wait.
    stepFor(0.5);
    EXPECT_TRUE(inputOn());

    tapNode(*menu->soundSwitch());
    EXPECT_TRUE(isMusicOn);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.5f);
    EXPECT_TRUE(store().getBool("isMusicOn"));
    EXPECT_TRUE(store().getBool("isSoundOn"));
    EXPECT_EQ(menu->soundIcon()->picture(), "MN_sound_on.png");
    EXPECT_EQ(audio().currentMusic(), "bg_music.mp3");  // the switch only sets volumes
}

// Takes the list by value because it sorts it. After sorting, place k must hold k + 1, so a
// repeated number fails: 2, 2, 3 already differs at the first place.
bool isPermutation(std::vector<int> shown, int n) {
    std::sort(shown.begin(), shown.end());
    for (int k = 0; k < n; ++k)
        if (shown[static_cast<size_t>(k)] != k + 1) return false;
    return static_cast<int>(shown.size()) == n;
}

// Cuts off the fixed beginning, and std::stoi then stops at the first character that is not a
// digit, so "More_App_Icon_3.png" gives 3.
int iconNumber(const engine::Sprite& icon) {
    return std::stoi(icon.picture().substr(std::string("More_App_Icon_").size()));
}

TEST_F(MainScreenTest, AdvertisedIconChangesAfterFiveSecondsThenEverySixAndReshufflesAfterAll) {
    constexpr int kApps = 3;
    // The number of links decides how many icons take turns, and three keeps the run short.
    More_App_Link.resize(kApps);
    MainScreen* menu = openMenu();
    ASSERT_TRUE(isPermutation(menu->iconOrderList(), kApps));
    EXPECT_EQ(iconNumber(*menu->moreAppsIcon()), menu->iconOrderList()[0]);

    // Built again in the same second, the order is the same: it is seeded from the clock.
    const std::vector<int> first = menu->iconOrderList();
    menu = openMenu();
    EXPECT_EQ(menu->iconOrderList(), first);

    // One block for each full round of icons. The icon shown at the start counts as the first of
    // block 0, so changes 1 and 2 complete it and change 3 opens block 1.
    std::vector<std::vector<int>> blocks(4);
    blocks[0].push_back(iconNumber(*menu->moreAppsIcon()));
    for (int change = 1; change < 4 * kApps; ++change) {
        // Change 1 is due at 5 seconds, change 2 at 11 and change 3 at 17.
        const double due = 5 + 6.0 * (change - 1);
        stepToJustBefore(due);  // the frame before it is due
        SCOPED_TRACE(change);
        // Checked on both sides of the due frame. At change 3 the index goes from 2 back to 0,
        // which is where a new order begins.
        EXPECT_EQ(menu->currentIconIndex(), (change - 1) % kApps);
        step();
        EXPECT_EQ(menu->currentIconIndex(), change % kApps);
        // The order is read afresh each time, because a reshuffle replaces it.
        EXPECT_EQ(iconNumber(*menu->moreAppsIcon()),
                  menu->iconOrderList()[static_cast<size_t>(menu->currentIconIndex())]);
        blocks[static_cast<size_t>(change / kApps)].push_back(iconNumber(*menu->moreAppsIcon()));
    }
    for (const std::vector<int>& block : blocks) EXPECT_TRUE(isPermutation(block, kApps));
    // Reshuffled from a new second each time: the orders are not all the same.
    EXPECT_TRUE(blocks[1] != blocks[0] || blocks[2] != blocks[0] || blocks[3] != blocks[0]);
}

TEST_F(MainScreenTest, MoreAppsOpensTheAdvertisedLinkOnlineAndOnlyAfterItsEntry) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online);
        // The calls and opened links of the online round must not count towards the offline one.
        host.clearCalls();
        host.setResult("isConnected", online);
        opened.clear();
        MainScreen* menu = openMenu();
        touchAt(1.2, *menu->moreAppsButton());  // still moving in
        EXPECT_TRUE(inputOn());
        // A second is longer than the delay between a press and the connection check, so an early
        // touch that had been accepted would show up here.
        stepFor(1);
        EXPECT_EQ(host.count("isConnected"), 0);

        effectsPlayed();
        const double pressed = now();
        tapNode(*menu->moreAppsButton());
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button_Click.mp3"});
        EXPECT_FALSE(inputOn());
        // The host must not be asked in any frame before 0.4 seconds have passed; the step after
        // the loop is the one in which it happens.
        while (now() < pressed + 0.4 - 1e-6) {
            EXPECT_EQ(host.count("isConnected"), 0);
            step();
        }
        step();
        // Icon numbers start at 1 and the links at 0, so icon 3 belongs to link 2. The first icon
        // of the order is still the one showing, as fewer than five seconds have passed since the
        // build.
        const std::string link = More_App_Link[static_cast<size_t>(menu->iconOrderList()[0] - 1)];
        EXPECT_EQ(host.count("isConnected"), 1);
        EXPECT_EQ(opened, online ? std::vector<std::string>{link} : std::vector<std::string>{});
        EXPECT_EQ(host.count("showNetworkErrorMessage"), online ? 0 : 1);
    }
}

TEST_F(MainScreenTest, TitlesPlayTheirSoundAndLockInputForOneAndAHalfSeconds) {
    MainScreen* menu = openMenu();
    stepFor(2);
    for (const bool upper : {true, false}) {
        SCOPED_TRACE(upper);
        effectsPlayed();
        tapNode(upper ? *menu->upperTitle() : *menu->lowerTitle());
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{upper ? "Title.mp3" : "Title1.mp3"});
        // Input must still be off just short of the one and a half seconds and on again a single
        // step later, which pins down the length of the lock.
        stepFor(1.5 - 2.0 / kFrames);
        EXPECT_FALSE(inputOn());
        step();
        EXPECT_TRUE(inputOn());
    }
    EXPECT_EQ(runningScreen(), "MainScreen");
}

// The menu leaves the decision to the host and stays open itself, so one request and an unchanged
// screen are expected.
TEST_F(MainScreenTest, BackKeyAsksTheHostForItsExitPrompt) {
    openMenu();
    backKey();
    EXPECT_EQ(host.count("showExitPop"), 1);
    EXPECT_EQ(runningScreen(), "MainScreen");
}

}  // namespace
