#pragma once
// The native methods the host activity calls. Plain functions that act on engine state, so
// they must run on the engine's main thread: the JNI layer posts each call there
// (engine::director().post) and never calls them from a Java thread directly. The two that
// return a text are pure and may be answered on any thread.
#include <string>

namespace bridge::native {

void volumeOff();          // music 0, effects 0.001
void volumeOn();           // music 0.1, effects 1.0, only while the music switch is on
void saveShareCallback();  // the share sheet was dismissed: isShareRunning = false

// Ad mediator events.
void failedToLoadBanner();
void resetviewscale(float bannerHeightPixels);
void resetviewscale1();
void whenCloseFullAd();
void rewardAdSuccessCallback();
void rewardAdFailedCallback();

// Build settings handed to the host's ad SDKs (LL_APPLOVIN_SDK_KEY, LL_STARTAPP_APP_ID).
[[nodiscard]] std::string initScaleVal();  // the AppLovin SDK key
[[nodiscard]] std::string initStartApp();  // the StartApp application id

}  // namespace bridge::native
