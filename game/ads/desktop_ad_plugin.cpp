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
    Unit& u = units_[unit];
    if (u.due) return;  // one failure answers every request made before it
    u.due = true;
    reportWhenDue(unit);
}

void DesktopAdPlugin::reportWhenDue(const std::string& unit) {
    engine::director().post([this, unit] {
        Unit& u = units_[unit];
        if (!u.due) return;
        const double now = engine::director().time();
        // A clock that went back is a new director (tests): no failure of it is recent.
        if (now < u.lastFailure) u.lastFailure = -kRetrySeconds;
        if (now < u.lastFailure + kRetrySeconds) {
            reportWhenDue(unit);
            return;
        }
        u.due = false;
        u.lastFailure = now;
        if (listener_ != nullptr) listener_->adViewDidFailToReceiveAdWithError(unit, "no ad unit");
    });
}

}  // namespace ads
