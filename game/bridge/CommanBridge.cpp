/*
 * Joins the game to the engine's store and audio, the ad mediator and the host activity. Saved
 * matches take the longest path: getSavedGameData reads the stored text into the global
 * gameSaveData, while deletions and ended matches go through savedGamesChanged to
 * updateSavedGameData, which writes the whole list back. Records resumed but not yet ended wait in
 * resumed_, and storedList merges them in at each write. The list must be read before it is
 * written, which savedGamesLoaded_ guards.
 */
#include "bridge/CommanBridge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_mediator.h"
#include "bridge/date_time.h"
#include "bridge/host_calls.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/system.h"
#include "saves/saved_games.h"
#include "shell/globals.h"

namespace {

constexpr const char* kSavedGameDataKey = "savedGameData";
constexpr const char* kUnreadablePrefix = "savedGameData_unreadable_";
constexpr std::size_t kKeptCopies = 3;

constexpr float kMusicVolumeOn = 0.1f;
constexpr float kEffectsVolumeOn = 1.0f;
constexpr float kEffectsVolumeSilent = 0.001f;

engine::Store& store() {
    return engine::director().store();
}

}  // namespace

CommanBridge& CommanBridge::getInstance() {
    static CommanBridge instance;
    return instance;
}

// --- stored settings

void CommanBridge::SetIntUserDefault(const std::string& key, int value) {
    store().setInt(key, value);
    store().flush();
}

void CommanBridge::SetBoolUserDefault(const std::string& key, bool value) {
    store().setBool(key, value);
    store().flush();
}

void CommanBridge::SetFloatUserDefault(const std::string& key, float value) {
    store().setFloat(key, value);
    store().flush();
}

void CommanBridge::SetStringUserDefault(const std::string& key, const std::string& value) {
    store().setString(key, value);
    store().flush();
}

int CommanBridge::GetIntUserDefault(const std::string& key) {
    return store().getInt(key);
}

bool CommanBridge::GetBoolUserDefault(const std::string& key) {
    return store().getBool(key);
}

float CommanBridge::GetFloatUserDefault(const std::string& key) {
    return store().getFloat(key);
}

std::string CommanBridge::GetStringUserDefault(const std::string& key) {
    return store().getString(key);
}

// --- saved matches

void CommanBridge::updateSavedGameData() {
    if (savedGamesLoaded_) {
        const std::string text = resumed_.empty() ? saves::writeSavedGames(gameSaveData)
                                                  : saves::writeSavedGames(storedList());
        SetStringUserDefault(kSavedGameDataKey, text);
    } else {
        // Paused before the splash screen read the store: the empty list in memory is not the
        // player's, and writing it would wipe every saved match.
        engine::log("Saved games: not read from the store yet; stored list left as it is");
    }
    engine::log("Print Save Game Data : %s",
                engine::logExcerpt(GetStringUserDefault(kSavedGameDataKey)).c_str());
}

// Merges both lists in one pass: ahead of each resumed record go the gameSaveData records up to
// its before count. With A and C in memory and B resumed at before 1, the result is A, B, C. next
// does not go back, so resumed_ must stay ordered by before.
std::vector<playareaInfo> CommanBridge::storedList() const {
    std::vector<playareaInfo> list;
    list.reserve(gameSaveData.size() + resumed_.size());
    std::size_t next = 0;
    for (const StillStored& r : resumed_) {
        // The clamp keeps the index valid if gameSaveData has become shorter than the count.
        const std::size_t before = std::min(r.before, gameSaveData.size());
        for (; next < before; ++next) list.push_back(gameSaveData[next]);
        list.push_back(r.record);
    }
    for (; next < gameSaveData.size(); ++next) list.push_back(gameSaveData[next]);
    return list;
}

