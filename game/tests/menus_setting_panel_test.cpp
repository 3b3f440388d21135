// The settings panel at full size over a match scene, as the computer match shows it, driven by
// real touches through its menu: unfolding and folding, the re-enable timer, the sound switch,
// sharing and the way back to the match setup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "menus/SettingPanel.h"
#include "shell/globals.h"
#include "shell/screen_metrics.h"
#include "shell_launch_support.h"

namespace {

// At the buttons' scale of 0.85 this makes 103.7 units, the distance between neighbours in the
// unfolded row.
constexpr float kButtonWidth = 122;  // MN_Button_%d.png

// The launch fixture supplies the audio, store and host that the tests read. Globals such as
// isMusicOn, GameType and sceneName carry over from one open() to the next within a test, so loops
// set them again.
class SettingPanelTest : public shell_test::LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        startDirector(90, 160);
        shell::applyScreenMetrics(shell::computeScreenMetrics(90, 160));
    }

    // The scene owns the panel through its layer, so the returned pointer is borrowed and must not
    // be used once another scene has replaced this one.
    SettingPanel* open() {
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        // The tests compare runningScreen() with this name to show that the panel has not left the
        // match.
        layer->setClassName("Match");
        auto panel = std::make_unique<SettingPanel>();
        // The shift puts the gear, at x 384 inside its menu, at x 64 on the screen.
        panel->setPosition({-320, 450 - LongdeviceScaleYDiff});
        SettingPanel* raw = layer->addChild(std::move(panel), 100);
        scene->setMainLayer(scene->addChild(std::move(layer)));
        engine::director().runWithScene(std::move(scene));
        // One frame gets the scene running before touches arrive. Effects played up to here are
        // then dropped, so a test counts its own taps.
        stepFrames(1);
        (void)audio().takePlayedEffects();
        return raw;
    }

    // A node's position is in its parent's space, so the parent converts it. The node must
    // therefore have a parent.
    static engine::Vec2 worldOf(const engine::Node& node) {
        return node.parent()->convertToWorldSpace(node.position());
    }
    // Press and release each get a frame of their own, at the same point.
    void tap(engine::Vec2 at) {
        engine::Touch t;
        t.location = at;
        engine::director().postTouches(engine::TouchPhase::Began, {t});
        stepFrames(1);
        engine::director().postTouches(engine::TouchPhase::Ended, {t});
        stepFrames(1);
    }
    // The position is read at the moment of the call, so an item that is still moving is hit where
    // it is now. Nothing checks that the item is visible or enabled, which lets tests touch one
    // that should not react.
    void tapItem(const SettingPanel& panel, int tag) { tap(worldOf(*panel.item(tag))); }
    static int taps(const std::vector<std::string>& effects) {
        return static_cast<int>(std::count(effects.begin(), effects.end(), "tap button.mp3"));
    }
};

TEST_F(SettingPanelTest, BuiltFoldedWithOnlyTheGearActive) {
    for (const bool music : {true, false}) {
        // Set before open(), because the icon is checked right after building, with no press in
        // between.
        isMusicOn = music;
        SettingPanel* panel = open();
        EXPECT_EQ(panel->isExpanded(), 0);
        EXPECT_EQ(worldOf(*panel->item(SettingPanel::kGearTag)), (engine::Vec2{64, 962}));
        for (int tag = 101; tag <= 104; ++tag) {
            const engine::MenuItemImage* item = panel->item(tag);
            EXPECT_EQ(item->isVisible(), tag == 101);
            EXPECT_EQ(item->isEnabled(), tag == 101);
            EXPECT_FLOAT_EQ(item->scaleX(), 0.85f);
            EXPECT_FLOAT_EQ(item->scaleY(), 0.85f * 0.8f);
        }
        const auto* icon = dynamic_cast<const engine::Sprite*>(
            panel->item(SettingPanel::kSoundTag)->childByTag(1));
        ASSERT_NE(icon, nullptr);
        // The two picture names also differ in the case of their first letter, and the comparison
        // is exact.
        EXPECT_EQ(icon->picture(), music ? "setting_3.png" : "Setting_3_off.png");
        // The gear is drawn over the three it folds.
        const std::vector<engine::Node*> order = panel->item(101)->parent()->children();
        EXPECT_EQ(order.back(), panel->item(101));
    }
}

