#pragma once
// The ad plugin as the mediator sees it: AdMob units and Unity Ads placements by name, and the
// events it reports to one listener on the main thread. Implementations: the desktop plugin
// (no units at all, also what an Android build has until a real plugin is linked) and the
// scripted fake of tests.
#include <string>

namespace ads {

enum class AdModule { AdMob, UnityAds, OneSignal };

// The events the mediator answers; the plugin's others (will present, will leave the app,
// Unity click, ready, state change, error, start) are not passed on.
class AdPluginListener {
  public:
    virtual ~AdPluginListener() = default;
    virtual void adViewDidReceiveAd(const std::string& unit) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& unit,
                                                   const std::string& error) = 0;
    virtual void adViewWillDismissScreen(const std::string& unit) = 0;
    virtual void adViewDidDismissScreen(const std::string& unit) = 0;
    virtual void reward(const std::string& unit, const std::string& currency, double amount) = 0;
    virtual void unityAdsDidFinish(const std::string& placement, int finishState) = 0;
};

class AdPlugin {
  public:
    virtual ~AdPlugin() = default;
    virtual void init(AdModule module) = 0;
    // The AdMob and Unity Ads modules report to listener (null: to nobody).
    virtual void setListener(AdPluginListener* listener) = 0;
    [[nodiscard]] virtual AdPluginListener* listener() const = 0;

    // --- AdMob
    [[nodiscard]] virtual bool isAvailable(const std::string& unit) = 0;
    virtual void show(const std::string& unit) = 0;
    // Reports adViewDidReceiveAd or adViewDidFailToReceiveAdWithError for unit later.
    virtual void preload(const std::string& unit) = 0;
    // Of the banner on screen, in window pixels.
    [[nodiscard]] virtual float bannerHeightInPixels() = 0;

    // --- Unity Ads
    [[nodiscard]] virtual bool isUnityAdsReady(const std::string& placement) = 0;
    virtual void showUnityAds(const std::string& placement) = 0;
};

// The process-wide plugin; the desktop plugin until another is installed.
[[nodiscard]] AdPlugin& currentAdPlugin();
// Installs plugin (not owned; it must outlive its use) or, with null, the desktop plugin.
// Returns the plugin installed before (null for the desktop one).
AdPlugin* setAdPlugin(AdPlugin* plugin);

}  // namespace ads
