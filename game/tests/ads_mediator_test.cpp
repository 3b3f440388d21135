// Banner passes, the squeeze of the running scene, and the rewarded sequence, with the scripted
// ad plugin and the recording host.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ads/desktop_ad_plugin.h"
#include "ads_support.h"
#include "bridge/native_methods.h"
#include "engine/audio.h"

namespace ads_test {
namespace {

using Methods = std::vector<std::string>;

using AdMediatorTest = AdTest;

// Walks the whole default banner sequence with nothing to show. AdMob is asked through the plugin
// and the others through the host, so the host's list has three calls while the events name four
// networks.
TEST_F(AdMediatorTest, FirstLaunchWithoutNetworkTriesAdMobThenTheHostsNetworksInTurn) {
    // The desktop plugin has no AdMob unit; the host fails every banner in the next frame.
    ads::setAdPlugin(nullptr);
    // The failure is posted rather than reported at once, so it arrives after the mediator's own
    // call has returned. The ending "BannerLoad" does not match the "BannerUnLoad" methods, which
    // must get no failure.
    host.setObserver([](const bridge::RecordingHost::Call& call) {
        if (call.method.ends_with("BannerLoad"))
            engine::director().post([] { bridge::native::failedToLoadBanner(); });
    });
    ads::AdNetwork& m = build();
    // The host's callbacks reach the mediator that is set here, so it must be set before the first
    // one arrives.
    ads::setAdMediator(&m);
    m.initAdPlugin();
    m.loadAdPlugin();
    stepSeconds(1);

    EXPECT_EQ(hostMethods(), (Methods{"facebookBannerLoad", "appLovinBannerLoad",
                                      "startAppBannerLoad"}));
    // Each network leaves a pair, asked and failed, and "end" closes the pass: 4 x 2 + 1 = 9
    // events.
    EXPECT_EQ(adEvents, (std::vector<std::string>{
                            ad("banner", "ADMOB"), ad("failed", "ADMOB"), ad("banner", "FACEBOOK"),
                            ad("failed", "FACEBOOK"), ad("banner", "APPLOVIN"),
                            ad("failed", "APPLOVIN"), ad("banner", "STARTAPP"),
                            ad("failed", "STARTAPP"), ad("end", "")}));
    EXPECT_EQ(store().getInt("bannerAdSequence_counter"), 4);
    EXPECT_EQ(store().getInt("intertialAdSequence_counter"), 5);
    EXPECT_EQ(store().getInt("rewardAdSequence_counter"), 0);
    EXPECT_EQ(store().getInt("AD_SHOW_COUNTER"), 35);
    // With no banner shown the scene keeps its full height.
    EXPECT_FLOAT_EQ(sceneScaleY(), 1.0f);
    host.setObserver(nullptr);
}

// The plugin reports a failure for a unit in the next frame, but a unit that has just failed has
// to wait before it may fail again. Otherwise a mediator that loads again after each failure would
// go round every frame.
TEST_F(AdMediatorTest, DesktopPluginFailsAtOnceThenSpacesItsRetries) {
    // Notes failures alone. It is declared before the plugin, so it outlives the plugin that
    // points to it.
    struct Failures final : ads::AdPluginListener {
        std::vector<std::string> units;
        void adViewDidReceiveAd(const std::string&) override {}
        void adViewDidFailToReceiveAdWithError(const std::string& unit,
                                               const std::string&) override {
            units.push_back(unit);
        }
        void adViewWillDismissScreen(const std::string&) override {}
        void adViewDidDismissScreen(const std::string&) override {}
        void reward(const std::string&, const std::string&, double) override {}
        void unityAdsDidFinish(const std::string&, int) override {}
    } failures;
    ads::DesktopAdPlugin desktop;
    desktop.setListener(&failures);
    EXPECT_FALSE(desktop.isAvailable("home"));
    desktop.preload("home");
    // A second preload while the first is still under way adds no second failure.
    desktop.preload("home");
    desktop.preload("gameover");
    stepFrames(1);
    EXPECT_EQ(failures.units, (std::vector<std::string>{"home", "gameover"}));
    desktop.preload("home");
    // One second short of the wait there is nothing new; the 2 s that follow end one second past
    // it, and the third failure is there.
    stepSeconds(ads::DesktopAdPlugin::kRetrySeconds - 1);
    EXPECT_EQ(failures.units.size(), 2u);
    stepSeconds(2);
    EXPECT_EQ(failures.units, (std::vector<std::string>{"home", "gameover", "home"}));
}

// The scene is scaled to the share of the window that the banner leaves: 1 - 100 / 2000 = 0.95.
// Once an AdMob banner has that room, heights reported for host banners no longer change it.
TEST_F(AdMediatorTest, AnAdMobBannerSqueezesTheRunningSceneAndKeepsTheRoomFromHostBanners) {
    plugin.availableUnits = {"home"};
    plugin.bannerHeight = 100;  // on a window 2000 pixels high
    ads::AdNetwork& m = build();
    m.initAdPlugin();
    m.loadAdPlugin();
    // All three units are preloaded at the start. "home" is available already, so it is shown at
    // once and not awaited.
    EXPECT_EQ(plugin.calls, (Methods{"init AdMob", "init UnityAds", "init OneSignal",
                                     "preload gameover", "preload home", "preload rewarded",
                                     "show home"}));
    // The host's banners are taken down so that two do not stand at once.
    EXPECT_EQ(hostMethods(), (Methods{"startAppBannerUnLoad", "appLovinBannerUnLoad"}));
    EXPECT_EQ(m.admobBannerShown, 1);
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 0.95f);
    EXPECT_EQ(log.containing("Call Reset Scale Retio 0.950000 = 1").size(), 1u);
    // The squeeze is animated: half way it lies between the two scales, and after 1.05 s it is
    // complete.
    stepSeconds(0.5);
    EXPECT_GT(sceneScaleY(), 0.95f);
    EXPECT_LT(sceneScaleY(), 1.0f);
    stepSeconds(0.55);
    EXPECT_FLOAT_EQ(sceneScaleY(), 0.95f);

