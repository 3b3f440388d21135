// The cost of one store set with a 5 MB value stored beside it against an empty store and
// against a store that rewrites its whole file on each set, and of opening a store (with its
// integrity check) as a launch does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "engine/store.h"

namespace {

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ll-store-bench-XXXXXX");
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    [[nodiscard]] std::string file(const char* name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Arg: size in bytes of the value stored beside the one being set (0 = empty store).
void BM_StoreSetBeside(benchmark::State& state) {
    BenchDir dir;
    engine::Store store(dir.file("store.db"));
    const auto beside = static_cast<size_t>(state.range(0));
    if (beside > 0) store.setString("savedGameData", std::string(beside, 'g'));
    int i = 0;
    for (auto _ : state) store.setInt("AD_SHOW_COUNTER", ++i);
    state.SetLabel(beside > 0 ? "5 MB value beside" : "empty store");
}
BENCHMARK(BM_StoreSetBeside)->Arg(0)->Arg(5 << 20)->Unit(benchmark::kMicrosecond);

// A set of the large value itself, for scale (the saved-match list written at background).
void BM_StoreSetLargeValue(benchmark::State& state) {
    BenchDir dir;
    engine::Store store(dir.file("store.db"));
    std::string value(static_cast<size_t>(state.range(0)), 'g');
    for (auto _ : state) {
        value[0] = static_cast<char>('a' + state.iterations() % 26);
        store.setString("savedGameData", value);
    }
}
BENCHMARK(BM_StoreSetLargeValue)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

// Opening a store of the game's settings with a saved-match text of the given size beside them.
void BM_StoreOpen(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.file("store.db");
    {
        engine::Store store(path);
        for (int i = 1; i <= 6; ++i) store.setString("Player_Name_" + std::to_string(i), "Player");
        store.setString("savedGameData", std::string(static_cast<size_t>(state.range(0)), 'g'));
    }
    for (auto _ : state) {
        engine::Store store(path);
        benchmark::DoNotOptimize(store.getInt("AD_SHOW_COUNTER"));
    }
}
BENCHMARK(BM_StoreOpen)->Arg(40 << 10)->Arg(5 << 20)->Unit(benchmark::kMicrosecond);

// What a store that keeps its keys in one file does on every set: the whole contents written
// to a new file, synced, and renamed over the old one. Arg: the size of the value beside.
void BM_StoreRewriteWholeFile(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.file("store.txt");
    const std::string partial = path + ".part";
    std::map<std::string, std::string> values;
    values["savedGameData"] = std::string(static_cast<size_t>(state.range(0)), 'g');
    int i = 0;
    for (auto _ : state) {
        values["AD_SHOW_COUNTER"] = std::to_string(++i);
        const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (const auto& [key, value] : values) {
            const std::string line = key + '\t' + value + '\n';
            if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                state.SkipWithError("write failed");
        }
        ::fsync(fd);
        ::close(fd);
        std::rename(partial.c_str(), path.c_str());
    }
}
BENCHMARK(BM_StoreRewriteWholeFile)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
