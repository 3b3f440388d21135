#include "ads/desktop_ad_plugin.h"

#include "engine/director.h"
#include "engine/log.h"

namespace ads {

namespace {

const char* moduleName(AdModule module) {
    switch (module) {
        case AdModule::AdMob: return "AdMob";
        case AdModule::UnityAds: return "Unity Ads";
        case AdModule::OneSignal: return "OneSignal";
    }
    return "?";
}

}  // namespace

void DesktopAdPlugin::init(AdModule module) {
    engine::log("Ad plugin: no %s on this machine", moduleName(module));
}

void DesktopAdPlugin::show(const std::string& unit) {
    engine::log("Ad plugin: no unit \"%s\" to show", unit.c_str());
}

void DesktopAdPlugin::showUnityAds(const std::string& placement) {
    engine::log("Ad plugin: no Unity Ads placement \"%s\" to show", placement.c_str());
}

void DesktopAdPlugin::preload(const std::string& unit) {
    auto& entry = *units_.try_emplace(unit).first;
    if (entry.second.due) return;  // one failure answers every request made before it
    entry.second.due = true;
    reportWhenDue(entry);
}

void DesktopAdPlugin::reportWhenDue(std::pair<const std::string, Unit>& entry) {
    // Asked again every frame until due: two pointers, so the call allocates nothing.
    engine::director().post([this, &entry] {
        const std::string& unit = entry.first;
        Unit& u = entry.second;
        if (!u.due) return;
        const double now = engine::director().time();
        // A clock that went back is a new director (tests): no failure of it is recent.
        if (now < u.lastFailure) u.lastFailure = -kRetrySeconds;
        if (now < u.lastFailure + kRetrySeconds) {
            reportWhenDue(entry);
            return;
        }
        u.due = false;
        u.lastFailure = now;
        if (listener_ != nullptr) listener_->adViewDidFailToReceiveAdWithError(unit, "no ad unit");
    });
}

}  // namespace ads
