#pragma once
// The ad mediator: per-format sequences of network names, fetched from the ad-configuration
// server and kept in the stored settings; banner passes across AdMob (the ad plugin) and the
// host's networks; the vertical squeeze of the running scene that makes room for a banner; the
// rewarded sequence; the host's and the plugin's ad events. Main thread only.
//
// The process's mediator is getInstance(), never freed. Tests build their own and install it
// with setAdMediator; an answer that comes after its mediator is gone is dropped.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_mediator.h"
#include "ads/ad_plugin.h"

namespace engine {
struct HttpResponse;
}

namespace ads {

inline constexpr const char* kConfigPath = "/advertisement/ads/list";
// "platform=Android&package_name=" and the app's package id (LL_PACKAGE_ID).
[[nodiscard]] std::string configRequestBody();
inline constexpr int kDefaultAdShowCounter = 35;

class AdNetwork final : public AdMediator, public AdPluginListener {
  public:
    static AdNetwork& getInstance();

    // The build step: stored or default sequences, then the configuration request.
    AdNetwork();
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // --- requests of the game
    void setPackageName() override {}
    void initAdPlugin() override;
    void loadAdPlugin() override;
    void showFullAd() override {}
    void showBannerAds();
    void showBannerAdWithSequence();
    // source 1: the AdMob banner; 2: a host network's banner.
    void setViewScaleRatio(float ratio, int source);
    void showRewardAdWithSequence();

    // --- the host's native calls
    void failedToLoadBanner() override;
    void resetviewscale(float bannerHeightPixels) override;
    void resetviewscale1() override;
    void whenCloseFullAd() override;
    void rewardAdSuccessCallback() override;
    void rewardAdFailedCallback() override;

    // --- the plugin's events
    void adViewDidReceiveAd(const std::string& unit) override;
    void adViewDidFailToReceiveAdWithError(const std::string& unit,
                                           const std::string& error) override;
    void adViewWillDismissScreen(const std::string& unit) override;
    void adViewDidDismissScreen(const std::string& unit) override;
    void reward(const std::string& unit, const std::string& currency, double amount) override;
    void unityAdsDidFinish(const std::string& placement, int finishState) override;

    std::vector<std::string> bannerAdSequence;
    std::vector<std::string> intertialAdSequence;
    std::vector<std::string> rewardAdSequence;
    int AD_SHOW_COUNTER = 0;

    unsigned bannerIndex = 0;
    unsigned rewardIndex = 0;
    int admobBannerShown = 0;
    bool admobBannerPending = false;
    // The last failure logged for each plugin unit: a unit that keeps failing for one reason
    // (no units at all on a desktop) is logged once, not at every retry.
    std::map<std::string, std::string> loggedUnitFailures;
    bool rewardInProgress = false;
    int rewardResult = 0;

  private:
    void sendConfigurationRequest();
    void onConfigurationAnswer(const engine::HttpResponse& response);
    void logSequences(bool withReward) const;
    void showAdmobBanner();
    void admobBannerOnScreen();
    void rewardAdSuccess();
    void screenDismissed(const std::string& unit);
    [[nodiscard]] std::string currentBannerNetwork() const;

    // Cleared when the mediator goes, so an answer still on its way finds nothing to touch.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads
