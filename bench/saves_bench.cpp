// The saved-match document of a long list against what RapidJSON alone needs for the same text,
// and a hostile document of a million empty members.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/log.h"
#include "saves/saved_games.h"

namespace {

constexpr int kRecords = 6000;

// A running four-seat match; n varies the numbers so no two records are alike.
playareaInfo record(int n) {
    playareaInfo r;
    r.TotalNoPlayer_Original = r.TotalNoPlayer = 4;
    r.currentPlayer = 1 + n % 4;
    r.currentDiceCount = 1 + n % 6;
    r.saveGameTime = "Sun, 5 Jan 2025 9:7:" + std::to_string(n % 60);
    for (int p = 1; p <= 4; ++p) {
        r.name[p] = "Player " + std::to_string(p) + " of " + std::to_string(n);
        r.isPlayerEnable[p] = true;
        r.CountGoOutSide[p] = 5 + (n + p) % 4;
        r.isOneTimeGoOut[p] = (n + p) % 2 == 0;
        for (int k = 1; k <= 4; ++k) {
            r.cookery_current[p][k] = (n + 13 * p + k) % 53;
            r.cookery_scale[p][k] = k == 1 ? 0.8f : 1.0f;
            r.cookery_zorder[p][k] = 1 + k;
            r.cookery_position[p][k] = {100.25f + static_cast<float>(n % 500), 200.5f + 10.0f * k};
        }
    }
    return r;
}

const std::vector<playareaInfo>& records() {
    static const std::vector<playareaInfo> list = [] {
        std::vector<playareaInfo> out;
        for (int i = 0; i < kRecords; ++i) out.push_back(record(i));
        return out;
    }();
    return list;
}

const std::string& document() {
    static const std::string text = saves::writeSavedGames(records());
    return text;
}

void BM_SavedGamesRead(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        std::vector<playareaInfo> out;
        saves::readSavedGames(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SavedGamesRead)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParseOnly(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        benchmark::DoNotOptimize(doc.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_SavedGamesWrite(benchmark::State& state) {
    const std::vector<playareaInfo>& list = records();
    for (auto _ : state) {
        std::string text = saves::writeSavedGames(list);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_SavedGamesWrite)->Unit(benchmark::kMillisecond);

// The same text written from a parsed document: RapidJSON's own writing speed.
void BM_RapidJsonWriteOnly(benchmark::State& state) {
    rapidjson::Document doc;
    doc.Parse(document().data(), document().size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        std::string text(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_RapidJsonWriteOnly)->Unit(benchmark::kMillisecond);

// A million "Game_<n>" members that are empty objects: none is a match.
void BM_SavedGamesReadMillionEmptyMembers(benchmark::State& state) {
    std::string text = "{";
    for (int i = 1; i <= 1000000; ++i) text += "\"Game_" + std::to_string(i) + "\":{},";
    text.back() = '}';
    engine::setLogObserver(nullptr);
    for (auto _ : state) {
        std::vector<playareaInfo> out;
        saves::readSavedGames(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SavedGamesReadMillionEmptyMembers)->Unit(benchmark::kMillisecond);

}  // namespace
