/*
 * Calls static methods of the activity by name. Each public call first resolves environment, class
 * and method ID together, then makes the call on that same environment, and last clears and logs
 * an exception. Failing to resolve is reported to the caller as false or as no answer.
 */
#include "jni_host.h"

#include <jni.h>

#include "engine/log.h"
#include "java_binding.h"

namespace android_glue {

namespace {

// Valid only on the thread that looked it up, because a JNIEnv belongs to one thread. It is used
// at once and not stored.
struct StaticMethod {
    JNIEnv* env;
    jclass owner;
    jmethodID id;
};

std::optional<StaticMethod> lookUp(const std::string& method, const char* signature) {
    JNIEnv* const env = threadEnv();
    if (env == nullptr) {
        engine::log("Host: no Java VM for %s; call skipped", method.c_str());
        return std::nullopt;
    }
    const jclass owner = activityClass();
    if (owner == nullptr) {
        engine::log("Host: no activity class for %s; call skipped", method.c_str());
        return std::nullopt;
    }
    const jmethodID id = env->GetStaticMethodID(owner, method.c_str(), signature);
    if (id == nullptr) {
        // A failed lookup leaves an exception pending, and it must be cleared before the thread
        // uses JNI again.
        takeException(env);  // NoSuchMethodError
        engine::log("Host: the activity has no static %s%s; call skipped", method.c_str(),
                    signature);
        return std::nullopt;
    }
    return StaticMethod{env, owner, id};
}

// Whether the call ended in an exception, which is cleared so the game's thread can go on.
bool threw(JNIEnv* env, const std::string& method) {
    const std::optional<std::string> error = takeException(env);
    if (error) engine::log("Host: %s threw %s", method.c_str(), error->c_str());
    return error.has_value();
}

}  // namespace

bool JniHost::callVoid(const std::string& method) {
    const std::optional<StaticMethod> m = lookUp(method, "()V");
    if (!m) return false;
    m->env->CallStaticVoidMethod(m->owner, m->id);
    // The result is ignored on purpose of the contract: true means the method was reached, even if
    // it then threw.
    threw(m->env, method);
    return true;
}

bool JniHost::callVoidString(const std::string& method, const std::string& arg) {
    const std::optional<StaticMethod> m = lookUp(method, "(Ljava/lang/String;)V");
    if (!m) return false;
    const jstring text = newJavaString(m->env, arg);
    if (text == nullptr) {
        engine::log("Host: the argument of %s could not be made a Java text; call skipped",
                    method.c_str());
        return false;
    }
    m->env->CallStaticVoidMethod(m->owner, m->id, text);
    threw(m->env, method);
    // Freed here because a game thread attached by the library may not return to Java for a long
    // time, and local references would pile up.
    m->env->DeleteLocalRef(text);
    return true;
}

std::optional<bool> JniHost::callBool(const std::string& method) {
    const std::optional<StaticMethod> m = lookUp(method, "()Z");
    if (!m) return std::nullopt;
    const jboolean answer = m->env->CallStaticBooleanMethod(m->owner, m->id);
    // Tested before the answer is used, as the returned value means nothing after an exception.
    if (threw(m->env, method)) return std::nullopt;
    return answer != JNI_FALSE;
}

}  // namespace android_glue