    struct Case {
        float height;
        Methods host;
    };
    // By themselves the first two would give 0.85 and 0.925. They have the host's banners taken
    // down again but leave the scale at 0.95. The last two, 0.99 and 1, are too small to matter
    // and cause no call.
    const std::vector<Case> cases = {
        {300, {"startAppBannerUnLoad", "appLovinBannerUnLoad"}},
        {150, {"startAppBannerUnLoad", "appLovinBannerUnLoad"}},
        {20, {}},  // 0.99: nothing at all
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        host.clearCalls();
        log.clear();
        m.resetviewscale(c.height);
        stepSeconds(1.1);
        EXPECT_EQ(hostMethods(), c.host);
        EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 0.95f);
        EXPECT_FLOAT_EQ(sceneScaleY(), 0.95f);
        EXPECT_TRUE(log.containing("Call Reset Scale Retio").empty());
    }
}

// Covers the life of a host banner: AdMob fails, the next network is asked, the banner reports its
// height, the scene shrinks and later grows back.
TEST_F(AdMediatorTest, HostBannersSqueezeAndResetviewscale1PutsTheSceneBack) {
    ads::AdNetwork& m = build();
    ads::setAdMediator(&m);
    m.loadAdPlugin();  // AdMob has no banner yet: it is awaited
    EXPECT_TRUE(m.admobBannerPending);
    plugin.listener()->adViewDidFailToReceiveAdWithError("home", "no fill");
    EXPECT_FALSE(m.admobBannerPending);
    EXPECT_EQ(hostMethods(), (Methods{"facebookBannerLoad"}));
    EXPECT_EQ(plugin.calls.back(), "preload home");  // loaded again after every failure

    bridge::native::resetviewscale(200);
    stepSeconds(1.05);
    // 1 - 200 / 2000 = 0.9.
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 0.9f);
    EXPECT_FLOAT_EQ(sceneScaleY(), 0.9f);
    EXPECT_EQ(log.containing("Call Reset Scale Retio 0.900000 = 2").size(), 1u);

    // The same height again makes no new squeeze.
    log.clear();
    bridge::native::resetviewscale(200);
    // The ratio is still logged, but the " = 2" line belongs to a real squeeze and must be absent.
    EXPECT_EQ(log.containing("Call Reset Scale Retio 0.900000").size(), 1u);
    EXPECT_TRUE(log.containing(" = 2").empty());

    // Heights that cannot be a banner's make no room.
    for (const float h : {-5.0f, 2000.0f, NAN, INFINITY}) bridge::native::resetviewscale(h);
    // -5 would give a scale above 1 and 2000 a scale of 0; NaN and infinity give none that can be
    // used. The last good value stays.
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 0.9f);

    bridge::native::resetviewscale1();
    stepSeconds(1.05);
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 1.0f);
    EXPECT_FLOAT_EQ(sceneScaleY(), 1.0f);
    EXPECT_EQ(adEvents.back(), ad("unsqueeze", ""));
    adEvents.clear();
    // There is no squeeze left to undo, so the second call must not report one.
    bridge::native::resetviewscale1();
    EXPECT_TRUE(adEvents.empty());
}

