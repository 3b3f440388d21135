/*
 * Prepares the shared director, log observer, match setup state and current host for one run of
 * the game, and clears them again on destruction. Since that state is shared, two instances must
 * not overlap: the second would reset the director under the first. Frames advance only through
 * run() and step().
 */
#include "headless_game.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "bridge/host.h"
#include "bridge/recording_host.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/log.h"
#include "shell/globals.h"
#include "shell/screen_metrics.h"

namespace bench {

// Defined here to keep the bridge headers out of the class header; the unique_ptr needs the full
// type where the constructor and destructor are compiled.
struct HeadlessGame::Host {
    bridge::RecordingHost host;
};

HeadlessGame::HeadlessGame() : host_(std::make_unique<Host>()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ll-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dataDir_ = pattern;
    engine::setLogObserver([](const std::string&) {});  // the figures, not the game's log
    engine::Director& d = engine::director();
    d.reset();
    shell::resetMatchSetupState();
    d.setDataDir(dataDir_);
    d.setAssetDir(LL_ASSET_DIR);
    d.openStore(dataDir_ + "/store.sqlite");
    engine::BackendConfig config;
    config.assetDir = LL_ASSET_DIR;
    d.setBackend(engine::makeHeadlessBackend(config));
    d.setAudio(engine::makeRecordingAudio());
    shell::applyScreenMetrics(shell::computeScreenMetrics(config.width, config.height));
    bridge::setCurrentHost(&host_->host);
}

HeadlessGame::~HeadlessGame() {
    engine::director().reset();
    // host_ is destroyed only after this body, so the current host pointer is cleared while the
    // host still exists.
    bridge::setCurrentHost(nullptr);
    shell::resetMatchSetupState();
    engine::setLogObserver(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessGame::run(std::unique_ptr<engine::Scene> scene) {
    engine::director().runWithScene(std::move(scene));
    step();
}

void HeadlessGame::step(int frames) {
    for (int i = 0; i < frames; ++i) engine::director().stepFrame();
}

}  // namespace bench
