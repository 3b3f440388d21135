#pragma once
// The ad plugin of a machine without ad SDKs: no unit is ever available, every preload fails.
// A failure comes in the next frame; a unit asked again after a failure fails again only
// kRetrySeconds later, as a real SDK spaces its retries, so the mediator's reload after each
// failure does not turn into one failure a frame.
#include <map>
#include <string>

#include "ads/ad_plugin.h"

namespace ads {

class DesktopAdPlugin final : public AdPlugin {
  public:
    static constexpr double kRetrySeconds = 30;

    void init(AdModule module) override;
    void setListener(AdPluginListener* listener) override { listener_ = listener; }
    [[nodiscard]] AdPluginListener* listener() const override { return listener_; }
    [[nodiscard]] bool isAvailable(const std::string&) override { return false; }
    void show(const std::string& unit) override;
    void preload(const std::string& unit) override;
    [[nodiscard]] float bannerHeightInPixels() override { return 0; }
    [[nodiscard]] bool isUnityAdsReady(const std::string&) override { return false; }
    void showUnityAds(const std::string& placement) override;

  private:
    struct Unit {
        bool due = false;  // a failure is on its way
        double lastFailure = -kRetrySeconds;
    };
    void reportWhenDue(std::pair<const std::string, Unit>& entry);

    AdPluginListener* listener_ = nullptr;
    std::map<std::string, Unit> units_;  // never erased: posted calls hold their entries
};

}  // namespace ads