void CommanBridge::getSavedGameData() {
    const std::string text = GetStringUserDefault(kSavedGameDataKey);
    std::size_t leftOut = 0;
    const bool read = saves::readSavedGames(text, gameSaveData, &leftOut);
    // Kept before the flag below allows writes, because the next write replaces the stored text
    // with what is in memory. Empty text, as from a missing key, has nothing to keep.
    if (!text.empty() && (!read || leftOut > 0)) keepUnreadableSavedGames(text, leftOut);
    savedGamesLoaded_ = true;
}

// resumed_ can be dropped because its records are still in the stored text; the next read brings
// them back as ordinary matches. serials_ runs on, so new serials do not start over.
void CommanBridge::forgetLoadedSavedGames() {
    savedGamesLoaded_ = false;
    resumed_.clear();
    lastResumed_ = 0;
}

void CommanBridge::savedGamesChanged() {
    // A change made before the list was read would otherwise be lost at the next pause.
    if (!savedGamesLoaded_) {
        // Moved aside because the read replaces gameSaveData; the early changes then follow the
        // stored records.
        std::vector<playareaInfo> changed = std::move(gameSaveData);
        gameSaveData.clear();
        getSavedGameData();
        gameSaveData.insert(gameSaveData.end(), changed.begin(), changed.end());
    }
    updateSavedGameData();
}

// Resumed records written after the removed one keep their place among the others.
void CommanBridge::shiftResumedAfter(std::size_t index) {
    // Equal counts stay: a record with before 1 sits ahead of index 1, so removing index 1 leaves
    // it, while before 2 becomes 1.
    for (StillStored& r : resumed_)
        if (r.before > index) --r.before;
}

void CommanBridge::deleteSavedGame(std::size_t index) {
    if (index >= gameSaveData.size()) return;
    gameSaveData.erase(gameSaveData.begin() + static_cast<std::ptrdiff_t>(index));
    shiftResumedAfter(index);
    savedGamesChanged();
}

// From A, B, C, resuming index 1 keeps B with before 1 and leaves A, C; resuming index 1 again
// keeps C with before 1, placed after B, so the merge still gives A, B, C.
void CommanBridge::resumeSavedGame(std::size_t index) {
    if (index >= gameSaveData.size()) return;
    // After the resumed records already written before it, ahead of those after it.
    const auto at = std::find_if(resumed_.begin(), resumed_.end(),
                                 [index](const StillStored& r) { return r.before > index; });
    lastResumed_ = ++serials_;
    resumed_.insert(at, {index, std::move(gameSaveData[index]), lastResumed_});
    gameSaveData.erase(gameSaveData.begin() + static_cast<std::ptrdiff_t>(index));
    shiftResumedAfter(index);
    // The stored text already holds the record where it was: nothing to write.
}

void CommanBridge::resumedMatchEnded() {
    // Leaving 0 behind makes a second report remove nothing: serials start at 1, so 0 matches no
    // record. The write below happens either way, since the board may have appended a new record.
    const unsigned ended = std::exchange(lastResumed_, 0);
    std::erase_if(resumed_, [ended](const StillStored& r) { return r.serial == ended; });
    savedGamesChanged();
}

namespace {

// The <unix time> and <n> of a kept copy's key ("..._<time>" or "..._<time>_<n>"), for age.
std::pair<long long, long long> keptAge(std::string_view key) {
    // The key must start with the prefix. A rest of "1700000000_2" gives {1700000000, 2}; without
    // a suffix n stays 1, and a time that cannot be parsed stays 0.
    key.remove_prefix(std::string_view(kUnreadablePrefix).size());
    long long time = 0, n = 1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), time);
    if (error == std::errc{} && end != key.data() + key.size() && *end == '_')
        std::from_chars(end + 1, key.data() + key.size(), n);
    return {time, n};
}

}  // namespace

