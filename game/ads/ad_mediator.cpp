#include "ads/ad_mediator.h"

#include "bridge/CommanBridge.h"
#include "engine/log.h"

namespace ads {

namespace {

// Stands in until the mediator is built: no network is asked, nothing is shown. The host's
// full-screen and reward callbacks still give the sound back, since the host silenced it.
class QuietAdMediator final : public AdMediator {
  public:
    void setPackageName() override { engine::log("Ads: mediator ready (no ad networks yet)"); }
    void initAdPlugin() override { engine::log("Ads: initAdPlugin (no ad plugin yet)"); }
    void loadAdPlugin() override { engine::log("Ads: loadAdPlugin (no banner yet)"); }
    void showFullAd() override { engine::log("Ads: showFullAd (nothing shown)"); }
    void failedToLoadBanner() override { engine::log("Ads: failedToLoadBanner ignored"); }
    void resetviewscale(float bannerHeightPixels) override {
        engine::log("Ads: resetviewscale %f ignored", static_cast<double>(bannerHeightPixels));
    }
    void resetviewscale1() override { engine::log("Ads: resetviewscale1 ignored"); }
    void whenCloseFullAd() override { CommanBridge::getInstance().volumeOn(); }
    void rewardAdSuccessCallback() override { CommanBridge::getInstance().volumeOn(); }
    void rewardAdFailedCallback() override { engine::log("Ads: rewardAdFailedCallback ignored"); }
};

AdMediator* installed = nullptr;

}  // namespace

AdMediator& AdMediator::getInstance() {
    static QuietAdMediator quiet;
    return installed != nullptr ? *installed : quiet;
}

AdMediator* setAdMediator(AdMediator* mediator) {
    AdMediator* const previous = installed;
    installed = mediator;
    return previous;
}

}  // namespace ads
