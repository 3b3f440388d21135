/*
 * Runs the JNI library inside a real Java VM started by the test process and drives it through its
 * native entry points. SetUp starts the VM, finds the Java classes and has the library loaded; the
 * helpers then call static Java methods to create the surface, render frames, send touches and
 * fetch recorded host calls. Two callbacks collect VM output and log lines in shared buffers,
 * which TearDown and logLines read under one mutex. A process gets one VM, so SetUp skips a second
 * test in it, and TearDown leaves the VM running until destroyJvm.
 */
#include "activity_test.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <sstream>

#include "ads/ad_server.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"

namespace jnitest {

namespace {

JavaVM* vm = nullptr;
// Never cleared, not even by destroyJvm, since a process cannot count on creating a second VM.
bool vmUsed = false;

// Guards the two buffers below, as the callbacks run on whichever thread prints or logs.
std::mutex outputMutex;
std::string jvmOutput;          // what the VM printed (the -Xcheck:jni warnings among it)
std::vector<std::string> logs;  // the library's log lines

jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // A va_list can be walked only once, so the copy fills the buffer and args is left for the
    // real print. Text over 2047 bytes is cut in the captured copy only.
    va_copy(copy, args);
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        const std::lock_guard lock(outputMutex);
        jvmOutput += buffer;
    }
    return std::vfprintf(stream, format, args);
}

void captureLog(const std::string& line) {
    const std::lock_guard lock(outputMutex);
    logs.push_back(line);
}

const char* classpath(Activity activity) {
    return activity == Activity::Full ? LL_JNI_CLASSES_FULL : LL_JNI_CLASSES_SPARSE;
}

JNIEnv* startJvm(Activity activity) {
    // The option strings must live until JNI_CreateJavaVM returns, because options holds pointers
    // into them.
    std::string classPathOption = std::string("-Djava.class.path=") + classpath(activity);
    std::string libraryOption = std::string("-Dludoladders.library=") + LL_JNI_LIBRARY;
    // Makes the VM check JNI calls and print warnings, which TearDown searches for.
    std::string checkOption = "-Xcheck:jni";
    std::string signalsOption = "-Xrs";
    std::string hookOption = "vfprintf";
    JavaVMOption options[] = {
        {classPathOption.data(), nullptr},
        {libraryOption.data(), nullptr},
        {checkOption.data(), nullptr},
        {signalsOption.data(), nullptr},
        {hookOption.data(), reinterpret_cast<void*>(&captureJvmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    // C's stdout buffer is separate from Java's own output; emptying it before Java code runs
    // helps to keep the two in order.
    std::fflush(stdout);
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return env;
}

// A trailing separator adds no empty part: "a,b," split at commas gives a and b. Empty text gives
// no parts.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

}  // namespace

void PrintTo(const HostCall& call, std::ostream* os) {
    *os << call.method << call.signature << " \"" << call.arg << "\" on " << call.thread;
}

void destroyJvm() {
    if (vm == nullptr) return;
    std::fflush(stdout);
    vm->DestroyJavaVM();
    vm = nullptr;
}

void ActivityTest::SetUp() {
    if (vmUsed) {
        GTEST_SKIP() << "needs a process of its own (one JVM and one launch a process): run it "
                        "alone with --gtest_filter, as ctest does";
    }
    // Marked before the start, so a failed start is not tried again by the next test.
    vmUsed = true;
    {
        const std::lock_guard lock(outputMutex);
        jvmOutput.clear();
        logs.clear();
    }
    engine::setLogObserver(&captureLog);

    char pattern[] = "/tmp/ll-jni-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    tempRoot_ = pattern;
    // The name holds a four-byte and a two-byte UTF-8 character, so a path conversion that copes
    // only with ASCII shows up in the tests.
    dataDir_ = tempRoot_ / "files \xF0\x9F\x8E\xB2 \xC3\xA9";  // "files 🎲 é"

    env_ = startJvm(activity());
    ASSERT_NE(env_, nullptr) << "the JVM did not start";
    // These local references stay valid between calls: this thread created the VM and has no Java
    // caller whose return would free them. For the same reason the helpers below delete the
    // references they no longer need.
    hostLog_ = env_->FindClass("com/quillfern/brindlemark/snakeandladders/HostLog");
    activity_ = env_->FindClass("com/quillfern/brindlemark/snakeandladders/AppActivity");
    expectNoJavaException("finding the stand-in classes");
    ASSERT_NE(hostLog_, nullptr);
    ASSERT_NE(activity_, nullptr);
    // Initialises the class, whose static block loads the library.
    ASSERT_NE(env_->GetStaticMethodID(activity_, "nativeRender", "()V"), nullptr);
    expectNoJavaException("loading libludoladders.so");
    // Loading chose the build's ad server; a test reaches no server it did not start.
    ads::setServerBaseUrl("");
}

void ActivityTest::TearDown() {
    if (env_ == nullptr) return;
    std::fflush(stdout);
    engine::setLogObserver(nullptr);
    {
        const std::lock_guard lock(outputMutex);
        // A JNI check warning fails nothing by itself, so the captured text is searched for it.
        EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos) << jvmOutput;
    }
    std::error_code ec;
    std::filesystem::remove_all(tempRoot_, ec);
}

void ActivityTest::expectNoJavaException(const char* what) {
    if (!env_->ExceptionCheck()) return;
    env_->ExceptionDescribe();
    // Most JNI calls are not allowed while an exception is pending, so it is cleared before the
    // test goes on.
    env_->ExceptionClear();
    ADD_FAILURE() << "Java exception while " << what;
}

jstring ActivityTest::javaString(const std::string& utf8) {
    // Goes through a byte array because NewStringUTF expects modified UTF-8, where a character
    // such as the die in dataDir_ takes six bytes instead of four. The caller has to delete the
    // returned local reference.
    jbyteArray bytes = env_->NewByteArray(static_cast<jsize>(utf8.size()));
    env_->SetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()),
                             reinterpret_cast<const jbyte*>(utf8.data()));
    const jmethodID fromUtf8 =
        env_->GetStaticMethodID(hostLog_, "fromUtf8", "([B)Ljava/lang/String;");
    auto* const text =
        static_cast<jstring>(env_->CallStaticObjectMethod(hostLog_, fromUtf8, bytes));
    expectNoJavaException("making a Java text");
    env_->DeleteLocalRef(bytes);
    return text;
}

