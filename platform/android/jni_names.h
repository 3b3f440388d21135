#pragma once
// The JNI symbol of a native method of the host activity: LL_JNI(volumeOff) is
// Java_com_quillfern_brindlemark_snakeandladders_AppActivity_volumeOff for the default class.
// LL_JNI_CLASS_SYMBOL comes from the build, made from LL_ANDROID_ACTIVITY_CLASS, so the natives
// and the host calls always name the same class.
#include <jni.h>

#define LL_JNI_JOIN(prefix, method) prefix##_##method
#define LL_JNI_EXPAND(prefix, method) LL_JNI_JOIN(prefix, method)
#define LL_JNI(method) LL_JNI_EXPAND(LL_JNI_CLASS_SYMBOL, method)
