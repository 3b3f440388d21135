#pragma once
// The one place where the game asks the host activity for what the engine does not offer (exit
// prompt, busy indicator, share sheet, online test), gathers its requests to the ad mediator
// and the sound volumes, and keeps the stored settings and the saved-match list in the engine's
// key-value store. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "saves/playarea_info.h"

class CommanBridge {
  public:
    // Created on first use, also when the host calls in before the game has.
    static CommanBridge& getInstance();
    CommanBridge(const CommanBridge&) = delete;
    CommanBridge& operator=(const CommanBridge&) = delete;

    // --- stored settings: every setter flushes; a missing key reads as the type's default
    static void SetIntUserDefault(const std::string& key, int value);
    static void SetBoolUserDefault(const std::string& key, bool value);
    static void SetFloatUserDefault(const std::string& key, float value);
    static void SetStringUserDefault(const std::string& key, const std::string& value);
    [[nodiscard]] static int GetIntUserDefault(const std::string& key);
    [[nodiscard]] static bool GetBoolUserDefault(const std::string& key);
    [[nodiscard]] static float GetFloatUserDefault(const std::string& key);
    [[nodiscard]] static std::string GetStringUserDefault(const std::string& key);

    // --- saved matches (gameSaveData) under "savedGameData"
    // Writes the whole list, reads it back and logs it.
    void updateSavedGameData();
    // Replaces the list with the stored one. Stored text it could not read in full is first
    // kept under "savedGameData_unreadable_<unix time>", so the next write loses nothing.
    void getSavedGameData();
    // Boards call this right after they append to gameSaveData, so a saved match is in the
    // store at once, not only at the next pause.
    void savedGamesChanged();
    // The saved-games list deletes record index of gameSaveData; the store follows at once.
    void deleteSavedGame(std::size_t index);
    // The saved-games list resumes record index: it leaves gameSaveData, but stays stored, at its
    // place, until the board says the match has ended, so a killed process or a board that
    // cannot play it loses nothing.
    void resumeSavedGame(std::size_t index);
    // The board of the last resumed match says it has ended: saved again (its new record is
    // already in gameSaveData), finished, or left without saving. The resumed record leaves the
    // store in the same write that stores the new one.
    void resumedMatchEnded();
    // A new launch: the list is not read from the store yet, and must not be written over it.
    void forgetLoadedSavedGames();

    // --- date-time text of a save, from the engine's calendar in local time
    [[nodiscard]] std::string getCurrentDateTime() const;

    // --- sound (also the host's native volumeOff / volumeOn)
    void volumeOff();
    void volumeOn();

    // --- ad mediator
    void setPackageName();
    void initAdPlugin();
    void loadAdPlugin();
    void showFullAd();

    // --- host activity
    void showExitDialog();
    void showLoadingBar();
    void openShareSheet(const char* path);
    // Opens url with the system when the host says it is online, else the host's network error.
    void openLink(const std::string& url);

  private:
    // A resumed record still stored: it is written after the first `before` records of
    // gameSaveData. Kept in stored order.
    struct StillStored {
        std::size_t before;
        playareaInfo record;
        unsigned serial;
    };

    CommanBridge() = default;
    void keepUnreadableSavedGames(const std::string& text, std::size_t leftOut);
    [[nodiscard]] std::vector<playareaInfo> storedList() const;
    void shiftResumedAfter(std::size_t index);

    bool savedGamesLoaded_ = false;
    std::vector<StillStored> resumed_;
    unsigned lastResumed_ = 0;  // serial of the match a board may still end; 0 for none
    unsigned serials_ = 0;
};