std::string ActivityTest::utf8(jstring text) {
    const jmethodID toUtf8 = env_->GetStaticMethodID(hostLog_, "toUtf8", "(Ljava/lang/String;)[B");
    auto* const bytes =
        static_cast<jbyteArray>(env_->CallStaticObjectMethod(hostLog_, toUtf8, text));
    expectNoJavaException("reading a Java text");
    if (bytes == nullptr) return {};
    std::string out(static_cast<size_t>(env_->GetArrayLength(bytes)), '\0');
    env_->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()),
                             reinterpret_cast<jbyte*>(out.data()));
    env_->DeleteLocalRef(bytes);
    return out;
}

std::vector<HostCall> ActivityTest::takeHostCalls() {
    std::fflush(stdout);
    const jmethodID take = env_->GetStaticMethodID(hostLog_, "takeCalls", "()[B");
    auto* const bytes = static_cast<jbyteArray>(env_->CallStaticObjectMethod(hostLog_, take));
    expectNoJavaException("taking the host calls");
    std::string text(static_cast<size_t>(env_->GetArrayLength(bytes)), '\0');
    env_->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                             reinterpret_cast<jbyte*>(text.data()));
    env_->DeleteLocalRef(bytes);

    std::vector<HostCall> calls;
    for (const std::string& line : split(text, '\n')) {
        std::vector<std::string> f = split(line, '\t');
        // split drops an empty last field, so "a\tb\tc\t" comes back as three parts; the resize
        // restores the fourth and keeps f[3] in range.
        f.resize(4);
        calls.push_back({f[0], f[1], f[2], f[3]});
    }
    return calls;
}

std::optional<std::string> ActivityTest::callNative(const std::string& name, float arg,
                                                    bool onWorker) {
    std::fflush(stdout);
    const jmethodID call =
        env_->GetStaticMethodID(hostLog_, onWorker ? "callNativeOnWorker" : "callNative",
                                "(Ljava/lang/String;F)Ljava/lang/String;");
    const jstring javaName = javaString(name);
    auto* const answer =
        static_cast<jstring>(env_->CallStaticObjectMethod(hostLog_, call, javaName, arg));
    expectNoJavaException(name.c_str());
    env_->DeleteLocalRef(javaName);
    // A Java null becomes nullopt, which keeps it apart from an empty answer.
    if (answer == nullptr) return std::nullopt;
    std::string text = utf8(answer);
    env_->DeleteLocalRef(answer);
    return text;
}

