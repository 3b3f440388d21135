// The native methods the host activity declares for the game. The host may call them on any
// thread; they act on engine state, so each is queued for the engine's main thread and takes
// effect at the next frame (after a resume, when the game is in the background).
#include <utility>

#include "bridge/native_methods.h"
#include "engine/director.h"
#include "java_binding.h"
#include "jni_names.h"

namespace {

template <typename Fn>
void onMainThread(Fn fn) {
    engine::director().post(std::move(fn));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL LL_JNI(volumeOff)(JNIEnv*, jclass) {
    onMainThread(bridge::native::volumeOff);
}

JNIEXPORT void JNICALL LL_JNI(volumeOn)(JNIEnv*, jclass) {
    onMainThread(bridge::native::volumeOn);
}

JNIEXPORT void JNICALL LL_JNI(saveShareCallback)(JNIEnv*, jclass) {
    onMainThread(bridge::native::saveShareCallback);
}

JNIEXPORT void JNICALL LL_JNI(failedToLoadBanner)(JNIEnv*, jclass) {
    onMainThread(bridge::native::failedToLoadBanner);
}

JNIEXPORT void JNICALL LL_JNI(resetviewscale)(JNIEnv*, jclass, jfloat bannerHeightPixels) {
    onMainThread(
        [h = static_cast<float>(bannerHeightPixels)] { bridge::native::resetviewscale(h); });
}

JNIEXPORT void JNICALL LL_JNI(resetviewscale1)(JNIEnv*, jclass) {
    onMainThread(bridge::native::resetviewscale1);
}

JNIEXPORT void JNICALL LL_JNI(whenCloseFullAd)(JNIEnv*, jclass) {
    onMainThread(bridge::native::whenCloseFullAd);
}

JNIEXPORT void JNICALL LL_JNI(rewardAdSuccessCallback)(JNIEnv*, jclass) {
    onMainThread(bridge::native::rewardAdSuccessCallback);
}

JNIEXPORT void JNICALL LL_JNI(rewardAdFailedCallback)(JNIEnv*, jclass) {
    onMainThread(bridge::native::rewardAdFailedCallback);
}

// Answered on the caller's thread: the host asks for these while its ad SDKs start, maybe before
// the game runs, and they are constants of the build that touch no engine state.
JNIEXPORT jstring JNICALL LL_JNI(initScaleVal)(JNIEnv* env, jclass) {
    return android_glue::newJavaString(env, bridge::native::initScaleVal());
}

JNIEXPORT jstring JNICALL LL_JNI(initStartApp)(JNIEnv* env, jclass) {
    return android_glue::newJavaString(env, bridge::native::initStartApp());
}

}  // extern "C"
