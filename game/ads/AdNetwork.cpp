/*
 * Decides which network is asked next for a banner or a rewarded ad, and shrinks the running scene
 * to fit the banner. The constructor loads the network lists from the settings, then asks the
 * server for newer ones, which replace them in memory and in the settings. Each pass walks its
 * list with an index that moves on before a network is asked, so a failure event just calls the
 * same method again. Flags such as admobBannerPending and rewardInProgress tie a later plugin
 * event to the request it answers.
 */
#include "ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "ads/ad_config.h"
#include "ads/ad_server.h"
#include "bridge/CommanBridge.h"
#include "bridge/host_calls.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/trace.h"
#include "shell/globals.h"

namespace ads {

namespace {

constexpr long kRequestTimeoutSeconds = 15;
constexpr float kSqueezeSeconds = 1.0f;
// Tags the squeeze on the scene, so a newer one replaces one still running.
constexpr int kSqueezeActionTag = 0x5ad;

constexpr const char* kBannerUnit = "home";
constexpr const char* kFullScreenUnit = "gameover";
constexpr const char* kRewardedUnit = "rewarded";
// unityAdsDidFinish tells the two placements apart by these names: this one just brings the sound
// back, the rewarded one also grants the reward.
constexpr const char* kUnityVideo = "video";
constexpr const char* kUnityRewardedVideo = "rewardedVideo";

constexpr const char* kAdShowCounterKey = "AD_SHOW_COUNTER";
constexpr const char* kAdScaleRatioKey = "AdScaleRatio";

// How the host is asked for one network: the call that loads its banner and the call that shows
// its rewarded ad.
struct HostNetwork {
    std::string_view name, bannerLoad, rewardShow;
};
constexpr HostNetwork kHostNetworks[] = {
    {"APPLOVIN", "appLovinBannerLoad", "showApplovinRewardAd"},
    {"STARTAPP", "startAppBannerLoad", "showStartAppRewardAd"},
    {"KIDOZ", "KidozBannerLoad", "showKidozRewardAd"},
    {"FACEBOOK", "facebookBannerLoad", "showFacebookRewardAd"},
};

// Matches the name exactly, case included. ADMOB and UNITY are not in the table, so callers test
// for those they handle before they come here. The result points into a constant table and stays
// valid.
const HostNetwork* hostNetwork(const std::string& name) {
    for (const HostNetwork& n : kHostNetworks)
        if (n.name == name) return &n;
    return nullptr;
}

// A list is kept in the settings as a counter and one string per position: three banner networks
// give a counter of 3 and the keys bannerAdSequence_1 to bannerAdSequence_3.
struct SequenceKeys {
    const char* entry;  // "%d" is the 1-based position
    const char* counter;
};
constexpr SequenceKeys kBannerKeys{"bannerAdSequence_%d", "bannerAdSequence_counter"};
constexpr SequenceKeys kIntertialKeys{"intertialAdSequence_%d", "intertialAdSequence_counter"};
constexpr SequenceKeys kRewardKeys{"rewardAdSequence_%d", "rewardAdSequence_counter"};

std::string entryKey(const SequenceKeys& keys, std::size_t position) {
    char key[64];
    std::snprintf(key, sizeof key, keys.entry, static_cast<int>(position));
    return key;
}

// The counter alone says how many entries count. When a list shrinks from 5 to 3, the old strings
// at positions 4 and 5 stay in the settings but are no longer read.
void storeCounter(const SequenceKeys& keys, const std::vector<std::string>& list) {
    CommanBridge::SetIntUserDefault(keys.counter, static_cast<int>(list.size()));
}

void storeEntries(const SequenceKeys& keys, const std::vector<std::string>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        CommanBridge::SetStringUserDefault(entryKey(keys, i + 1), list[i]);
}

// The stored sequence, or the defaults (then stored) when its counter is missing or <= 0.
std::vector<std::string> storedOrDefault(const SequenceKeys& keys,
                                         std::vector<std::string> defaults) {
    const int counter = CommanBridge::GetIntUserDefault(keys.counter);
    // An empty list is stored with counter 0, so it comes back here at the next start and the
    // defaults are taken again. For the reward list the defaults are themselves empty.
    if (counter <= 0) {
        storeCounter(keys, defaults);
        storeEntries(keys, defaults);
        return defaults;
    }
    std::size_t count = static_cast<std::size_t>(counter);
    // A damaged or huge counter would otherwise cost that many setting reads and grow the list
    // without bound.
    if (count > kMaxSequenceLength) {
        engine::log("Ads: %s is %d; only the first %zu entries are read", keys.counter, counter,
                    kMaxSequenceLength);
        count = kMaxSequenceLength;
    }
    std::vector<std::string> list;
    for (std::size_t i = 1; i <= count; ++i)
        list.push_back(CommanBridge::GetStringUserDefault(entryKey(keys, i)));
    return list;
}

void traceAd(std::string_view action, std::string_view network) {
    engine::trace::emit("ad", engine::TraceFields().add("action", action).add("network", network));
}

// 1 - h / window height; nothing for a height that cannot be a banner's.
std::optional<float> ratioForBanner(float heightPixels) {
    // Written as !(window > 0) so that a NaN window height is refused too. A banner of height 0
    // passes and gives 1, the full scene; one as high as the window is refused, since it would
    // squeeze the scene to nothing.
    const float window = CurscreenSize.height;
    if (!(window > 0) || !std::isfinite(heightPixels) || heightPixels < 0 ||
        heightPixels >= window) {
        engine::log("Ads: a banner %f pixels high does not fit a window %f pixels high; no "
                    "room is made",
                    static_cast<double>(heightPixels), static_cast<double>(window));
        return std::nullopt;
    }
    // A banner 96 pixels high in a window of 1920 gives 1 - 0.05 = 0.95, so the scene keeps 95% of
    // its height.
    return 1.0f - heightPixels / window;
}

// Animates the height to scaleY and the width to 1. The tagged action is stopped first, or two
// squeezes would pull the scene to different heights at once. Without a running scene nothing
// moves, though the callers have already stored the ratio.
void scaleRunningScene(float scaleY) {
    engine::Scene* const scene = engine::director().runningScene();
    if (scene == nullptr) return;
    scene->stopActionByTag(kSqueezeActionTag);
    engine::ActionPtr squeeze = engine::act::scaleTo(kSqueezeSeconds, 1.0f, scaleY);
    squeeze->setTag(kSqueezeActionTag);
    scene->runAction(std::move(squeeze));
}

}  // namespace

std::string configRequestBody() {
    return std::string("platform=Android&package_name=") + LL_PACKAGE_ID;
}

// The first call builds the mediator, so that call also reads the settings and sends the
// configuration request.
AdNetwork& AdNetwork::getInstance() {
    static AdNetwork* const instance = new AdNetwork;
    return *instance;
}

// The request goes out last, so its answer finds complete lists to replace. A stored counter of 0
// or less counts as missing and is overwritten with the default of 35.
AdNetwork::AdNetwork() {
    bannerIndex = 0;
    const int stored = CommanBridge::GetIntUserDefault(kAdShowCounterKey);
    if (stored <= 0) {
        AD_SHOW_COUNTER = kDefaultAdShowCounter;
        CommanBridge::SetIntUserDefault(kAdShowCounterKey, AD_SHOW_COUNTER);
    } else {
        AD_SHOW_COUNTER = stored;
    }
    bannerAdSequence = storedOrDefault(kBannerKeys, {"ADMOB", "FACEBOOK", "APPLOVIN", "STARTAPP"});
    intertialAdSequence =
        storedOrDefault(kIntertialKeys, {"ADMOB", "FACEBOOK", "UNITY", "APPLOVIN", "STARTAPP"});
    rewardAdSequence = storedOrDefault(kRewardKeys, {});
    sendConfigurationRequest();
}

AdNetwork::~AdNetwork() {
    *alive_ = false;
    // The plugin may already report to another mediator, whose registration must survive this
    // one's end.
    AdPlugin& plugin = currentAdPlugin();
    if (plugin.listener() == this) plugin.setListener(nullptr);
}

// --- configuration

void AdNetwork::sendConfigurationRequest() {
    // The callback holds a raw this, which is valid only while the mediator lives. It therefore
    // checks the weak pointer and the flag before it touches any member.
    std::string base = serverBaseUrl();
    const std::weak_ptr<bool> alive = alive_;
    auto answered = [this, alive](const engine::HttpResponse& response) {
        if (const auto a = alive.lock(); a && *a) onConfigurationAnswer(response);
    };
    if (base.empty()) {
        engine::log("Ads: no ad-configuration server for this run; the stored sequences stay");
        // Even without a server an empty answer goes through the director, so the callback is
        // reached the same way as after a real request.
        engine::director().post([answered] { answered(engine::HttpResponse{}); });
        return;
    }
    while (base.ends_with('/')) base.pop_back();
    engine::HttpRequest request;
    request.method = "POST";
    // Trailing slashes have been stripped from base and kConfigPath starts with its own, so the
    // two join with exactly one.
    request.url = base + kConfigPath;
    request.body = configRequestBody();
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.urlIsPrivate = true;
    engine::director().http().send(std::move(request), std::move(answered));
}

// A failed request or an unreadable answer leaves the lists and the counter as they were. An empty
// body with status 200 also changes nothing but is logged as a success.
void AdNetwork::onConfigurationAnswer(const engine::HttpResponse& response) {
    if (response.status != 200) {
        engine::log("Ads: the configuration request failed (status %ld)", response.status);
        engine::log("Failed");
        logSequences(false);
        return;
    }
    // The text ends at the first zero byte. With none, find gives npos and the minimum picks the
    // whole size; with 10 bytes and a zero at index 6, the first 6 are read.
    const std::string_view body(response.body.data(),
                                std::min(response.body.size(), response.body.find('\0')));
    if (!body.empty()) {
        std::string why;
        const std::optional<AdConfigAnswer> answer = readAdConfig(body, &why);
        if (!answer) {
            engine::log("Ads: the configuration answer is ignored: %s", why.c_str());
            engine::log("Failed");
            logSequences(false);
            return;
        }
        // An answer without a text adTimer arrives here as -1 and is stored like any other number;
        // the next start finds it not positive and goes back to 35. Text that is no whole number
        // arrives as nothing and keeps the current value.
        if (answer->adTimer) {
            AD_SHOW_COUNTER = *answer->adTimer;
            CommanBridge::SetIntUserDefault(kAdShowCounterKey, AD_SHOW_COUNTER);
        } else {
            engine::log("Ads: \"adTimer\" holds no whole number; AdCounter stays %d",
                        AD_SHOW_COUNTER);
        }
        for (const std::string& name : answer->cut)
            engine::log("Ads: %s has more than %zu entries; the rest are left out", name.c_str(),
                        kMaxSequenceLength);
        // A list missing from the answer keeps its present value, while an empty list in the
        // answer does replace it. All three are then written back, changed or not, so the counters
        // and entries in the settings match memory.
        if (answer->intertialAdSequence) intertialAdSequence = *answer->intertialAdSequence;
        storeCounter(kIntertialKeys, intertialAdSequence);
        if (answer->bannerAdSequence) bannerAdSequence = *answer->bannerAdSequence;
        storeCounter(kBannerKeys, bannerAdSequence);
        if (answer->rewardAdSequence) rewardAdSequence = *answer->rewardAdSequence;
        storeCounter(kRewardKeys, rewardAdSequence);
        storeEntries(kBannerKeys, bannerAdSequence);
        storeEntries(kIntertialKeys, intertialAdSequence);
        storeEntries(kRewardKeys, rewardAdSequence);
    }
    engine::log("Succeeded");
    logSequences(true);
}

// Positions are logged from 0, whereas the setting keys count from 1.
void AdNetwork::logSequences(bool withReward) const {
    for (std::size_t i = 0; i < bannerAdSequence.size(); ++i)
        engine::log("Banner Ad Sequence %d : %s", static_cast<int>(i), bannerAdSequence[i].c_str());
    for (std::size_t i = 0; i < intertialAdSequence.size(); ++i)
        engine::log("Intertial Ad Sequence %d : %s", static_cast<int>(i),
                    intertialAdSequence[i].c_str());
    if (withReward) {
        for (std::size_t i = 0; i < rewardAdSequence.size(); ++i)
            engine::log("Reward Ad Sequence %d : %s", static_cast<int>(i),
                        rewardAdSequence[i].c_str());
    }
    engine::log("AdCounter : %d", AD_SHOW_COUNTER);
}

// --- the plugin

void AdNetwork::initAdPlugin() {
    AdPlugin& plugin = currentAdPlugin();
    plugin.init(AdModule::AdMob);
    plugin.init(AdModule::UnityAds);
    plugin.init(AdModule::OneSignal);
}

void AdNetwork::loadAdPlugin() {
    AdPlugin& plugin = currentAdPlugin();
    // The listener is set before anything is loaded, so that no load or failure event is missed.
    plugin.setListener(this);
    plugin.preload(kFullScreenUnit);
    plugin.preload(kBannerUnit);
    plugin.preload(kRewardedUnit);
    showBannerAds();
}

// --- banners

void AdNetwork::showBannerAds() {
    // Clearing this lets a host banner of the new pass set the scale; while it is 1 and the AdMob
    // banner is available, setViewScaleRatio turns host banners away.
    admobBannerShown = 0;
    bannerIndex = 0;
    showBannerAdWithSequence();
}

// Tries one entry per call; failedToLoadBanner and a failed AdMob load call it again for the next.
// A name that is no banner network ends the pass, unlike in the rewarded sequence, where it is
// skipped.
void AdNetwork::showBannerAdWithSequence() {
    if (bannerIndex >= bannerAdSequence.size()) {
        engine::log("Ads: every banner network has been tried; no banner");
        traceAd("end", "");
        return;
    }
    const std::string name = bannerAdSequence[bannerIndex];
    // Moved on before the network is asked, so a failure reported from inside the call already
    // goes to the next entry.
    ++bannerIndex;
    if (name == "ADMOB") {
        traceAd("banner", name);
        showAdmobBanner();
    } else if (const HostNetwork* host = hostNetwork(name)) {
        traceAd("banner", name);
        bridge::callHostVoid(std::string(host->bannerLoad));
    } else {
        engine::log("Ads: \"%s\" is no banner network; the banner pass stops", name.c_str());
        traceAd("stop", name);
    }
}

std::string AdNetwork::currentBannerNetwork() const {
    // bannerIndex is one past the entry last asked, and 0 before any. The upper bound matters when
    // a server answer shortens the list during a pass: with index 4 and 2 entries left, the result
    // is empty.
    return bannerIndex > 0 && bannerIndex <= bannerAdSequence.size()
               ? bannerAdSequence[bannerIndex - 1]
               : std::string();
}

void AdNetwork::showAdmobBanner() {
    AdPlugin& plugin = currentAdPlugin();
    if (plugin.isAvailable(kBannerUnit)) {
        admobBannerOnScreen();
        return;
    }
    // Marks the coming load as one to show at once. It is set before preload so that an event
    // raised during that call already sees it.
    admobBannerPending = true;
    plugin.preload(kBannerUnit);
}

void AdNetwork::admobBannerOnScreen() {
    AdPlugin& plugin = currentAdPlugin();
    plugin.show(kBannerUnit);
    const float height = plugin.bannerHeightInPixels();
    // A host banner from an earlier entry may still be up and would share the screen with this
    // one.
    bridge::callHostVoid("startAppBannerUnLoad");
    bridge::callHostVoid("appLovinBannerUnLoad");
    traceAd("shown", "ADMOB");
    if (const std::optional<float> ratio = ratioForBanner(height)) setViewScaleRatio(*ratio, 1);
    admobBannerShown = 1;
}

void AdNetwork::setViewScaleRatio(float ratio, int source) {
    // With the AdMob banner up, a host ratio such as 0.9 means a second banner has appeared, so
    // the host's are unloaded and the scale stays. A ratio of 0.99 or more takes next to no room
    // and is ignored.
    if (currentAdPlugin().isAvailable(kBannerUnit) && admobBannerShown == 1 && source == 2) {
        // The AdMob banner keeps the room; the host's banners make way for it.
        if (ratio >= 0.99f) return;
        bridge::callHostVoid("startAppBannerUnLoad");
        bridge::callHostVoid("appLovinBannerUnLoad");
        return;
    }
    const float stored = CommanBridge::GetFloatUserDefault(kAdScaleRatioKey);
    engine::log("Call Reset Scale Retio %f", static_cast<double>(stored));
    // An unchanged ratio must not restart the animation. The comparison is exact, which works
    // because the same height and window give the same float.
    if (stored == ratio) return;
    CommanBridge::SetFloatUserDefault(kAdScaleRatioKey, ratio);
    engine::log("Call Reset Scale Retio %f = %d", static_cast<double>(ratio), source);
    traceAd("squeeze", source == 1 ? "ADMOB" : currentBannerNetwork());
    scaleRunningScene(ratio);
}

void AdNetwork::failedToLoadBanner() {
    // Traced before the next call, which moves bannerIndex and with it the name reported here.
    traceAd("failed", currentBannerNetwork());
    showBannerAdWithSequence();
}

void AdNetwork::resetviewscale(float bannerHeightPixels) {
    traceAd("shown", currentBannerNetwork());
    if (const std::optional<float> ratio = ratioForBanner(bannerHeightPixels))
        setViewScaleRatio(*ratio, 2);
}

void AdNetwork::resetviewscale1() {
    // A stored ratio of exactly 1 means the scene already has its full height, so repeated calls
    // do nothing.
    if (CommanBridge::GetFloatUserDefault(kAdScaleRatioKey) == 1.0f) return;
    CommanBridge::SetFloatUserDefault(kAdScaleRatioKey, 1.0f);
    traceAd("unsqueeze", "");
    scaleRunningScene(1.0f);
}

// --- full-screen and rewarded

void AdNetwork::whenCloseFullAd() {
    CommanBridge::getInstance().volumeOn();
}

// Shared end of every granted reward. Clearing rewardInProgress makes a later dismiss event return
// early, so it cannot turn result 1 into 2, the value for no reward.
void AdNetwork::rewardAdSuccess() {
    CommanBridge::getInstance().volumeOn();
    rewardInProgress = false;
    rewardResult = 1;
}

void AdNetwork::rewardAdSuccessCallback() {
    traceAd("rewarded", "");
    rewardAdSuccess();
}

void AdNetwork::rewardAdFailedCallback() {
    showRewardAdWithSequence();
}

// Starts at rewardIndex, so a call from rewardAdFailedCallback goes on behind the network that
// failed. With ADMOB, KIDOZ and no AdMob ad loaded, KIDOZ is asked and the index becomes 2; if it
// then fails, the list is at its end and the result is 2.
void AdNetwork::showRewardAdWithSequence() {
    AdPlugin& plugin = currentAdPlugin();
    CommanBridge& bridge = CommanBridge::getInstance();
    // Each entry that cannot show moves on to the next one; the list is at most 32 long.
    while (rewardIndex < rewardAdSequence.size()) {
        rewardInProgress = false;
        const std::string name = rewardAdSequence[rewardIndex];
        ++rewardIndex;
        traceAd("reward", name);
        if (name == "ADMOB") {
            if (plugin.isAvailable(kRewardedUnit)) {
                bridge.volumeOff();
                // Set before the show, so that events raised during it find a show in progress.
                rewardInProgress = true;
                plugin.show(kRewardedUnit);
                return;
            }
            // Too late for this pass, but the ad may be ready when a later one asks.
            plugin.preload(kRewardedUnit);
        } else if (name == "UNITY") {
            if (plugin.isUnityAdsReady(kUnityRewardedVideo)) {
                bridge.volumeOff();
                rewardInProgress = true;
                plugin.showUnityAds(kUnityRewardedVideo);
                return;
            }
        } else if (const HostNetwork* host = hostNetwork(name)) {
            // No answer from the host counts as a refusal, and the loop moves on.
            if (bridge::callHostBool(std::string(host->rewardShow)).value_or(false)) {
                rewardInProgress = true;
                return;
            }
        } else {
            engine::log("Ads: \"%s\" is no rewarded network; the next one is asked", name.c_str());
        }
    }
    traceAd("notrewarded", "");
    // An earlier network may have muted the sound before it failed.
    bridge.volumeOn();
    rewardResult = 2;
}

// --- the plugin's events

void AdNetwork::adViewDidReceiveAd(const std::string& unit) {
    // Loads that no banner pass is waiting for, such as the early preload, stay hidden until
    // showAdmobBanner finds them available.
    if (unit != kBannerUnit || !admobBannerPending) return;
    admobBannerOnScreen();
    admobBannerPending = false;
}

void AdNetwork::adViewDidFailToReceiveAdWithError(const std::string& unit,
                                                  const std::string& error) {
    if (std::string& last = loggedUnitFailures[unit]; last != error) {
        last = error;
        engine::log("Ads: AdMob unit \"%s\" did not load: %s", unit.c_str(), error.c_str());
    }
    if (unit == kBannerUnit && admobBannerPending) {
        // Cleared before the pass goes on: if the next entry were ADMOB again, it would set the
        // flag anew, and clearing it afterwards would lose that request.
        admobBannerPending = false;
        traceAd("failed", "ADMOB");
        showBannerAdWithSequence();
    }
    // Asked for again after every failure, whether logged or not, so a later show can find the
    // unit loaded.
    currentAdPlugin().preload(unit);
}

void AdNetwork::adViewWillDismissScreen(const std::string& unit) {
    screenDismissed(unit);
}

void AdNetwork::adViewDidDismissScreen(const std::string& unit) {
    screenDismissed(unit);
}

void AdNetwork::screenDismissed(const std::string& unit) {
    if (unit == kRewardedUnit) {
        // A granted reward has already ended the show; both dismiss events may come.
        if (!rewardInProgress) return;
        // Closed without a reward. Clearing the flag makes the second dismiss event of the same
        // show return above.
        rewardInProgress = false;
        rewardResult = 2;
        traceAd("notrewarded", "ADMOB");
        currentAdPlugin().preload(kRewardedUnit);
    } else if (unit == kFullScreenUnit) {
        whenCloseFullAd();
    }
}

void AdNetwork::reward(const std::string& unit, const std::string& /*currency*/,
                       double /*amount*/) {
    if (unit != kRewardedUnit) return;
    traceAd("rewarded", "ADMOB");
    rewardResult = 1;
    rewardAdSuccess();
    // The dismiss event that follows returns early and loads nothing, so the next rewarded ad is
    // requested here.
    currentAdPlugin().preload(kRewardedUnit);
}

void AdNetwork::unityAdsDidFinish(const std::string& placement, int /*finishState*/) {
    if (placement == kUnityRewardedVideo) {
        traceAd("rewarded", "UNITY");
        rewardAdSuccess();
    } else if (placement == kUnityVideo) {
        whenCloseFullAd();
    }
}

}  // namespace ads
