#pragma once
// What the library keeps of the Java side, bound once when it is loaded: the VM, the host
// activity class and the String helpers. FindClass from a thread the library attached itself
// cannot see the app's classes, so the activity class is looked up here and never again.
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace android_glue {

// From JNI_OnLoad. A missing activity class is logged and leaves the host unreachable; false
// only when the VM lacks its own String helpers.
bool bindJava(JavaVM* vm, JNIEnv* env, const char* activityClassName);

// A global reference, or null when the class was not found.
[[nodiscard]] jclass activityClass();

// The calling thread's environment. A thread the VM does not know yet is attached, and is
// detached again when it exits. Null when no VM is bound or attaching failed.
[[nodiscard]] JNIEnv* threadEnv();

// A Java string of UTF-8 text (any code point, NUL included; broken sequences become U+FFFD).
// Null, with a log line and no exception pending, when it cannot be made.
[[nodiscard]] jstring newJavaString(JNIEnv* env, std::string_view utf8);
// The UTF-8 bytes of a Java string; empty for null.
[[nodiscard]] std::string toUtf8(JNIEnv* env, jstring text);

// Clears the pending exception and returns its description; nothing when none was pending.
std::optional<std::string> takeException(JNIEnv* env);

}  // namespace android_glue
