/*
 * Drives CommanBridge inside a launched game and checks each request where it ends up: in the
 * store, the recorded host calls, the "host" trace lines, the opened links or the mediator's call
 * list. SetUp installs two hooks that append to traced and opened, so a test that runs several
 * cases has to clear them between cases. Calls in the opposite direction enter through the
 * bridge::native functions, and are checked by the mediator's list or a shell global.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "bridge/CommanBridge.h"
#include "bridge/native_methods.h"
#include "engine/store.h"
#include "engine/system.h"
#include "engine/trace.h"
#include "shell/globals.h"
#include "shell_launch_support.h"

namespace {

using shell_test::LaunchTest;

class BridgeTest : public LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        startDirector();
        // Everything before the "ev" key is cut off, so expected lines begin there. A host line
        // without that key would make substr throw.
        engine::trace::setSink([this](std::string_view ev, const std::string& line) {
            if (ev == "host") traced.push_back(line.substr(line.find(R"("ev")")));
        });
        // Answering true tells the engine that the link opened; the test only records the address.
        engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    std::vector<std::string> traced;
    std::vector<std::string> opened;
};

TEST_F(BridgeTest, SettersStoreDurablyAndGettersReadDefaultsForMissingKeys) {
    EXPECT_EQ(CommanBridge::GetIntUserDefault("missing"), 0);
    EXPECT_FALSE(CommanBridge::GetBoolUserDefault("missing"));
    EXPECT_FLOAT_EQ(CommanBridge::GetFloatUserDefault("missing"), 0.0f);
    EXPECT_EQ(CommanBridge::GetStringUserDefault("missing"), "");

    // A negative number, a fraction with no exact binary form, and text with a non-ASCII letter
    // and quotes: a store that mangled signs, precision or escaping would show it here.
    CommanBridge::SetIntUserDefault("isReviewCancle", -7);
    CommanBridge::SetBoolUserDefault("isMusicOn", true);
    CommanBridge::SetFloatUserDefault("AdScaleRatio", 0.95f);
    CommanBridge::SetStringUserDefault("Player_Name_1", "Zoë \"Z\"");
    EXPECT_EQ(CommanBridge::GetIntUserDefault("isReviewCancle"), -7);
    EXPECT_TRUE(CommanBridge::GetBoolUserDefault("isMusicOn"));
    EXPECT_FLOAT_EQ(CommanBridge::GetFloatUserDefault("AdScaleRatio"), 0.95f);
    EXPECT_EQ(CommanBridge::GetStringUserDefault("Player_Name_1"), "Zoë \"Z\"");

    // What another process opening the same file finds, while this one still holds it.
    const engine::Store other(storePath());
    // No pause or explicit flush comes before this second store is built, so a setter that changed
    // memory alone would fail here.
    EXPECT_EQ(other.getInt("isReviewCancle"), -7);
    EXPECT_TRUE(other.getBool("isMusicOn"));
    EXPECT_FLOAT_EQ(other.getFloat("AdScaleRatio"), 0.95f);
    EXPECT_EQ(other.getString("Player_Name_1"), "Zoë \"Z\"");
}

TEST_F(BridgeTest, OpenLinkOpensOnlyWhenTheHostSaysItIsOnline) {
    struct Case {
        const char* name;
        std::optional<bool> connected;  // nothing: the host has no "isConnected"
        bool opens;
        std::vector<std::string> trace;
    };
    const std::string url = "https://play.google.com/store/apps/details?id=com.example.game";
    const Case cases[] = {
        {"online", true, true, {R"("ev":"host","method":"isConnected","result":true})"}},
        {"offline",
         false,
         false,
         {R"("ev":"host","method":"isConnected","result":false})",
          R"("ev":"host","method":"showNetworkErrorMessage"})"}},
        {"no isConnected",
         std::nullopt,
         false,
         {R"("ev":"host","method":"isConnected"})",
          R"("ev":"host","method":"showNetworkErrorMessage"})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the records of the previous case must go before the
        // exact comparisons below.
        host.clearCalls();
        traced.clear();
        opened.clear();
        // Both settings are written in every case, which also undoes the previous one. For "no
        // isConnected" the method is marked missing and the false result is just a filler: the
        // trace then shows the question without a "result" field.
        host.setMissing("isConnected", !c.connected.has_value());
        host.setResult("isConnected", c.connected.value_or(false));
        CommanBridge::getInstance().openLink(url);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{url} : std::vector<std::string>{});
        EXPECT_EQ(host.count("showNetworkErrorMessage"), c.opens ? 0 : 1);
        // Comparing the whole list also fixes the order: the question comes first, then the error
        // message, and an opened link adds no host line of its own.
        EXPECT_EQ(traced, c.trace);
    }
}

TEST_F(BridgeTest, HostRequestsReachTheHostByNameAndAreTraced) {
    CommanBridge& bridge = CommanBridge::getInstance();
    bridge.showExitDialog();
    bridge.showLoadingBar();
    bridge.openShareSheet("/data/Saved_Image \"1\".png");
    bridge.openShareSheet(nullptr);  // nothing to share: no call
    host.setMissing("showLoadingBar");
    bridge.showLoadingBar();  // missing on the host: skipped, nothing else happens

    using Call = bridge::RecordingHost::Call;
    // The fields are the method, its argument, the scripted answer and whether the host had the
    // method. Void calls leave the answer empty.
    EXPECT_EQ(host.calls(), (std::vector<Call>{
                                {"showExitPop", {}, {}, true},
                                {"showLoadingBar", {}, {}, true},
                                {"sharePhoto", "/data/Saved_Image \"1\".png", {}, true},
                                {"showLoadingBar", {}, {}, false},
                            }));
    // The missed showLoadingBar is traced exactly like the delivered one; only the host's record
    // tells them apart. The path's quotes are escaped in the trace but stay raw in the record.
    EXPECT_EQ(traced,
              (std::vector<std::string>{
                  R"("ev":"host","method":"showExitPop"})",
                  R"("ev":"host","method":"showLoadingBar"})",
                  R"("ev":"host","method":"sharePhoto","arg":"/data/Saved_Image \"1\".png"})",
                  R"("ev":"host","method":"showLoadingBar"})",
              }));
}

TEST_F(BridgeTest, AdRequestsAndTheHostsAdCallbacksReachTheMediator) {
    CommanBridge& bridge = CommanBridge::getInstance();
    bridge.setPackageName();
    bridge.initAdPlugin();
    bridge.loadAdPlugin();
    bridge.showFullAd();
    bridge::native::failedToLoadBanner();
    bridge::native::resetviewscale(100.0f);
    bridge::native::resetviewscale1();
    bridge::native::whenCloseFullAd();
    bridge::native::rewardAdSuccessCallback();
    bridge::native::rewardAdFailedCallback();
    // One list takes the calls from both directions, so an extra, lost or reordered call fails the
    // test. The scale 100.0f appears as "100".
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"setPackageName", "initAdPlugin", "loadAdPlugin",
                                        "showFullAd", "failedToLoadBanner", "resetviewscale 100",
                                        "resetviewscale1", "whenCloseFullAd",
                                        "rewardAdSuccessCallback", "rewardAdFailedCallback"}));
}

TEST_F(BridgeTest, ShareCallbackEndsTheShare) {
    // The flag is set by hand, so no share sheet has to be open.
    isShareRunning = true;
    bridge::native::saveShareCallback();
    EXPECT_FALSE(isShareRunning);
    bridge::native::saveShareCallback();  // a second dismissal changes nothing
    EXPECT_FALSE(isShareRunning);
}

TEST_F(BridgeTest, DateTimeTextComesFromTheEngineCalendar) {
    const char* const previous = std::getenv("TZ");
    // The zone text is copied because setenv may invalidate the pointer from getenv; afterwards
    // the pointer serves only to tell "unset" from "set".
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    engine::director().setEpoch(shell_test::kEpoch);
    EXPECT_EQ(CommanBridge::getInstance().getCurrentDateTime(), "Sun, 5 Jan 2025 9:7:3");
    // 9:07:03 plus 15 hours is 24:07:03; taking off 7 minutes and 3 seconds leaves exactly
    // 24:00:00, the first second of Monday.
    engine::director().setEpoch(shell_test::kEpoch + 15 * 3600 - 7 * 60 - 3);  // midnight
    EXPECT_EQ(CommanBridge::getInstance().getCurrentDateTime(), "Mon, 6 Jan 2025 0:0:0");
    // The zone belongs to the whole process, so later tests would inherit UTC without this. A
    // failed EXPECT does not return, so the restore still runs after one.
    if (previous != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
