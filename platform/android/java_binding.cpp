/*
 * Binds the library to Java once, then moves text and exceptions across the border. bindJava fills
 * one shared record of global references and method IDs, and the other functions only read it.
 * Text crosses as byte arrays that Java's own UTF-8 codec converts, in both directions. Calls that
 * may throw are followed by clearing the exception, because JNI permits hardly any call while one
 * is pending. newJavaString and toUtf8 use the bound IDs unchecked, so they need a bindJava that
 * returned true.
 */
#include "java_binding.h"

#include <climits>

#include "engine/log.h"

namespace android_glue {

namespace {

// The class and charset handles are global references: they stay valid after the binding call
// returns and on other threads, which local references would not.
struct Binding {
    JavaVM* vm = nullptr;
    jclass activity = nullptr;
    jclass string = nullptr;
    jobject utf8 = nullptr;  // StandardCharsets.UTF_8
    jmethodID stringFromBytes = nullptr;
    jmethodID stringGetBytes = nullptr;
    jmethodID toString = nullptr;
};

// Written by JNI_OnLoad before any native of the library can run, read-only afterwards.
Binding binding;

// The NDK's jni.h takes JNIEnv** where OpenJDK's takes void**.
struct EnvOut {
    JNIEnv** env;
    // The compiler picks whichever conversion fits the parameter of AttachCurrentThread, so one
    // call compiles against both headers.
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

// The destructor runs at thread exit. A null vm means the thread was not attached here, so it must
// not be detached here either.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        // An attached thread that ends without detaching aborts the VM on Android.
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread attachedThread;

// An array and not a literal, because a jni.h may declare the name in JavaVMAttachArgs as a plain
// char*.
char attachedThreadName[] = "ludoladders";

// FindClass gives a local reference that dies with the native call, so it is traded for a global
// one. On null the lookup's exception is still pending and the caller has to clear it.
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (local == nullptr) return nullptr;
    auto* const global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

// The String helpers are bound before the activity class, so that a failed activity lookup can
// already be described through toString.
bool bindJava(JavaVM* vm, JNIEnv* env, const char* activityClassName) {
    binding.vm = vm;
    binding.string = globalClass(env, "java/lang/String");
    jclass objectClass = env->FindClass("java/lang/Object");
    jclass charsets = env->FindClass("java/nio/charset/StandardCharsets");
    if (binding.string == nullptr || objectClass == nullptr || charsets == nullptr) {
        // JNI_OnLoad must not go on with a pending exception. ExceptionClear does nothing when
        // there is none.
        env->ExceptionClear();
        engine::log("Android: the VM has no String or charset classes; JNI not bound");
        return false;
    }
    binding.toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    // JNI names a constructor "<init>" and gives it a void return type.
    binding.stringFromBytes =
        env->GetMethodID(binding.string, "<init>", "([BLjava/nio/charset/Charset;)V");
    binding.stringGetBytes =
        env->GetMethodID(binding.string, "getBytes", "(Ljava/nio/charset/Charset;)[B");
    const jfieldID utf8Field =
        env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;");
    if (utf8Field != nullptr) {
        jobject utf8 = env->GetStaticObjectField(charsets, utf8Field);
        binding.utf8 = env->NewGlobalRef(utf8);
        env->DeleteLocalRef(utf8);
    }
    env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(charsets);
    if (binding.toString == nullptr || binding.stringFromBytes == nullptr ||
        binding.stringGetBytes == nullptr || binding.utf8 == nullptr) {
        env->ExceptionClear();
        engine::log("Android: the VM's String has no UTF-8 conversion; JNI not bound");
        return false;
    }

    binding.activity = globalClass(env, activityClassName);
    // This failure does not change the result: the class stays null, and lookUp in the JNI host
    // checks for that before each call.
    if (binding.activity == nullptr) {
        const std::optional<std::string> error = takeException(env);
        engine::log("Android: host activity class %s not found (%s); host calls will be skipped",
                    activityClassName, error.value_or("no exception").c_str());
    }
    return true;
}

jclass activityClass() {
    return binding.activity;
}

JNIEnv* threadEnv() {
    JavaVM* const vm = binding.vm;
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Attaching cures only the detached state. Another failure, such as an unsupported JNI
    // version, ends here.
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, attachedThreadName, nullptr};
    if (vm->AttachCurrentThread(EnvOut{&env}, &args) != JNI_OK) {
        engine::log("Android: this thread cannot be attached to the VM");
        return nullptr;
    }
    // Set only after a successful attach. A thread that already had an environment returned
    // earlier, so Java's own threads are never detached by this library.
    attachedThread.vm = vm;
    return env;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    // NewStringUTF wants modified UTF-8 (no raw NUL, surrogate pairs instead of 4-byte forms):
    // Java's own decoder takes the real thing.
    if (utf8.size() > static_cast<std::size_t>(INT_MAX)) {
        engine::log("Android: a text of %zu bytes is too long for Java", utf8.size());
        return nullptr;
    }
    // The check above keeps this cast in range: 2147483648 bytes would turn into a negative jsize.
    const auto size = static_cast<jsize>(utf8.size());
    jbyteArray bytes = env->NewByteArray(size);
    if (bytes == nullptr) {
        // A failed NewByteArray leaves an OutOfMemoryError pending, which has to go before the
        // caller makes its next JNI call.
        takeException(env);
        engine::log("Android: no memory for a Java text of %d bytes", size);
        return nullptr;
    }
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(utf8.data()));
    auto* const text = static_cast<jstring>(
        env->NewObject(binding.string, binding.stringFromBytes, bytes, binding.utf8));
    // DeleteLocalRef is one of the few calls allowed while an exception is pending. A natively
    // attached thread has no return to Java that would free the array, so it is freed by hand.
    env->DeleteLocalRef(bytes);
    if (const std::optional<std::string> error = takeException(env)) {
        engine::log("Android: a Java text could not be made: %s", error->c_str());
        if (text != nullptr) env->DeleteLocalRef(text);
        return nullptr;
    }
    return text;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    auto* const bytes =
        static_cast<jbyteArray>(env->CallObjectMethod(text, binding.stringGetBytes, binding.utf8));
    if (const std::optional<std::string> error = takeException(env)) {
        engine::log("Android: a Java text could not be read: %s", error->c_str());
        if (bytes != nullptr) env->DeleteLocalRef(bytes);
        return {};
    }
    // The array length counts bytes, not characters: "é" is one Java char but gives 2 bytes here.
    std::string out(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()),
                            reinterpret_cast<jbyte*>(out.data()));
    env->DeleteLocalRef(bytes);
    return out;
}

std::optional<std::string> takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) return std::nullopt;
    // Cleared before toString is called, since no Java method may run with an exception pending.
    // The local reference keeps the object alive meanwhile.
    env->ExceptionClear();
    std::string text = "an exception";
    // Early in bindJava the method ID is not there yet, and the general text is returned.
    if (binding.toString != nullptr) {
        auto* const described =
            static_cast<jstring>(env->CallObjectMethod(thrown, binding.toString));
        // toString can throw as well. That second exception is dropped, so the function still
        // leaves none pending.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (described != nullptr) {
            // Modified UTF-8 is good enough for a log line, and needs no further Java call.
            if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(described, chars);
            } else {
                env->ExceptionClear();
            }
        }
        if (described != nullptr) env->DeleteLocalRef(described);
    }
    env->DeleteLocalRef(thrown);
    return text;
}

}  // namespace android_glue