// The pass waits at AdMob until its banner unit arrives. Arrivals count just while a banner is
// awaited.
TEST_F(AdMediatorTest, AnAwaitedAdMobBannerIsShownWhenItArrives) {
    plugin.bannerHeight = 100;
    ads::AdNetwork& m = build();
    m.loadAdPlugin();
    plugin.listener()->adViewDidReceiveAd("gameover");  // another unit: nothing
    EXPECT_EQ(plugin.calls.back(), "preload home");
    plugin.availableUnits = {"home"};
    plugin.listener()->adViewDidReceiveAd("home");
    EXPECT_EQ(plugin.calls.back(), "show home");
    EXPECT_FALSE(m.admobBannerPending);
    EXPECT_EQ(m.admobBannerShown, 1);
    EXPECT_FLOAT_EQ(store().getFloat("AdScaleRatio"), 0.95f);
    plugin.listener()->adViewDidReceiveAd("home");  // no banner awaited any more
    // Without the pending flag each later arrival would show the banner again.
    EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(), "show home"), 1);
}

// Names are compared with their case, so "admob" is unknown. The pass stops there and does not
// move on to FACEBOOK by itself.
TEST_F(AdMediatorTest, ANameThatIsNoNetworkStopsThePass) {
    storeSequence("bannerAdSequence", {"admob", "FACEBOOK"});
    ads::AdNetwork& m = build();
    m.loadAdPlugin();
    stepSeconds(1);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(), "show home"), 0);
    EXPECT_EQ(adEvents, (std::vector<std::string>{ad("stop", "admob")}));
    // The place in the sequence has already moved past the bad name, so this failure asks the
    // second entry.
    m.failedToLoadBanner();  // a late failure goes on after the stop
    EXPECT_EQ(hostMethods(), (Methods{"facebookBannerLoad"}));
}

// Each case runs one request over its sequence until a network accepts or the list ends. A result
// of 0 means still open, 2 that nothing could show.
TEST_F(AdMediatorTest, RewardedSequenceOutcomes) {
    struct Case {
        const char* name;
        std::vector<std::string> sequence;
        std::set<std::string> units, placements;
        std::set<std::string> hostShows;    // "()Z" methods that answer true
        std::set<std::string> hostMissing;  // methods the host does not have
        Methods host;
        Methods plugin;
        bool inProgress;
        int result;
        float music;  // after the request
    };
    // The volume tells who took the request: 0 when AdMob or Unity plays, the untouched 0.05 when
    // the host accepts, and 0.1 when nobody does. KIDOZ is not asked once FACEBOOK has accepted.
    // An unknown name such as "admob" is skipped here, whereas it stops a banner pass.
    const std::vector<Case> cases = {
        {"AdMob shows", {"ADMOB", "UNITY"}, {"rewarded"}, {}, {}, {}, {}, {"show rewarded"}, true,
         0, 0.0f},
        {"AdMob not loaded, Unity ready", {"ADMOB", "UNITY"}, {}, {"rewardedVideo"}, {}, {}, {},
         {"preload rewarded", "unity rewardedVideo"}, true, 0, 0.0f},
        {"host refuses, next host shows", {"APPLOVIN", "FACEBOOK", "KIDOZ"}, {}, {},
         {"showFacebookRewardAd"}, {}, {"showApplovinRewardAd", "showFacebookRewardAd"}, {}, true,
         0, 0.05f},
        {"a missing host method counts as refused", {"STARTAPP", "KIDOZ"}, {}, {}, {},
         {"showStartAppRewardAd"}, {"showStartAppRewardAd", "showKidozRewardAd"}, {}, false, 2,
         0.1f},
        {"nothing can show", {"UNITY", "admob", "ADMOB"}, {}, {}, {}, {}, {}, {"preload rewarded"},
         false, 2, 0.1f},
        {"an empty sequence", {}, {}, {}, {}, {}, {}, {}, false, 2, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wipeStore();
        storeSequence("rewardAdSequence", c.sequence);
        ads::AdNetwork& m = build();
        // Building may leave calls behind, and the lists below must hold those of the request
        // alone.
        host.clearCalls();
        plugin.calls.clear();
        plugin.availableUnits = c.units;
        plugin.readyPlacements = c.placements;
        for (const std::string& method : c.hostShows) host.setResult(method, true);
        for (const std::string& method : c.hostMissing) host.setMissing(method);
        isMusicOn = true;
        // Neither 0 nor 0.1, so an untouched volume can be told from both values the mediator
        // sets.
        audio().setMusicVolume(0.05f);

        ads::setAdMediator(&m);
        bridge::native::rewardAdFailedCallback();  // asks the next entry, here the first
        EXPECT_EQ(hostMethods(), c.host);
        EXPECT_EQ(plugin.calls, c.plugin);
        EXPECT_EQ(m.rewardInProgress, c.inProgress);
        EXPECT_EQ(m.rewardResult, c.result);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.music);
        // Here &ads names an object while ads:: names the namespace: lookup before :: passes over
        // objects.
        ads::setAdMediator(&ads);
        // The host serves all the cases, so scripted answers would otherwise carry over into the
        // next one.
        for (const std::string& method : c.hostShows) host.setResult(method, false);
        for (const std::string& method : c.hostMissing) host.setMissing(method, false);
    }
}

