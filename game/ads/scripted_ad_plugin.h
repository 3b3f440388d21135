#pragma once
// An ad plugin for tests: units and placements are available as the test says, every request
// is recorded, and the test delivers the plugin's events itself (through listener()).
#include <set>
#include <string>
#include <vector>

#include "ads/ad_plugin.h"

namespace ads {

class ScriptedAdPlugin final : public AdPlugin {
  public:
    // "init AdMob", "preload home", "show home", "unity rewardedVideo", ...
    std::vector<std::string> calls;
    std::set<std::string> availableUnits;
    std::set<std::string> readyPlacements;
    float bannerHeight = 0;

    void init(AdModule module) override;
    void setListener(AdPluginListener* listener) override { listener_ = listener; }
    [[nodiscard]] AdPluginListener* listener() const override { return listener_; }
    [[nodiscard]] bool isAvailable(const std::string& unit) override {
        return availableUnits.contains(unit);
    }
    void show(const std::string& unit) override { calls.push_back("show " + unit); }
    void preload(const std::string& unit) override { calls.push_back("preload " + unit); }
    [[nodiscard]] float bannerHeightInPixels() override { return bannerHeight; }
    [[nodiscard]] bool isUnityAdsReady(const std::string& placement) override {
        return readyPlacements.contains(placement);
    }
    void showUnityAds(const std::string& placement) override {
        calls.push_back("unity " + placement);
    }

  private:
    AdPluginListener* listener_ = nullptr;
};

}  // namespace ads