// One copy per distinct text, and only the newest few: every launch on the same unreadable
// text would otherwise add another full copy.
void CommanBridge::keepUnreadableSavedGames(const std::string& text, std::size_t leftOut) {
    std::vector<std::string> kept = store().keysStartingWith(kUnreadablePrefix);
    for (const std::string& key : kept) {
        if (store().getString(key) != text) continue;
        engine::log("Saved games: the stored text could not be read in full; it is already kept "
                    "under \"%s\"",
                    key.c_str());
        return;
    }
    // Newer than every copy of the same second, so age order stays the order of keeping.
    const auto now = static_cast<long long>(std::floor(engine::director().calendarTime()));
    long long sameSecond = 0;
    for (const std::string& k : kept) {
        const auto [time, n] = keptAge(k);
        if (time == now) sameSecond = std::max(sameSecond, n);
    }
    std::string key = kUnreadablePrefix + std::to_string(now);
    // The first copy of a second has no suffix and counts as 1, so the next gets _2; with _3 as
    // the highest, the new one is _4.
    if (sameSecond > 0) key += "_" + std::to_string(sameSecond + 1);
    SetStringUserDefault(key, text);
    if (leftOut > 0) {
        engine::log(
            "Saved games: %zu stored entries could not be read; the stored text is kept "
            "under \"%s\"",
            leftOut, key.c_str());
    } else {
        engine::log("Saved games: the stored text could not be read; it is kept under \"%s\"",
                    key.c_str());
    }
    kept.push_back(key);
    // Ages are compared as numbers; as text, _10 would come ahead of _2.
    std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
        return keptAge(a) < keptAge(b);
    });
    // Adding to i, not subtracting from the size, avoids unsigned wraparound with fewer than three
    // copies. With four, only index 0 goes, and the new copy has been flushed by then.
    for (std::size_t i = 0; i + kKeptCopies < kept.size(); ++i) {
        store().remove(kept[i]);
        store().flush();
        engine::log("Saved games: older kept copy \"%s\" removed", kept[i].c_str());
    }
}

// --- date-time text

std::string CommanBridge::getCurrentDateTime() const {
    // floor rounds down for times before 1970 too, where the cast alone would cut toward zero.
    const auto now = static_cast<std::time_t>(std::floor(engine::director().calendarTime()));
    return bridge::dateTimeText(now);
}

// --- sound

void CommanBridge::volumeOff() {
    engine::Audio& audio = engine::director().audio();
    audio.setMusicVolume(0.0f);
    audio.setEffectsVolume(kEffectsVolumeSilent);
}

void CommanBridge::volumeOn() {
    // With isMusicOn false both volumes stay as they are, so effects silenced by volumeOff stay
    // silenced too.
    if (!isMusicOn) return;
    engine::Audio& audio = engine::director().audio();
    audio.setMusicVolume(kMusicVolumeOn);
    audio.setEffectsVolume(kEffectsVolumeOn);
}

// --- ad mediator

void CommanBridge::setPackageName() {
    // Here and below the mediator is looked up at each call, so one installed with setAdMediator
    // takes over at once.
    ads::AdMediator::getInstance().setPackageName();
}

void CommanBridge::initAdPlugin() {
    ads::AdMediator::getInstance().initAdPlugin();
}

void CommanBridge::loadAdPlugin() {
    ads::AdMediator::getInstance().loadAdPlugin();
}

void CommanBridge::showFullAd() {
    ads::AdMediator::getInstance().showFullAd();
}

// --- host activity

void CommanBridge::showExitDialog() {
    bridge::callHostVoid("showExitPop");
}

void CommanBridge::showLoadingBar() {
    bridge::callHostVoid("showLoadingBar");
}

void CommanBridge::openShareSheet(const char* path) {
    if (path == nullptr) {
        engine::log("Share: no picture path; share sheet not opened");
        return;
    }
    bridge::callHostVoidString("sharePhoto", path);
}

void CommanBridge::openLink(const std::string& url) {
    const std::optional<bool> online = bridge::callHostBool("isConnected");
    // A host that cannot be reached gives no answer, which counts as offline: the link stays
    // closed and the error message is requested.
    if (online.value_or(false)) {
        engine::openUrl(url);
    } else {
        bridge::callHostVoid("showNetworkErrorMessage");
    }
}