void ActivityTest::setConnected(bool connected) {
    env_->SetStaticBooleanField(hostLog_, env_->GetStaticFieldID(hostLog_, "connected", "Z"),
                                connected ? JNI_TRUE : JNI_FALSE);
}

void ActivityTest::setRewardShown(bool shown) {
    env_->SetStaticBooleanField(hostLog_, env_->GetStaticFieldID(hostLog_, "rewardShown", "Z"),
                                shown ? JNI_TRUE : JNI_FALSE);
}

void ActivityTest::setThrowIn(const std::string& method) {
    const jstring name = javaString(method);
    env_->SetStaticObjectField(
        hostLog_, env_->GetStaticFieldID(hostLog_, "throwIn", "Ljava/lang/String;"), name);
    // The static field keeps its own reference to the string, so the local one can go.
    env_->DeleteLocalRef(name);
}

bool ActivityTest::javaThreadAlive(const std::string& name) {
    const jmethodID alive =
        env_->GetStaticMethodID(hostLog_, "threadAlive", "(Ljava/lang/String;)Z");
    const jstring javaName = javaString(name);
    const jboolean answer = env_->CallStaticBooleanMethod(hostLog_, alive, javaName);
    expectNoJavaException("listing the Java threads");
    env_->DeleteLocalRef(javaName);
    return answer != JNI_FALSE;
}

void ActivityTest::surfaceCreated(int width, int height) {
    std::fflush(stdout);
    const jmethodID created = env_->GetStaticMethodID(activity_, "nativeOnSurfaceCreated",
                                                      "(IILjava/lang/String;Ljava/lang/String;)V");
    const jstring dataDir = javaString(dataDir_.string());
    const jstring assetDir = javaString(LL_ASSET_DIR);
    env_->CallStaticVoidMethod(activity_, created, width, height, dataDir, assetDir);
    expectNoJavaException("nativeOnSurfaceCreated");
    env_->DeleteLocalRef(dataDir);
    env_->DeleteLocalRef(assetDir);
}

void ActivityTest::render(int frames) {
    std::fflush(stdout);
    const jmethodID renderFrame = env_->GetStaticMethodID(activity_, "nativeRender", "()V");
    for (int i = 0; i < frames; ++i) {
        env_->CallStaticVoidMethod(activity_, renderFrame);
        // Checked after each frame, so that no exception is pending when the next call starts.
        expectNoJavaException("nativeRender");
    }
}

void ActivityTest::launchToMainMenu(int width, int height) {
    surfaceCreated(width, height);
    renderUntilMainMenu();
    // The ad plugin has no AdMob banner: in the next frame the host's first network is asked.
    render();
}

void ActivityTest::renderUntilMainMenu() {
    // The screen is tested before rendering, so no frame is drawn when the menu is already up; the
    // loop gives up after 600 frames.
    for (int frame = 0; frame < 600 && runningScreen() != "MainScreen"; ++frame) render();
    ASSERT_EQ(runningScreen(), "MainScreen");
}

void ActivityTest::touch(int action, int pointerId, float x, float y) {
    std::fflush(stdout);
    const jmethodID touched = env_->GetStaticMethodID(activity_, "nativeTouch", "(IIFF)V");
    // x and y are promoted to double in this variadic call, which is how JNI expects to receive an
    // F argument.
    env_->CallStaticVoidMethod(activity_, touched, action, pointerId, x, y);
    expectNoJavaException("nativeTouch");
}

void ActivityTest::onMainThread(const std::function<void()>& fn) {
    // fn is queued on the director, not called here; the frame rendered next gives the queue its
    // turn.
    engine::director().post(fn);
    render();
}

std::string ActivityTest::runningScreen() {
    const engine::Scene* scene = engine::director().runningScene();
    if (scene == nullptr) return {};
    const engine::Node* layer = scene->mainLayer();
    // The main layer's name wins; the scene's own is the fallback when there is no such layer.
    return layer != nullptr ? layer->className() : scene->className();
}

std::vector<std::string> ActivityTest::logLines(const std::string& text) {
    // Copies are returned, so the caller can go through them while other threads keep logging.
    const std::lock_guard lock(outputMutex);
    std::vector<std::string> found;
    for (const std::string& line : logs) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

}  // namespace jnitest
