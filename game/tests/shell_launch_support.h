#pragma once
// Starts the game as a headless run does: a fresh director with the headless backend of a given
// window size, the recording audio, a store in a temporary data folder, a fixed calendar, the
// recording host and a recording ad mediator; then the application's launch. Launching again in
// the same test is the next start of the app on the same device (the store file stays).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_mediator.h"
#include "bridge/CommanBridge.h"
#include "bridge/host.h"
#include "bridge/recording_host.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/store.h"
#include "engine/system.h"
#include "engine/trace.h"
#include "shell/AppDelegate.h"
#include "shell/globals.h"

namespace shell_test {

// Sunday 5 January 2025, 09:07:03 UTC.
inline constexpr double kEpoch = 1736068023;

class RecordingAdMediator final : public ads::AdMediator {
  public:
    std::vector<std::string> calls;

    void setPackageName() override { calls.emplace_back("setPackageName"); }
    void initAdPlugin() override { calls.emplace_back("initAdPlugin"); }
    void loadAdPlugin() override { calls.emplace_back("loadAdPlugin"); }
    void showFullAd() override { calls.emplace_back("showFullAd"); }
    void failedToLoadBanner() override { calls.emplace_back("failedToLoadBanner"); }
    void resetviewscale(float h) override {
        calls.emplace_back("resetviewscale " + std::to_string(std::lround(h)));
    }
    void resetviewscale1() override { calls.emplace_back("resetviewscale1"); }
    void whenCloseFullAd() override { calls.emplace_back("whenCloseFullAd"); }
    void rewardAdSuccessCallback() override { calls.emplace_back("rewardAdSuccessCallback"); }
    void rewardAdFailedCallback() override { calls.emplace_back("rewardAdFailedCallback"); }
};

class LaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ll-shell-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        bridge::setCurrentHost(&host);
        ads::setAdMediator(&ads);
    }

    void TearDown() override {
        app_.reset();
        engine::trace::setSink(nullptr);
        engine::setUrlOpener(nullptr);
        bridge::setCurrentHost(nullptr);
        ads::setAdMediator(nullptr);
        engine::director().reset();
        shell::resetMatchSetupState();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The director as a headless run sets it up, with no scene yet; the match setup state is
    // back at its values of a fresh process.
    void startDirector(int width = 1080, int height = 1920) {
        app_.reset();
        engine::Director& d = engine::director();
        d.reset();
        shell::resetMatchSetupState();
        CommanBridge::getInstance().forgetLoadedSavedGames();
        d.setDataDir(dataDir_);
        d.setAssetDir(LL_ASSET_DIR);
        d.openStore(storePath());
        engine::BackendConfig config;
        config.width = width;
        config.height = height;
        config.assetDir = LL_ASSET_DIR;
        auto backend = engine::makeHeadlessBackend(config);
        ASSERT_NE(backend, nullptr);
        d.setBackend(std::move(backend));
        d.setDrawingEnabled(false);  // the tests read the tree, not pixels
        d.setAudio(engine::makeRecordingAudio());
        d.setEpoch(kEpoch);
    }

    // A start of the app: the launch, then the first frame, which puts the splash screen on.
    void launch(int width = 1080, int height = 1920) {
        startDirector(width, height);
        app_ = shell::createApplication();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        engine::director().stepFrame();
    }

    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine::director().stepFrame();
    }
    void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60))); }
    // Frames until the director's clock reads t seconds since the director started.
    void stepUntil(double t) {
        while (engine::director().time() < t - 1e-6) engine::director().stepFrame();
    }

    [[nodiscard]] static std::string runningScreen() {
        const engine::Scene* scene = engine::director().runningScene();
        return scene != nullptr ? scene->screenName() : std::string();
    }
    [[nodiscard]] static std::vector<std::string> stackScreens() {
        std::vector<std::string> names;
        for (const engine::Scene* s : engine::director().sceneStack())
            names.push_back(s->screenName());
        return names;
    }
    [[nodiscard]] static engine::Store& store() { return engine::director().store(); }
    [[nodiscard]] static engine::Audio& audio() { return engine::director().audio(); }
    [[nodiscard]] engine::Application& app() { return *app_; }
    [[nodiscard]] std::string storePath() const { return dataDir_ + "/store.sqlite"; }
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }

    bridge::RecordingHost host;
    RecordingAdMediator ads;

  private:
    std::string dataDir_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace shell_test