TEST_F(SettingPanelTest, UnfoldingSpreadsTheButtonsAndEnablesThemAfterHalfASecond) {
    SettingPanel* panel = open();
    tapItem(*panel, SettingPanel::kGearTag);
    // Unfolding plays the tap effect twice. Folding adds one, which gives the 3 expected in the
    // next test.
    EXPECT_EQ(taps(audio().takePlayedEffects()), 2);
    EXPECT_EQ(panel->isExpanded(), 1);
    // By now the buttons have reached their places but must not take touches yet. The 0.15 s
    // further down completes the half second.
    stepSeconds(0.35);
    for (int k = 1; k <= 3; ++k) {
        const engine::MenuItemImage* item = panel->item(101 + k);
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(item->isEnabled());
        // With k from 1 to 3 the expected x is 487.7, 591.4 and 695.1.
        EXPECT_NEAR(item->position().x, 384 + k * 0.85f * kButtonWidth, 1e-3) << k;
        EXPECT_FLOAT_EQ(item->position().y, 512);
    }
    stepSeconds(0.15);
    for (int tag = 102; tag <= 104; ++tag) EXPECT_TRUE(panel->item(tag)->isEnabled());
}

TEST_F(SettingPanelTest, FoldingEarlyLeavesTheTimerToEnableHiddenButtons) {
    SettingPanel* panel = open();
    tapItem(*panel, SettingPanel::kGearTag);
    stepSeconds(0.1);
    // Read in mid-flight, to prove that the second tap comes while the buttons are still on their
    // way out.
    const float halfWay = panel->item(SettingPanel::kShareTag)->position().x;
    EXPECT_GT(halfWay, 384);
    tapItem(*panel, SettingPanel::kGearTag);  // folds back from where they are
    EXPECT_EQ(taps(audio().takePlayedEffects()), 3);
    EXPECT_EQ(panel->isExpanded(), 0);
    // Together with the 0.1 s before the fold this reaches the half second of the timer started by
    // unfolding, which folding does not cancel.
    stepSeconds(0.4);
    for (int tag = 102; tag <= 104; ++tag) {
        EXPECT_FALSE(panel->item(tag)->isVisible());
        EXPECT_EQ(panel->item(tag)->position(), panel->item(101)->position());
        EXPECT_TRUE(panel->item(tag)->isEnabled());  // the pending re-enable fired
    }
    // Hidden, so the spot where the setup button stood takes no touch.
    GameType = 2;
    // With GameType 2 a working setup button would open the loading screen about half a second
    // after the touch, so a wait of 0.6 s is long enough to show that nothing was pressed.
    tap(worldOf(*panel->item(SettingPanel::kGearTag)) + engine::Vec2(0.85f * kButtonWidth, 0));
    stepSeconds(0.6);
    EXPECT_EQ(runningScreen(), "Match");
}

TEST_F(SettingPanelTest, TheSoundSwitchTapsOnlyWhenItSilences) {
    SettingPanel* panel = open();
    tapItem(*panel, SettingPanel::kGearTag);
    stepSeconds(0.5);
    (void)audio().takePlayedEffects();
    // The switch changes the picture of this same sprite, so the pointer serves for both presses.
    const auto* icon =
        dynamic_cast<const engine::Sprite*>(panel->item(SettingPanel::kSoundTag)->childByTag(1));

    tapItem(*panel, SettingPanel::kSoundTag);
    EXPECT_EQ(taps(audio().takePlayedEffects()), 1);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FALSE(store().getBool("isMusicOn"));
    EXPECT_EQ(icon->picture(), "Setting_3_off.png");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0);
    // A press on one button also disables the others for a short time. The next tap has to wait
    // for that to pass, or it would be ignored.
    EXPECT_FALSE(panel->item(SettingPanel::kShareTag)->isEnabled());
    stepSeconds(0.3);
    EXPECT_TRUE(panel->item(SettingPanel::kShareTag)->isEnabled());

    tapItem(*panel, SettingPanel::kSoundTag);
    EXPECT_EQ(taps(audio().takePlayedEffects()), 0);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(store().getBool("isSoundOn"));
    EXPECT_EQ(icon->picture(), "setting_3.png");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.1f);
}

