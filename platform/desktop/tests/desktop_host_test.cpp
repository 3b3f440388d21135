/*
 * Checks the desktop host's dealings with the system: reading the route tables, finding the
 * pictures folder, copying a shared picture, and answering the game's calls when headless. The
 * route test feeds in table text and needs no machine state. The others work in a temporary folder
 * made for each test, with environment variables swapped through ScopedEnv and a small script in
 * place of the real xdg-user-dir. The last test steps the director to show which answers arrive
 * only in the next frame.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ads/ad_mediator.h"
#include "bridge/host.h"
#include "desktop_host.h"
#include "engine/director.h"
#include "shell/globals.h"

namespace {

namespace fs = std::filesystem;

// An environment variable set for one test and put back after it.
class ScopedEnv {
  public:
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // no longer hold after the change.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // An empty old_ means the variable was not set before, so it is removed, not set to an empty
    // text.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in this buffer with a unique ending, so the string
        // has to be writable and holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "ll-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        engine::director().reset();
        // With an error code remove_all reports a failure without throwing, so a leftover file
        // cannot break the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Gives an empty string when the file cannot be opened, so compare with a text that is not
    // empty to prove that it exists.
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line runs.
    static void writeFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A stand-in for xdg-user-dir on PATH that prints output.
    void fakeXdgUserDir(const std::string& output) const {
        const fs::path bin = dir_ / "bin";
        fs::create_directories(bin);
        // The script fails unless it is asked for PICTURES. The output is placed between single
        // quotes in the shell text, so it must not contain one itself.
        writeFile(bin / "xdg-user-dir",
                  "#!/bin/sh\n[ \"$1\" = PICTURES ] || exit 1\nprintf '%s\\n' '" + output + "'\n");
        // Without the execute permission the script could not be run from PATH.
        fs::permissions(bin / "xdg-user-dir", fs::perms::owner_all);
    }

    fs::path dir_;
};

// The texts have the layout of Linux's /proc/net/route and /proc/net/ipv6_route. A default route
// counts only if it is up and its interface is in the usable set, and one such route in either
// table is enough.
TEST(DesktopNetwork, DefaultRouteMustGoThroughAnInterfaceThatCanCarryIt) {
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string v4Default = header +
                                  "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                                  "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string v4LocalOnly =
        header + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    // Differs from v4Default in its flags, 0002 instead of 0003: the lowest bit, which marks a
    // route as up, is clear.
    const std::string v4DefaultDown =
        header + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "fe800000000000000000000000000001 00000400 00000001 00000000 00000003     wlan0\n";
    // A table can hold an all-zero destination that leads nowhere. This one is a reject entry on
    // lo, which is not in the usable set of its case either.
    const std::string v6Unreachable =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
    // The two table texts, the names of the interfaces able to carry traffic, and the expected
    // answer. Missing or malformed tables must give false.
    struct Case {
        const char* name;
        std::string v4, v6;
        std::set<std::string> usable;
        bool online;
    };
    const Case cases[] = {
        {"v4 default via a usable interface", v4Default, "", {"eth0"}, true},
        {"v4 default via an interface that is down", v4Default, "", {"wlan0"}, false},
        {"only the local network", v4LocalOnly, "", {"eth0"}, false},
        {"default route not up", v4DefaultDown, "", {"eth0"}, false},
        {"v6 default", header, v6Default, {"wlan0"}, true},
        {"v6 reject route on loopback", header, v6Unreachable, {"eth0"}, false},
        {"tables missing", "", "", {"eth0"}, false},
        {"garbage", "eth0 zz yy", "eth0\n\n\t", {"eth0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(desktop::hasDefaultRoute(c.v4, c.v6, c.usable), c.online);
    }
}

TEST_F(DesktopHostTest, PicturesFolderComesFromXdgUserDirOrTheHomeFolder) {
    const std::string home = (dir_ / "home").string();
    const ScopedEnv homeEnv("HOME", home);
    {
        // This folder does not exist, so no xdg-user-dir can be found and the answer must fall
        // back to Pictures under HOME. The block ends before PATH is set again, so the original
        // value is back by then.
        const ScopedEnv path("PATH", (dir_ / "nowhere").string());
        EXPECT_EQ(desktop::picturesFolder(), home + "/Pictures");
    }
    // The test's own folder comes first, so its script is found before an installed xdg-user-dir.
    const ScopedEnv path("PATH", (dir_ / "bin").string() + ":/usr/bin:/bin");
    struct Case {
        std::string printed, folder;
    };
    // Only an absolute path other than the home folder is taken as printed; the home folder
    // itself, a relative path and an empty line all lead to the fallback.
    const Case cases[] = {
        {(dir_ / "Bilder").string(), (dir_ / "Bilder").string()},
        {home, home + "/Pictures"},  // what it prints when no folder is configured
        {"relative/Pics", home + "/Pictures"},
        {"", home + "/Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        fakeXdgUserDir(c.printed);
        EXPECT_EQ(desktop::picturesFolder(), c.folder);
    }
}

TEST_F(DesktopHostTest, SharedPictureIsCopiedUnderADatedNameThatNeverOverwrites) {
    const ScopedEnv tz("TZ", "UTC");
    // Makes the C library read the new TZ, as not every local time function does so itself. The
    // expected names below hold only in UTC.
    tzset();
    const fs::path source = dir_ / "Saved_Image.png";
    writeFile(source, "picture one");
    // Neither level exists yet, so the first copy also shows that missing folders are created.
    const fs::path folder = dir_ / "Pictures" / "nested";
    const std::time_t when = 1736068023;  // 2025-01-05 09:07:03 UTC

    const auto first = desktop::copyPictureInto(source.string(), folder.string(), when);
    ASSERT_TRUE(first);
    EXPECT_EQ(fs::path(*first), folder / "Ludo & Ladders 2025-01-05 09-07-03.png");
    EXPECT_EQ(readFile(*first), "picture one");

    writeFile(source, "picture two");
    // The same second gives the same name, which is taken, so the copy gets " (2)" before the
    // extension and the first picture keeps its content.
    const auto second = desktop::copyPictureInto(source.string(), folder.string(), when);
    ASSERT_TRUE(second);
    EXPECT_EQ(fs::path(*second), folder / "Ludo & Ladders 2025-01-05 09-07-03 (2).png");
    EXPECT_EQ(readFile(*second), "picture two");
    EXPECT_EQ(readFile(*first), "picture one");

    EXPECT_FALSE(desktop::copyPictureInto((dir_ / "missing.png").string(), folder.string(), when));
    EXPECT_FALSE(desktop::copyPictureInto(dir_.string(), folder.string(), when));  // a folder
    // A plain file stands where a parent folder would be needed, so the target folder cannot be
    // created.
    writeFile(dir_ / "file", "x");
    EXPECT_FALSE(desktop::copyPictureInto(source.string(), (dir_ / "file" / "sub").string(), when));
    // Just the two good copies are there: the failed ones left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

// Counts failed banners and ignores every other call, so a test can see when the host reports one.
class BannerFailures final : public ads::AdMediator {
  public:
    int failures = 0;
    void setPackageName() override {}
    void initAdPlugin() override {}
    void loadAdPlugin() override {}
    void showFullAd() override {}
    void failedToLoadBanner() override { ++failures; }
    void resetviewscale(float) override {}
    void resetviewscale1() override {}
    void whenCloseFullAd() override {}
    void rewardAdSuccessCallback() override {}
    void rewardAdFailedCallback() override {}
};

TEST_F(DesktopHostTest, HeadlessHostShowsNothingAndClosesTheShareSheetInTheNextFrame) {
    const auto host = desktop::makeHost(true, true);
    EXPECT_TRUE(host->callVoid("showExitPop"));
    EXPECT_TRUE(host->callVoid("showLoadingBar"));
    EXPECT_TRUE(host->callVoid("showNetworkErrorMessage"));
    // The command line decides, whatever the machine's network says.
    EXPECT_EQ(host->callBool("isConnected"), true);
    // Same headless host with the second argument false: that argument alone sets the answer.
    EXPECT_EQ(desktop::makeHost(true, false)->callBool("isConnected"), false);
    // No ad network on the desktop: a banner asked for fails in the next frame.
    BannerFailures mediator;
    // The mediator is a local object, so the previous one is kept to be put back at the end.
    ads::AdMediator* const previous = ads::setAdMediator(&mediator);
    EXPECT_TRUE(host->callVoid("facebookBannerLoad"));
    EXPECT_TRUE(host->callVoid("appLovinBannerUnLoad"));
    // No value at all, as opposed to false: the host gives no answer to this call.
    EXPECT_EQ(host->callBool("showApplovinRewardAd"), std::nullopt);

    // Set by hand to stand for a share in progress, so that the test can see the host clear it.
    isShareRunning = true;
    EXPECT_TRUE(host->callVoidString("sharePhoto", (dir_ / "Saved_Image.png").string()));
    EXPECT_TRUE(isShareRunning);
    // Both effects are still pending here. One stepped frame then clears the flag and reports a
    // single failure: loading the banner counts, unloading it does not.
    EXPECT_EQ(mediator.failures, 0);
    engine::director().stepFrame();
    EXPECT_FALSE(isShareRunning);
    EXPECT_EQ(mediator.failures, 1);
    EXPECT_FALSE(fs::exists(dir_ / "Pictures"));
    // Must happen before the local mediator goes out of scope, or the global pointer would refer
    // to a destroyed object.
    ads::setAdMediator(previous);
}

}  // namespace
