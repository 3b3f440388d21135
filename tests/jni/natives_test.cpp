// The natives the activity declares for the game: called from Java, on the render thread or on
// another Java thread, each is queued and takes effect at the next frame.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activity_test.h"
#include "ads/ad_mediator.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/store.h"
#include "shell/globals.h"

namespace jnitest {
namespace {

// Checks when the activity's natives take effect and what they change. The first test swaps in
// this recording mediator and compares snapshots of the sound volumes, the share flag and the
// mediator's events: one before the native, one after it and one after a single frame. The second
// test keeps the game's own mediator, so that a failed banner really leads to the next network.
// The third covers two natives that return text directly and need neither a launch nor a frame.
class RecordingMediator final : public ads::AdMediator {
  public:
    std::vector<std::string> events;

    void setPackageName() override {}
    void initAdPlugin() override {}
    void loadAdPlugin() override {}
    void showFullAd() override {}
    void failedToLoadBanner() override { events.emplace_back("failedToLoadBanner"); }
    void resetviewscale(float h) override {
        // std::to_string prints six decimals, so 120.5 is recorded as "resetviewscale 120.500000".
        events.push_back("resetviewscale " + std::to_string(h));
    }
    void resetviewscale1() override { events.emplace_back("resetviewscale1"); }
    void whenCloseFullAd() override { events.emplace_back("whenCloseFullAd"); }
    void rewardAdSuccessCallback() override { events.emplace_back("rewardAdSuccessCallback"); }
    void rewardAdFailedCallback() override { events.emplace_back("rewardAdFailedCallback"); }
};

// Everything a native in the table may change, compared as a whole, so an unwanted side effect
// fails a row just as a missing effect does.
struct Observed {
    float music = 0, effects = 0;
    bool shareRunning = false;
    std::vector<std::string> mediator;
    bool operator==(const Observed&) const = default;
};

// GoogleTest finds this overload through the type's namespace and uses it to print both snapshots
// when a comparison fails.
void PrintTo(const Observed& o, std::ostream* os) {
    *os << "music " << o.music << ", effects " << o.effects << ", share running " << o.shareRunning
        << ", mediator [";
    for (const std::string& e : o.mediator) *os << e << ";";
    *os << "]";
}

using NativeMethods = ActivityTest;

TEST_F(NativeMethods, EachTakesEffectAtTheNextFrameFromAnyJavaThread) {
    launchToMainMenu();
    RecordingMediator mediator;
    // The mediator is a local object, so the previous one is kept and put back at the end of the
    // test.
    ads::AdMediator* const previous = ads::setAdMediator(&mediator);
    engine::Audio& audio = engine::director().audio();
    const auto observe = [&] {
        return Observed{audio.musicVolume(), audio.effectsVolume(), isShareRunning,
                        mediator.events};
    };
    // The starting state of each row. Its effects volume of 0.5 differs from both 0.001
    // (volumeOff) and 1.0 (volumeOn), so either change shows.
    const auto sounding = [&] {
        isMusicOn = true;
        audio.setMusicVolume(0.1f);
        audio.setEffectsVolume(0.5f);
    };
    // The same silence with the music switch on or off. volumeOn brings the sound back to 0.1 and
    // 1.0 with the switch on, and leaves 0 and 0.001 with it off.
    const auto silent = [&](bool musicOn) {
        isMusicOn = musicOn;
        audio.setMusicVolume(0);
        audio.setEffectsVolume(0.001f);
    };

    struct Case {
        std::string native;
        float arg;
        // Extra setup, run after the common reset; left empty in rows that need none, which is why
        // it is tested before the call.
        std::function<void()> before;
        Observed expected;
    };
    const std::vector<Case> cases = {
        {"volumeOff", 0, sounding, {0, 0.001f, false, {}}},
        {"volumeOn", 0, [&] { silent(true); }, {0.1f, 1.0f, false, {}}},
        {"volumeOn", 0, [&] { silent(false); }, {0, 0.001f, false, {}}},
        {"saveShareCallback", 0, [] { isShareRunning = true; }, {0.1f, 0.5f, false, {}}},
        {"failedToLoadBanner", 0, {}, {0.1f, 0.5f, false, {"failedToLoadBanner"}}},
        {"resetviewscale", 120.5f, {}, {0.1f, 0.5f, false, {"resetviewscale 120.500000"}}},
        {"resetviewscale1", 0, {}, {0.1f, 0.5f, false, {"resetviewscale1"}}},
        {"whenCloseFullAd", 0, {}, {0.1f, 0.5f, false, {"whenCloseFullAd"}}},
        {"rewardAdSuccessCallback", 0, {}, {0.1f, 0.5f, false, {"rewardAdSuccessCallback"}}},
        {"rewardAdFailedCallback", 0, {}, {0.1f, 0.5f, false, {"rewardAdFailedCallback"}}},
    };
    for (const bool onWorker : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.native +
                         (onWorker ? " on a Java worker thread" : " on the render thread"));
            sounding();
            isShareRunning = false;
            mediator.events.clear();
            if (c.before) c.before();
            // Taken after the row's own setup, so the check before the frame compares with the
            // state the native really met.
            const Observed before = observe();

            EXPECT_EQ(callNative(c.native, c.arg, onWorker), std::nullopt);
            EXPECT_EQ(observe(), before) << "ran before the frame";
            render();
            EXPECT_EQ(observe(), c.expected);
        }
    }
    ads::setAdMediator(previous);
}