// Plays one sequence through its possible endings: reward, finish, dismissal without reward, and
// the host's own success. Each ends the video.
TEST_F(AdMediatorTest, RewardAndDismissEventsEndTheVideo) {
    storeSequence("rewardAdSequence", {"ADMOB", "UNITY", "FACEBOOK"});
    plugin.availableUnits = {"rewarded"};
    plugin.readyPlacements = {"rewardedVideo"};
    isMusicOn = true;
    ads::AdNetwork& m = build();
    m.loadAdPlugin();
    ads::AdPluginListener& events = *plugin.listener();

    m.showRewardAdWithSequence();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    events.reward("rewarded", "coins", 1);
    // The reward decides the result, frees the mediator for the next video, brings the music back
    // and loads the next ad.
    EXPECT_EQ(m.rewardResult, 1);
    EXPECT_FALSE(m.rewardInProgress);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.1f);
    EXPECT_EQ(plugin.calls.back(), "preload rewarded");
    // These events come after each rewarded video. Since the reward has ended the request, they
    // must not turn the 1 into a 2.
    events.adViewWillDismissScreen("rewarded");  // after the reward: it stays granted
    events.adViewDidDismissScreen("rewarded");
    EXPECT_EQ(m.rewardResult, 1);

    m.showRewardAdWithSequence();  // the next entry: Unity
    EXPECT_TRUE(m.rewardInProgress);
    events.unityAdsDidFinish("rewardedVideo", 2);
    EXPECT_EQ(m.rewardResult, 1);
    EXPECT_FALSE(m.rewardInProgress);

    // Goes back to the first entry, ADMOB; otherwise FACEBOOK would be next.
    m.rewardIndex = 0;
    m.showRewardAdWithSequence();  // AdMob again, dismissed with no reward
    events.adViewDidDismissScreen("rewarded");
    // The same dismissal as above, but with the video still in progress it means that no reward
    // was earned.
    EXPECT_EQ(m.rewardResult, 2);
    EXPECT_FALSE(m.rewardInProgress);
    EXPECT_EQ(plugin.calls.back(), "preload rewarded");

    // The host's own outcomes.
    m.rewardResult = 0;
    bridge::native::volumeOff();
    ads::setAdMediator(&m);
    bridge::native::rewardAdSuccessCallback();
    EXPECT_EQ(m.rewardResult, 1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.1f);

    // Full-screen closes give the sound back.
    for (const auto& close : std::vector<std::function<void()>>{
             [&] { events.adViewDidDismissScreen("gameover"); },
             [&] { events.unityAdsDidFinish("video", 0); },
             [] { bridge::native::whenCloseFullAd(); }}) {
        // Silenced again before each close, or the 0.1 left by the one before would pass the
        // check.
        bridge::native::volumeOff();
        close();
        EXPECT_FLOAT_EQ(audio().musicVolume(), 0.1f);
    }
    ads::setAdMediator(&ads);
}

}  // namespace
}  // namespace ads_test
