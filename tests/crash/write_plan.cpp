/*
 * Derives numbered writes from a seed, carries them out through the bridge and checks a store for
 * them. planned depends on nothing but seed and number, so two processes can each work out write n
 * without exchanging its contents. perform and holds are counterparts: what perform stores for a
 * kind, holds reads back under the same key and compares. A new kind therefore needs a branch in
 * planned, perform, holds and describe.
 */
#include "write_plan.h"

#include <vector>

#include "bridge/CommanBridge.h"
#include "engine/random.h"
#include "saves/saved_games.h"
#include "saves_test_records.h"
#include "shell/globals.h"

namespace crash {

namespace {

constexpr const char* kSavedGames = "savedGameData";

engine::Random generatorFor(uint64_t seed, uint64_t n) {
    engine::Random r;
    // Each number gets a generator of its own, so write 500 can be planned without drawing for 1
    // to 499 first. The unsigned arithmetic wraps on overflow.
    r.seed(seed * 0x9E3779B97F4A7C15ull + n);
    return r;
}

// The number leads and only x's follow it, so the texts of two different writes never match,
// whatever their lengths.
std::string textOf(engine::Random& r, uint64_t n) {
    // Mostly names; now and then a long text, so a write spans several database pages.
    std::string t = "w" + std::to_string(n);
    if (r.uniform(0, 9) == 0) t += std::string(static_cast<size_t>(r.uniform(1000, 20000)), 'x');
    return t;
}

std::vector<playareaInfo> recordsOf(const Write& w) {
    std::vector<playareaInfo> list;
    // The argument cycles through 2 to 6: i = 4 gives 6 and i = 5 gives 2 again.
    for (int i = 0; i < w.number; ++i) list.push_back(saves_test::freshMatch(2 + i % 5));
    // back() needs at least one record, and planned draws the count from 1 upwards. The mark on
    // the last record lets holds tell this list from another write's list of the same length.
    list.back().name[1] = w.text;
    return list;
}

}  // namespace

Write planned(uint64_t seed, uint64_t n) {
    engine::Random r = generatorFor(seed, n);
    Write w;
    w.n = n;
    switch (r.uniform(0, 6)) {
        case 0:
            w.kind = Kind::Bool;
            w.key = r.uniform(0, 1) ? "isMusicOn" : "isSoundOn";
            w.flag = r.uniform(0, 1) == 1;
            break;
        case 1:
            w.kind = Kind::Int;
            w.key = "Player_Selected_Color_" + std::to_string(r.uniform(1, 6));
            // Kept small enough for an int: n = 1000007 stores 7.
            w.number = static_cast<int>(n % 1000000);
            break;
        case 2:
            w.kind = Kind::Float;
            w.key = "AdScaleRatio";
            // Dividing by a power of two is exact in a float (512 gives 0.5), so holds can compare
            // with ==.
            w.real = static_cast<float>(r.uniform(1, 1024)) / 1024;
            break;
        case 3:
        case 4:
            w.kind = Kind::Text;
            w.key = "Player_Name_" + std::to_string(r.uniform(1, 6));
            w.text = textOf(r, n);
            break;
        default:
            w.kind = Kind::Matches;
            w.key = kSavedGames;
            w.number = r.uniform(1, 40);
            w.text = "m" + std::to_string(n);
            break;
    }
    return w;
}

void perform(const Write& w) {
    switch (w.kind) {
        case Kind::Bool:
            CommanBridge::SetBoolUserDefault(w.key, w.flag);
            return;
        case Kind::Int:
            CommanBridge::SetIntUserDefault(w.key, w.number);
            return;
        case Kind::Float:
            CommanBridge::SetFloatUserDefault(w.key, w.real);
            return;
        case Kind::Text:
            CommanBridge::SetStringUserDefault(w.key, w.text);
            return;
        case Kind::Matches:
            // updateSavedGameData takes no list, so the global one is replaced first.
            gameSaveData = recordsOf(w);
            CommanBridge::getInstance().updateSavedGameData();
            return;
    }
}

bool holds(const engine::Store& store, const Write& w) {
    switch (w.kind) {
        case Kind::Bool:
            // contains is asked too, so a missing key never counts, whatever getBool answers for
            // it.
            return store.contains(w.key) && store.getBool(w.key) == w.flag;
        case Kind::Int:
            return store.getInt(w.key) == w.number;
        case Kind::Float:
            return store.getFloat(w.key) == w.real;
        case Kind::Text:
            return store.getString(w.key) == w.text;
        case Kind::Matches: {
            std::vector<playareaInfo> list;
            return saves::readSavedGames(store.getString(w.key), list) &&
                   list.size() == static_cast<size_t>(w.number) && list.back().name[1] == w.text;
        }
    }
    return false;
}

std::string describe(const Write& w) {
    std::string value;
    switch (w.kind) {
        case Kind::Bool:
            value = w.flag ? "true" : "false";
            break;
        case Kind::Int:
            value = std::to_string(w.number);
            break;
        case Kind::Float:
            value = std::to_string(w.real);
            break;
        case Kind::Text:
            // A text can run to about 20000 bytes; the first 20 still show its write number.
            value = w.text.substr(0, 20) + " (" + std::to_string(w.text.size()) + " bytes)";
            break;
        case Kind::Matches:
            value = std::to_string(w.number) + " records, the last named " + w.text;
            break;
    }
    return "write " + std::to_string(w.n) + ": \"" + w.key + "\" = " + value;
}

}  // namespace crash