TEST_F(SettingPanelTest, ShareCapturesOnceUntilTheHostIsDone) {
    SettingPanel* panel = open();
    tapItem(*panel, SettingPanel::kGearTag);
    stepSeconds(0.5);
    (void)audio().takePlayedEffects();
    // Stands for a share already under way: the tap then makes no sound, shows no bar and does not
    // even disable the buttons.
    isShareRunning = true;
    tapItem(*panel, SettingPanel::kShareTag);
    EXPECT_TRUE(audio().takePlayedEffects().empty());
    EXPECT_EQ(host.count("showLoadingBar"), 0);
    EXPECT_TRUE(panel->item(SettingPanel::kShareTag)->isEnabled());

    isShareRunning = false;
    // The running scene must stand at this vertical scale once the capture is done.
    store().setFloat("AdScaleRatio", 0.9f);
    tapItem(*panel, SettingPanel::kShareTag);
    EXPECT_TRUE(isShareRunning);
    EXPECT_EQ(host.count("showLoadingBar"), 1);
    ASSERT_EQ(host.count("sharePhoto"), 1);  // captured in the frame of the touch
    for (const auto& call : host.calls()) {
        if (call.method == "sharePhoto") {
            EXPECT_EQ(call.arg, dataDir() + "/Saved_Image.png");
        }
    }
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(engine::director().runningScene()->scaleY(), 0.9f);
    // Lets the buttons come back, so that the last tap is refused because isShareRunning is still
    // set and not because the item is disabled.
    stepSeconds(0.3);
    tapItem(*panel, SettingPanel::kShareTag);
    EXPECT_EQ(host.count("showLoadingBar"), 1);
}

TEST_F(SettingPanelTest, AFailedCaptureGivesTheBarBack) {
    SettingPanel* panel = open();
    tapItem(*panel, SettingPanel::kGearTag);
    stepSeconds(0.5);
    // The picture cannot be written into a folder that does not exist. The host must then not be
    // asked to share, and the flag must be cleared so that a later try can work.
    engine::director().setDataDir(dataDir() + "/no such folder");
    tapItem(*panel, SettingPanel::kShareTag);
    EXPECT_EQ(host.count("sharePhoto"), 0);
    EXPECT_FALSE(isShareRunning);
    EXPECT_TRUE(panel->isVisible());
    stepSeconds(0.3);
    // The fixture's dataDir() still gives the original folder, so this undoes the change above.
    engine::director().setDataDir(dataDir());
    tapItem(*panel, SettingPanel::kShareTag);
    EXPECT_EQ(host.count("sharePhoto"), 1);
}

TEST_F(SettingPanelTest, SetupLeadsToTheSetupOfTheGameType) {
    struct Case {
        int gameType;
        std::string screen;
        int destination;
    };
    // Types 1 and 2 go through loading with sceneName 4 and 5. Type 3 has no setup to go to: the
    // tap still sounds, but the match stays and sceneName keeps its 0.
    for (const Case& c :
         {Case{1, "LoadingScreen", 4}, Case{2, "LoadingScreen", 5}, Case{3, "Match", 0}}) {
        SCOPED_TRACE(c.gameType);
        GameType = c.gameType;
        // Otherwise the 5 left by the second row would still be there in the third.
        sceneName = 0;
        SettingPanel* panel = open();
        tapItem(*panel, SettingPanel::kGearTag);
        stepSeconds(0.5);
        (void)audio().takePlayedEffects();
        tapItem(*panel, SettingPanel::kSetupTag);
        EXPECT_EQ(taps(audio().takePlayedEffects()), 1);
        // The two waits enclose the change of screen: not yet at 0.45 s, done by 0.55 s.
        stepSeconds(0.45);
        EXPECT_EQ(runningScreen(), "Match");
        stepSeconds(0.1);
        EXPECT_EQ(runningScreen(), c.screen);
        EXPECT_EQ(sceneName, c.destination);
    }
}

TEST_F(SettingPanelTest, DisableAllStopsTheGearToo) {
    SettingPanel* panel = open();
    panel->disableAll();
    tapItem(*panel, SettingPanel::kGearTag);
    EXPECT_EQ(panel->isExpanded(), 0);
    EXPECT_TRUE(audio().takePlayedEffects().empty());
    panel->enableAll();
    // enableAll works on all four items even while the panel is folded, but it leaves their
    // visibility alone. The hidden ones lie at the gear's position without taking its touch, so
    // the next tap still unfolds the panel.
    for (int tag = 101; tag <= 104; ++tag) EXPECT_TRUE(panel->item(tag)->isEnabled());
    EXPECT_FALSE(panel->item(SettingPanel::kSetupTag)->isVisible());
    tapItem(*panel, SettingPanel::kGearTag);
    EXPECT_EQ(panel->isExpanded(), 1);
}

}  // namespace
