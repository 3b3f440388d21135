// An activity that lacks some host methods or declares them otherwise: those calls are skipped,
// leave no exception behind, and the game goes on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activity_test.h"
#include "bridge/CommanBridge.h"
#include "bridge/host_calls.h"
#include "engine/director.h"
#include "engine/system.h"

namespace jnitest {
namespace {

class OlderHost : public ActivityTest {
  protected:
    [[nodiscard]] Activity activity() const override { return Activity::Sparse; }
};

TEST_F(OlderHost, MissingMethodsAreSkippedAndTheNextCallGoesThrough) {
    launchToMainMenu();
    (void)takeHostCalls();
    struct Case {
        const char* why;
        std::function<bool()> call;
        bool reached;
        std::vector<HostCall> recorded;
    };
    const std::vector<Case> cases = {
        {"absent", [] { return bridge::callHostVoid("showLoadingBar"); }, false, {}},
        {"another signature",
         [] { return bridge::callHostVoidString("sharePhoto", "/data/Saved_Image.png"); },
         false,
         {}},
        {"not static", [] { return bridge::callHostVoid("appLovinBannerLoad"); }, false, {}},
        {"present",
         [] { return bridge::callHostVoid("showExitPop"); },
         true,
         {{"showExitPop", "()V", "", "main"}}},
        {"present, ()Z",
         [] { return bridge::callHostBool("showApplovinRewardAd").value_or(false); },
         true,
         {{"showApplovinRewardAd", "()Z", "", "main"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts as the opposite of the expected value, so the check also fails if the function is
        // never run.
        bool reached = !c.reached;
        onMainThread([&] { reached = c.call(); });
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(takeHostCalls(), c.recorded);
    }
    EXPECT_EQ(logLines("the activity has no static showLoadingBar()V").size(), 1u);
    // The activity's sharePhoto has another signature, and the log names the one the game looked
    // for.
    EXPECT_EQ(logLines("the activity has no static sharePhoto(Ljava/lang/String;)V").size(), 1u);
    const uint64_t frames = engine::director().frameCount();
    render(5);
    EXPECT_EQ(engine::director().frameCount(), frames + 5);
    EXPECT_EQ(runningScreen(), "MainScreen");
}

TEST_F(OlderHost, WithoutIsConnectedALinkShowsTheNetworkError) {
    launchToMainMenu();
    (void)takeHostCalls();
    std::vector<std::string> opened;
    engine::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // No answer from isConnected counts as offline, just like false: the link is not opened and
    // the user gets the network error.
    onMainThread([] { CommanBridge::getInstance().openLink("https://play.example/apps"); });
    // Removed before the local vector it writes to goes out of scope.
    engine::setUrlOpener(nullptr);
    EXPECT_EQ(takeHostCalls(),
              (std::vector<HostCall>{{"showNetworkErrorMessage", "()V", "", "main"}}));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace jnitest
