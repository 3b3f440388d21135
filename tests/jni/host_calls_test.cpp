// The game's calls into the activity, through the JNI host, reaching the stand-in's static
// methods with their signatures.
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "activity_test.h"
#include "bridge/CommanBridge.h"
#include "bridge/host_calls.h"
#include "engine/director.h"
#include "engine/system.h"
#include "jni_host.h"

namespace jnitest {
namespace {

constexpr int kKeycodeBack = 4;
constexpr int kKeycodeVolumeUp = 24;

using HostCalls = ActivityTest;

TEST_F(HostCalls, BackKeyOnTheMainMenuAsksForTheExitPrompt) {
    launchToMainMenu();
    (void)takeHostCalls();

    // The control case: a key other than Back goes the same way through the queue and must leave
    // the host alone.
    callNative("nativeKeyReleased", kKeycodeVolumeUp);
    render(2);
    EXPECT_TRUE(takeHostCalls().empty());

    callNative("nativeKeyReleased", kKeycodeBack);
    render(2);
    EXPECT_EQ(takeHostCalls(), (std::vector<HostCall>{{"showExitPop", "()V", "", "main"}}));
    // The log shows the engine's own key code: Android's 4 for Back has become 6 here. A single
    // match also means the volume key was not translated to the same code.
    EXPECT_EQ(logLines("Key with keycode 6 released").size(), 1u);
}

TEST_F(HostCalls, ShareShowsTheLoadingBarThenHandsOverTheCapturedPicture) {
    launchToMainMenu();
    (void)takeHostCalls();

    // What every share button does: busy indicator, capture, then the share sheet.
    onMainThread([] {
        CommanBridge::getInstance().showLoadingBar();
        // The capture answers through a callback that may come in a later frame, so the share
        // sheet opens from inside it, when the picture's path is known.
        engine::director().captureScreen("Saved_Image.png", [](bool ok, const std::string& path) {
            if (ok) CommanBridge::getInstance().openShareSheet(path.c_str());
        });
    });
    render(2);

    const std::filesystem::path picture = dataDir_ / "Saved_Image.png";
    // The path includes the data folder's name with its character beyond the Basic Multilingual
    // Plane, so this also checks that such a path reaches Java unchanged.
    EXPECT_EQ(
        takeHostCalls(),
        (std::vector<HostCall>{{"showLoadingBar", "()V", "", "main"},
                               {"sharePhoto", "(Ljava/lang/String;)V", picture.string(), "main"}}));
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
}

TEST_F(HostCalls, TextsReachJavaAsUtf8) {
    struct Case {
        std::string sent, received;
    };
    // JNI's own string functions use modified UTF-8, which writes a zero byte and four-byte
    // characters differently from standard UTF-8. The emoji and "a\0b" rows cover that difference;
    // the explicit length 3 keeps the text from ending at its zero byte. In the last row the two
    // bytes of the unfinished sequence become one U+FFFD, not two.
    const std::vector<Case> cases = {
        {"/data/Saved_Image.png", "/data/Saved_Image.png"},
        {"", ""},
        {"/Bilder/\xC3\xBC\xE2\x82\xAC.png", "/Bilder/\xC3\xBC\xE2\x82\xAC.png"},  // ü€
        {"/\xF0\x9F\x8E\xB2/\xF0\x9F\x90\x8D.png", "/\xF0\x9F\x8E\xB2/\xF0\x9F\x90\x8D.png"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"bad\xFF.png", "bad\xEF\xBF\xBD.png"},      // a stray byte becomes U+FFFD
        {"cut\xF0\x9F.png", "cut\xEF\xBF\xBD.png"},  // so does a cut-off sequence
    };
    surfaceCreated(540, 960);
    (void)takeHostCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_TRUE(bridge::callHostVoidString("sharePhoto", c.sent));
        EXPECT_EQ(
            takeHostCalls(),
            (std::vector<HostCall>{{"sharePhoto", "(Ljava/lang/String;)V", c.received, "main"}}));
    }
}

TEST_F(HostCalls, OpenLinkOpensOnlyWhenTheActivitySaysItIsOnline) {
    const std::string url = "https://play.example/store/apps/details?id=x";
    struct Case {
        const char* name;
        bool connected;
        std::string throwIn;
        std::vector<std::string> methods;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases = {
        {"online", true, "", {"isConnected"}, {url}},
        {"offline", false, "", {"isConnected", "showNetworkErrorMessage"}, {}},
        {"isConnected throws", true, "isConnected", {"isConnected", "showNetworkErrorMessage"}, {}},
    };
    launchToMainMenu();
    std::vector<std::string> opened;
    // The opener writes to a local vector by reference, so it has to be removed again before this
    // test returns.
    engine::setUrlOpener([&opened](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)takeHostCalls();
        opened.clear();
        setConnected(c.connected);
        // Set anew for each row; the empty name in the first two rows means no method throws.
        setThrowIn(c.throwIn);
        onMainThread([&url] { CommanBridge::getInstance().openLink(url); });
        std::vector<std::string> methods;
        for (const HostCall& call : takeHostCalls())
            methods.push_back(call.method + call.signature);
        std::vector<std::string> expected;
        // Adds the return type to each name, so the offline row expects "isConnected()Z" followed
        // by "showNetworkErrorMessage()V".
        for (const std::string& m : c.methods)
            expected.push_back(m + (m == "isConnected" ? "()Z" : "()V"));
        EXPECT_EQ(methods, expected);
        EXPECT_EQ(opened, c.opened);
    }
    engine::setUrlOpener(nullptr);
    EXPECT_EQ(logLines("Host: isConnected threw java.lang.IllegalStateException: scripted failure")
                  .size(),
              1u);
}

TEST_F(HostCalls, AdNetworkMethodsAreReachedWithTheirSignatures) {
    surfaceCreated(540, 960);
    (void)takeHostCalls();
    for (const char* method : {"appLovinBannerLoad", "appLovinBannerUnLoad", "startAppBannerLoad",
                               "startAppBannerUnLoad", "KidozBannerLoad", "facebookBannerLoad"}) {
        SCOPED_TRACE(method);
        EXPECT_TRUE(bridge::callHostVoid(method));
        EXPECT_EQ(takeHostCalls(), (std::vector<HostCall>{{method, "()V", "", "main"}}));
    }
    for (const bool shown : {true, false}) {
        setRewardShown(shown);
        for (const char* method : {"showApplovinRewardAd", "showStartAppRewardAd",
                                   "showKidozRewardAd", "showFacebookRewardAd"}) {
            SCOPED_TRACE(method);
            // The optional separates a call that got through and answered false from one that gave
            // no answer; a plain bool would make them look the same. Running with both answers
            // shows that the value really comes from Java.
            EXPECT_EQ(bridge::callHostBool(method), std::optional<bool>(shown));
            EXPECT_EQ(takeHostCalls(), (std::vector<HostCall>{{method, "()Z", "", "main"}}));
        }
    }
}

TEST_F(HostCalls, AnExceptionInTheActivityIsClearedAndLogged) {
    launchToMainMenu();
    (void)takeHostCalls();
    setThrowIn("showLoadingBar");
    // Both calls run in the same frame on the same thread. JNI forbids most calls while an
    // exception is pending, so showExitPop arriving right after the throw shows that the first
    // call cleared it.
    onMainThread([] {
        CommanBridge::getInstance().showLoadingBar();
        CommanBridge::getInstance().showExitDialog();
    });
    render();
    // Reached, so the exception came from Java; the next call went through.
    EXPECT_EQ(takeHostCalls(), (std::vector<HostCall>{{"showLoadingBar", "()V", "", "main"},
                                                      {"showExitPop", "()V", "", "main"}}));
    EXPECT_EQ(logLines("Host: showLoadingBar threw java.lang.IllegalStateException: scripted "
                       "failure in showLoadingBar")
                  .size(),
              1u);
}

TEST_F(HostCalls, AThreadTheVmDoesNotKnowIsAttachedForTheCallAndDetachedWhenItEnds) {
    android_glue::JniHost host;
    // Each round starts a new native thread, so the second one has to be attached afresh and
    // cannot live off the first one's attachment.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bool reached = false;
        std::thread native([&] { reached = host.callVoid("showLoadingBar"); });
        // The join comes before the checks: it makes the write to reached visible here and lets
        // the thread finish, which is when its Java counterpart must be gone.
        native.join();
        EXPECT_TRUE(reached);
        EXPECT_EQ(takeHostCalls(),
                  (std::vector<HostCall>{{"showLoadingBar", "()V", "", "ludoladders"}}));
        EXPECT_FALSE(javaThreadAlive("ludoladders"));
    }
}

}  // namespace
}  // namespace jnitest
