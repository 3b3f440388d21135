/*
 * Forwards each host event to the object that owns the matter: volume to CommanBridge, ad events
 * to AdMediator, both looked up at call time. The end of a share has no owner object and only
 * clears a global flag. The two text getters return values fixed when the program was built, and
 * nothing here keeps state of its own.
 */
#include "bridge/native_methods.h"

#include "ads/ad_mediator.h"
#include "bridge/CommanBridge.h"
#include "engine/log.h"
#include "shell/globals.h"

#ifndef LL_APPLOVIN_SDK_KEY
// The guard lets the build define the macro first; this fallback keeps the code compiling when it
// does not.
#define LL_APPLOVIN_SDK_KEY ""
#endif
#ifndef LL_STARTAPP_APP_ID
#define LL_STARTAPP_APP_ID ""
#endif

namespace bridge::native {

namespace {

// An empty setting is logged by its name and still returned, so callers get an empty text rather
// than an error. The value must not be null, since a std::string is built from it.
std::string buildSetting(const char* value, const char* name) {
    const std::string text = value;
    if (text.empty()) engine::log("Native: %s is not set in this build", name);
    return text;
}

}  // namespace

void volumeOff() {
    CommanBridge::getInstance().volumeOff();
}

void volumeOn() {
    CommanBridge::getInstance().volumeOn();
}

void saveShareCallback() {
    isShareRunning = false;
}

void failedToLoadBanner() {
    ads::AdMediator::getInstance().failedToLoadBanner();
}

void resetviewscale(float bannerHeightPixels) {
    ads::AdMediator::getInstance().resetviewscale(bannerHeightPixels);
}

void resetviewscale1() {
    ads::AdMediator::getInstance().resetviewscale1();
}

void whenCloseFullAd() {
    ads::AdMediator::getInstance().whenCloseFullAd();
}

void rewardAdSuccessCallback() {
    ads::AdMediator::getInstance().rewardAdSuccessCallback();
}

void rewardAdFailedCallback() {
    ads::AdMediator::getInstance().rewardAdFailedCallback();
}

std::string initScaleVal() {
    return buildSetting(LL_APPLOVIN_SDK_KEY, "LL_APPLOVIN_SDK_KEY");
}

std::string initStartApp() {
    return buildSetting(LL_STARTAPP_APP_ID, "LL_STARTAPP_APP_ID");
}

}  // namespace bridge::native
