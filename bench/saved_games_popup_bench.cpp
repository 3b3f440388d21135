// Opening the saved-games popup of the multiplayer setup over many saved matches, drawn as a
// window draws: the longest frame from the tap to the popup at rest, against the median frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "headless_game.h"
#include "menus/LevelScreen_multiplayer.h"
#include "sample_records.h"
#include "shell/globals.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames from the tap on the saved-games button until the popup is at rest (it opens after
// 0.5 s and grows for a little more).
constexpr int kFramesAfterTap = 90;

void BM_OpenSavedGamesPopup(benchmark::State& state) {
    const std::vector<playareaInfo> records = bench::sampleRecords(static_cast<int>(state.range(0)));
    std::vector<double> frames;
    double longestOverMedian = 0, medianFrame = 0, longestFrame = 0;
    for (auto _ : state) {
        bench::HeadlessGame game;
        GameMode = 1;
        GameType = 2;
        gameSaveData = records;
        engine::director().setDrawingEnabled(false);  // the screen's entry is not measured
        game.run(LevelScreen_multiplayer::createScene());
        game.step(60);
        engine::director().setDrawingEnabled(true);
        game.step(1);
        auto* setup = dynamic_cast<LevelScreen_multiplayer*>(
            engine::director().runningScene()->mainLayer());

        frames.clear();
        const auto timed = [&frames] {
            const Clock::time_point start = Clock::now();
            engine::director().stepFrame();
            frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        };
        engine::Touch touch;
        const engine::Size s = setup->savedGamesButton()->contentSize();
        touch.location = setup->savedGamesButton()->nodeToWorldTransform().apply(
            {s.width / 2, s.height / 2});
        engine::director().postTouches(engine::TouchPhase::Began, {touch});
        timed();
        engine::director().postTouches(engine::TouchPhase::Ended, {touch});
        for (int i = 0; i < kFramesAfterTap; ++i) timed();
        if (!setup->isSaveListOpen()) state.SkipWithError("the popup did not open");

        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        if (sorted.back() / median >= longestOverMedian) {
            longestOverMedian = sorted.back() / median;
            medianFrame = median;
            longestFrame = sorted.back();
        }
    }
    state.counters["longest_over_median"] = longestOverMedian;
    state.counters["median_frame_ms"] = medianFrame * 1e3;
    state.counters["longest_frame_ms"] = longestFrame * 1e3;
}
BENCHMARK(BM_OpenSavedGamesPopup)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
