// Our engine's side of the activity: the library's load hook and the lifecycle natives the
// activity's view calls to run the game (surface, frame, pause, resume, touches, keys).
// Loading the library also chooses the ad-configuration server of the build.
#include "ads/ad_server.h"
#include "android_app.h"
#include "java_binding.h"
#include "jni_names.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (!android_glue::bindJava(vm, env, LL_ANDROID_ACTIVITY_CLASS)) return JNI_ERR;
    ads::setServerBaseUrl(ads::builtServerBaseUrl());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL LL_JNI(nativeOnSurfaceCreated)(JNIEnv* env, jclass, jint width, jint height,
                                                      jstring dataDir, jstring assetDir) {
    android_glue::onSurfaceCreated(
        {width, height, android_glue::toUtf8(env, dataDir), android_glue::toUtf8(env, assetDir)});
}

JNIEXPORT void JNICALL LL_JNI(nativeRender)(JNIEnv*, jclass) {
    android_glue::renderFrame();
}

JNIEXPORT void JNICALL LL_JNI(nativeOnPause)(JNIEnv*, jclass) {
    android_glue::onPause();
}

JNIEXPORT void JNICALL LL_JNI(nativeOnResume)(JNIEnv*, jclass) {
    android_glue::onResume();
}

JNIEXPORT void JNICALL LL_JNI(nativeTouch)(JNIEnv*, jclass, jint action, jint pointerId, jfloat x,
                                           jfloat y) {
    android_glue::touch(action, pointerId, x, y);
}

JNIEXPORT void JNICALL LL_JNI(nativeKeyReleased)(JNIEnv*, jclass, jint androidKeyCode) {
    android_glue::keyReleased(androidKeyCode);
}

}  // extern "C"
