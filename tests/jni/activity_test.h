#pragma once
// A real JVM in the test process, with the stand-in activity class that loads libludoladders.so
// and records every host call. One JVM a process and one launch a process: ctest runs each test
// in a process of its own, and a second test in the same process is skipped.
#include <jni.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace jnitest {

struct HostCall {
    std::string method, signature, arg, thread;
    bool operator==(const HostCall&) const = default;
};
void PrintTo(const HostCall& call, std::ostream* os);

// Which stand-in activity the JVM loads.
enum class Activity { Full, Sparse };

// Destroys the process's JVM, if a test started one (from main, after the tests).
void destroyJvm();

class ActivityTest : public ::testing::Test {
  protected:
    [[nodiscard]] virtual Activity activity() const { return Activity::Full; }
    void SetUp() override;
    void TearDown() override;

    // --- the Java side
    [[nodiscard]] std::vector<HostCall> takeHostCalls();
    // Calls a native of the activity from Java code, on this thread or a Java thread of its
    // own; the text it answers, if any.
    std::optional<std::string> callNative(const std::string& name, float arg = 0,
                                          bool onWorker = false);
    void setConnected(bool connected);
    void setRewardShown(bool shown);
    void setThrowIn(const std::string& method);
    [[nodiscard]] bool javaThreadAlive(const std::string& name);

    // --- the lifecycle natives, called through the VM from this thread, the render thread
    void surfaceCreated(int width, int height);
    void render(int frames = 1);
    // Renders until the main menu runs (the splash screen takes three seconds), and one frame
    // more, in which the banner pass asks the host for its first banner.
    void launchToMainMenu(int width = 540, int height = 960);
    void renderUntilMainMenu();
    void touch(int action, int pointerId, float x, float y);
    // Runs fn on the engine's main thread, inside the next frame.
    void onMainThread(const std::function<void()>& fn);

    // --- the game, as seen from here
    [[nodiscard]] static std::string runningScreen();
    // Log lines of the library since the test began that contain text.
    [[nodiscard]] static std::vector<std::string> logLines(const std::string& text);

    JNIEnv* env_ = nullptr;
    jclass activity_ = nullptr;
    jclass hostLog_ = nullptr;
    // The app's private folder, with a name beyond the Basic Multilingual Plane.
    std::filesystem::path dataDir_;

  private:
    jstring javaString(const std::string& utf8);
    std::string utf8(jstring text);
    void expectNoJavaException(const char* what);
    std::filesystem::path tempRoot_;
};

}  // namespace jnitest
