// The saved-match document of a long list against what RapidJSON alone needs for the same text,
// and a hostile document of a million empty members.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/log.h"
#include "sample_records.h"
#include "saves/saved_games.h"

namespace {

constexpr int kRecords = 6000;

// Built on the first call and kept for the whole run, so the read and write benchmarks share one
// list and making it stays out of their timed loops.
const std::vector<playareaInfo>& records() {
    static const std::vector<playareaInfo> list = bench::sampleRecords(kRecords);
    return list;
}

// Also built once. A benchmark that first needs it for the byte count makes it after the timed
// loop, so that cost is not measured.
const std::string& document() {
    static const std::string text = saves::writeSavedGames(records());
    return text;
}

void BM_SavedGamesRead(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        // A fresh list on each pass, so its growth and release are part of the measured time.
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
        // The iterative flag makes RapidJSON keep its parse state on its own stack instead of
        // recursing, so deep nesting does not use up the call stack.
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
    // The text of each pass is gone by now, so the size comes from document(), which was written
    // from the same list.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_SavedGamesWrite)->Unit(benchmark::kMillisecond);

// The same text written from a parsed document: RapidJSON's own writing speed.
void BM_RapidJsonWriteOnly(benchmark::State& state) {
    rapidjson::Document doc;
    // Parsed once before the loop, so that only the writing is timed.
    doc.Parse(document().data(), document().size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        // Copied out of the buffer so that each pass ends with a std::string, as writeSavedGames
        // does.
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
    // Each member was added with a trailing comma, and the last comma becomes the closing brace:
    // with two members, {"Game_1":{},"Game_2":{}, turns into {"Game_1":{},"Game_2":{}}.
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