TEST_F(NativeMethods, TheHostsBannerNetworksAreAskedInTurnAndItsBannerMakesRoom) {
    launchToMainMenu(540, 960);  // the ad plugin has no AdMob banner: Facebook is asked
    // Takes the calls recorded since the last look and keeps the load requests. The capital B and
    // the ending matter: "startAppBannerUnLoad" does not end with "BannerLoad" and is left out.
    const auto bannerLoads = [this] {
        std::vector<std::string> methods;
        for (const HostCall& call : takeHostCalls())
            if (call.method.ends_with("BannerLoad")) methods.push_back(call.method + call.signature);
        return methods;
    };
    EXPECT_EQ(bannerLoads(), (std::vector<std::string>{"facebookBannerLoad()V"}));
    // Each reported failure moves on by one network: after Facebook come AppLovin and StartApp.
    // The third failure asks for nothing more, so the round does not start over.
    const std::vector<std::vector<std::string>> next = {
        {"appLovinBannerLoad()V"}, {"startAppBannerLoad()V"}, {}};
    for (const auto& expected : next) {
        callNative("failedToLoadBanner", 0, true);
        render();
        EXPECT_EQ(bannerLoads(), expected);
    }

    engine::Store& store = engine::director().store();
    // The banner's height becomes a share of the view: 48 / 960 = 0.05, which leaves the scene
    // 0.95 of its height. The launch size above is therefore part of the expected value.
    callNative("resetviewscale", 48);  // 48 of 960 pixels
    // Gives the new ratio 62 frames to reach both the store and the scene's scale.
    render(62);
    EXPECT_FLOAT_EQ(store.getFloat("AdScaleRatio"), 0.95f);
    EXPECT_FLOAT_EQ(engine::director().runningScene()->scaleY(), 0.95f);
    callNative("resetviewscale1");
    render(62);
    EXPECT_FLOAT_EQ(store.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_FLOAT_EQ(engine::director().runningScene()->scaleY(), 1.0f);
}

TEST_F(NativeMethods, BuildSettingsAreAnsweredAtOnceOnAnyThreadBeforeTheLaunch) {
    for (const bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "Java worker thread" : "render thread");
        // The expected texts are build macros, so the library must be built with the same values
        // as this test.
        EXPECT_EQ(callNative("initScaleVal", 0, onWorker),
                  std::optional<std::string>(LL_TEST_APPLOVIN_SDK_KEY));
        EXPECT_EQ(callNative("initStartApp", 0, onWorker),
                  std::optional<std::string>(LL_TEST_STARTAPP_APP_ID));
    }
    // Still zero after four answers: none of them waited for a frame.
    EXPECT_EQ(engine::director().frameCount(), 0u);
}

}  // namespace
}  // namespace jnitest
