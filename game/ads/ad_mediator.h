#pragma once
// What the host bridge and the host's native calls ask of the ad mediator (AdNetwork.h).
// Everything here runs on the main thread.
namespace ads {

class AdMediator {
  public:
    virtual ~AdMediator() = default;

    // The installed mediator, else AdNetwork::getInstance() (created on first use, so a native
    // call that comes before the game's first request finds it too).
    static AdMediator& getInstance();

    // --- requests of the game, through CommanBridge
    virtual void setPackageName() = 0;  // only makes sure the mediator exists
    virtual void initAdPlugin() = 0;
    virtual void loadAdPlugin() = 0;
    virtual void showFullAd() = 0;

    // --- the host's native calls
    virtual void failedToLoadBanner() = 0;
    virtual void resetviewscale(float bannerHeightPixels) = 0;
    virtual void resetviewscale1() = 0;
    virtual void whenCloseFullAd() = 0;
    virtual void rewardAdSuccessCallback() = 0;
    virtual void rewardAdFailedCallback() = 0;
};

// Installs mediator (not owned; it must outlive its use) in place of AdNetwork::getInstance(),
// or with null goes back to it. Returns the mediator installed before (null for the default).
AdMediator* setAdMediator(AdMediator* mediator);

}  // namespace ads
