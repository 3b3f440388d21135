#pragma once
// What the host bridge and the host's native calls ask of the ad mediator. The mediator itself
// (remote network order, banner rotation, the squeeze of the running scene) is a later piece of
// work; until it lands getInstance() gives a stand-in that logs each request and shows nothing.
// Everything here runs on the main thread.
namespace ads {

class AdMediator {
  public:
    virtual ~AdMediator() = default;

    // The one instance, created on first use (so a native call that comes before the game's
    // first request finds it too).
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

// Installs mediator (not owned; it must outlive its use) in place of the one getInstance()
// creates, or with null goes back to that one. Returns the mediator installed before (null for
// the default). Tests use it to watch the requests.
AdMediator* setAdMediator(AdMediator* mediator);

}  // namespace ads
