// The store opening whatever file it finds in the data folder: the input is the store file and,
// after it, the write-ahead log a killed process may have left (the split is in the last four
// bytes). Whatever the store makes of it, every value it accepts for writing reads back, before
// and after reopening, and what was stored and not written over is still there.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/store.h"

namespace {

namespace fs = std::filesystem;

// On standard output: scripts/fuzz closes standard error, where the game logs.
[[noreturn]] void fail(const char* what, const std::string& key) {
    std::printf("store fuzz: %s (key '%s')\n", what, key.c_str());
    std::fflush(stdout);
    std::abort();
}

const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("ll-store-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    if (bytes.empty()) return;
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t filesMovedAside(const fs::path& dir) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
    return n;
}

// The keys the game writes, of every type.
const std::map<std::string, engine::Store::Entry> kWrites = {
    {"isMusicOn", {"bool", "true"}},
    {"Player_Selected_Color_3", {"int", "-7"}},
    {"AdScaleRatio", {"float", "0.95"}},
    {"savedGameData", {"text", "{\"Game_1\":{\"name_1\":\"\xc3\xa9\\u0000\"}}"}},
};

void write(engine::Store& store) {
    store.setBool("isMusicOn", true);
    store.setInt("Player_Selected_Color_3", -7);
    store.setFloat("AdScaleRatio", 0.95f);
    store.setString("savedGameData", kWrites.at("savedGameData").value);
}

// Every written value, and every other value that was there before, as it was.
void expectHeld(const engine::Store& store, std::map<std::string, engine::Store::Entry> kept) {
    for (const auto& [key, entry] : kWrites) kept[key] = entry;
    const auto all = store.all();
    for (const auto& [key, entry] : kept) {
        const auto at = all.find(key);
        if (at == all.end()) fail("a stored value is gone", key);
        if (at->second.type != entry.type || at->second.value != entry.value)
            fail("a stored value changed", key);
    }
    if (!store.getBool("isMusicOn") || store.getInt("Player_Selected_Color_3") != -7 ||
        store.getFloat("AdScaleRatio") != 0.95f)
        fail("a typed read differs from the write", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto split = input.ConsumeIntegral<std::uint32_t>();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const std::size_t dbSize = std::min<std::size_t>(split, bytes.size());

    const fs::path& dir = folder();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const fs::path path = dir / "store.db";
    writeFile(path, bytes.substr(0, dbSize));
    writeFile(dir / "store.db-wal", bytes.substr(dbSize));

    std::map<std::string, engine::Store::Entry> kept;
    {
        engine::Store store(path.string());
        kept = store.all();
        // Hostile texts read as numbers of every type, and by prefix.
        for (const auto& [key, entry] : kept) {
            (void)store.getBool(key);
            (void)store.getInt(key);
            (void)store.getFloat(key);
            if (store.getString(key) != entry.value) fail("a read differs from the listing", key);
            if (!store.contains(key)) fail("a listed key is missing", key);
        }
        for (const auto& key : store.keysStartingWith("Player_"))
            if (!kept.count(key)) fail("a key by prefix is not listed", key);
        write(store);
        for (const auto& [key, entry] : kWrites) kept.erase(key);
        if (!kept.empty()) {
            const std::string gone = kept.begin()->first;
            store.remove(gone);
            if (store.contains(gone)) fail("a removed key is still there", gone);
            kept.erase(gone);
        }
        expectHeld(store, kept);
    }
    // A store this process wrote opens clean: nothing more is moved aside.
    const std::size_t aside = filesMovedAside(dir);
    engine::Store again(path.string());
    expectHeld(again, kept);
    if (filesMovedAside(dir) != aside) fail("the store just written was moved aside", "");
    return 0;
}
