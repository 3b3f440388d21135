/*
 * Checks the host interface at three levels: the default host that answers nothing, the swap of
 * the current host, and the recording host that other tests script. The current host is a
 * process-wide pointer, so a test that installs a local one must put the default back before that
 * object dies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/host.h"
#include "bridge/recording_host.h"
#include "engine/log.h"

namespace {

using bridge::RecordingHost;
using Call = RecordingHost::Call;

// A function-local static outlives each test, so the log observer needs no capture; the test
// clears it before use.
std::vector<std::string>& logged() {
    static std::vector<std::string> lines;
    return lines;
}

TEST(BridgeHost, DefaultHostReachesNothingAndLogsEachCall) {
    logged().clear();
    engine::setLogObserver([](const std::string& line) { logged().push_back(line); });
    bridge::Host& host = bridge::currentHost();
    EXPECT_FALSE(host.callVoid("showExitPop"));
    EXPECT_FALSE(host.callVoidString("sharePhoto", "/data/Saved_Image.png"));
    // An empty optional means the host could not be asked, which differs from an answer of false.
    EXPECT_EQ(host.callBool("isConnected"), std::nullopt);
    // The observer is removed before the ASSERT below, which would leave the test early on
    // failure.
    engine::setLogObserver(nullptr);
    ASSERT_EQ(logged().size(), 3u);
    EXPECT_NE(logged()[0].find("showExitPop"), std::string::npos);
    EXPECT_NE(logged()[1].find("sharePhoto"), std::string::npos);
    EXPECT_NE(logged()[2].find("isConnected"), std::string::npos);
}

TEST(BridgeHost, CurrentHostCanBeReplacedAndRestored) {
    RecordingHost recording;
    // The setter returns the host it replaces, and null stands for the default one.
    EXPECT_EQ(bridge::setCurrentHost(&recording), nullptr);
    EXPECT_EQ(&bridge::currentHost(), &recording);
    EXPECT_TRUE(bridge::currentHost().callVoid("showLoadingBar"));
    EXPECT_EQ(recording.count("showLoadingBar"), 1);

    RecordingHost other;
    EXPECT_EQ(bridge::setCurrentHost(&other), &recording);
    EXPECT_EQ(bridge::setCurrentHost(nullptr), &other);
    EXPECT_FALSE(bridge::currentHost().callVoid("showLoadingBar"));
    // Still 1: the call just made went to the default host.
    EXPECT_EQ(recording.count("showLoadingBar"), 1);
}

TEST(BridgeHost, RecordingHostRecordsAnswersAndMissesAsScripted) {
    RecordingHost host;
    host.setResult("isConnected", true);
    host.setMissing("showNetworkErrorMessage");
    std::vector<Call> observed;
    host.setObserver([&observed](const Call& call) { observed.push_back(call); });

    EXPECT_EQ(host.callBool("isConnected"), true);
    EXPECT_EQ(host.callBool("showApplovinRewardAd"), false);  // unscripted: false
    EXPECT_FALSE(host.callVoid("showNetworkErrorMessage"));
    EXPECT_TRUE(host.callVoidString("sharePhoto", "/tmp/Saved_Image.png"));
    // Missing wins over the scripted true until it is switched off again.
    host.setMissing("isConnected");
    EXPECT_EQ(host.callBool("isConnected"), std::nullopt);
    host.setMissing("isConnected", false);
    host.setResult("isConnected", false);
    EXPECT_EQ(host.callBool("isConnected"), false);

    // A missed call is recorded too, with no answer and a false last field, so isConnected counts
    // three times.
    const std::vector<Call> expected = {
        {"isConnected", std::nullopt, true, true},
        {"showApplovinRewardAd", std::nullopt, false, true},
        {"showNetworkErrorMessage", std::nullopt, std::nullopt, false},
        {"sharePhoto", "/tmp/Saved_Image.png", std::nullopt, true},
        {"isConnected", std::nullopt, std::nullopt, false},
        {"isConnected", std::nullopt, false, true},
    };
    EXPECT_EQ(host.calls(), expected);
    EXPECT_EQ(observed, expected);
    EXPECT_EQ(host.count("isConnected"), 3);
    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
