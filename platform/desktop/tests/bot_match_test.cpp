// The bot on the real four-player board: it plays every seat through the touch path until the
// result, and the same seeds replay the same match.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bot.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "ludo/PlayArea.h"
#include "session.h"
#include "shell/globals.h"
#include "shell/screen_metrics.h"

namespace automation {
namespace {

struct Match {
    std::vector<std::string> trace;
    bool finished = false;
    double seconds = 0;
};

// A four-player match from the deal, the bot on every seat, until the result is traced.
Match playMatch(uint64_t seed) {
    engine::Director& d = engine::director();
    d.reset();
    shell::resetMatchSetupState();
    engine::BackendConfig config;
    config.assetDir = assetDir();
    d.setBackend(engine::makeHeadlessBackend(config));
    d.setDrawingEnabled(false);
    d.setAssetDir(config.assetDir);
    d.openStore(":memory:");
    d.setAudio(engine::makeRecordingAudio());
    d.setEpoch(kDefaultEpoch);
    shell::applyScreenMetrics(shell::computeScreenMetrics(1080, 1920));
    TotalNoPlayer = 4;
    for (int c = 1; c <= 4; ++c) {
        isPlayerEnable[static_cast<size_t>(c)] = true;
        Player_name_color_wice[static_cast<size_t>(c)] = "P" + std::to_string(c);
    }
    engine::sharedRandom().seed(deriveSeed(seed, SeedStream::Shared));

    Match m;
    engine::trace::setSink([&m](std::string_view ev, const std::string& line) {
        if (ev == "sound" || ev == "store") return;
        m.trace.push_back(line);
        if (ev == "result") m.finished = true;
    });
    d.runWithScene(PlayArea::createScene());
    Bot bot(deriveSeed(seed, SeedStream::Bot));
    bot.setEnabled(true);
    constexpr int kLimit = 2 * 3600 * 60;  // two hours of game time
    for (int frame = 0; frame < kLimit && !m.finished; ++frame) {
        bot.beforeFrame();
        d.stepFrame();
    }
    m.seconds = d.time();
    engine::trace::setSink(nullptr);
    d.reset();
    shell::resetMatchSetupState();
    return m;
}

TEST(BotMatch, PlaysAFourPlayerMatchToTheResultAndReplaysIt) {
    const Match a = playMatch(4);
    ASSERT_TRUE(a.finished) << "no result after " << a.seconds << " s; trace lines "
                            << a.trace.size();
    size_t rolls = 0;
    for (const std::string& line : a.trace)
        rolls += line.find("\"ev\":\"roll\"") != std::string::npos;
    EXPECT_GT(rolls, 40u);

    const Match again = playMatch(4);
    EXPECT_EQ(a.trace, again.trace);
    const Match other = playMatch(5);
    EXPECT_NE(a.trace, other.trace);
}

}  // namespace
}  // namespace automation
