// Saving a Ludo match as a playareaInfo record and resuming one.
#include <algorithm>
#include <optional>
#include <string>

#include "bridge/CommanBridge.h"
#include "engine/log.h"
#include "ludo/board_core.h"
#include "ludo/match_trace.h"
#include "saves/saved_game_check.h"
#include "shell/globals.h"

namespace ludo {

// As drawn, except that a token caught in a pulse or a walk back is kept where it comes to rest:
// a resumed match should not show a token frozen half-way.
TokenViews BoardCore::tokenViews() const {
    TokenViews views{};
    for (int p = 1; p <= seats(); ++p) {
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            const engine::Sprite& t = *tokens_[p][k];
            TokenView& v = views[p][k];
            v = {t.position(), t.scale(), t.localZOrder(), t.isVisible()};
            if (t.numberOfRunningActions() == 0) continue;
            v.scale = kBaseScale * TokenAnimator::restingScale(t);
            if (state_.cookery_current[p][k] == kInYard) {
                v.position = animator_.spotPosition(p, {PlaceKind::Yard, k});
                v.zOrder = 1;
            }
        }
    }
    return views;
}

void BoardCore::saveGameData() {
    SnapshotScene scene;
    scene.TotalNoPlayer_Original = TotalNoPlayer_Original;
    scene.TotalNoPlayer = TotalNoPlayer;
    scene.saveGameTime = saveGameTime;
    for (int p = 1; p <= table_.seats; ++p) {
        scene.names[p] = Player_name_color_wice[p];
        scene.isPlayerEnable[p] = isPlayerEnable[p];
    }
    const playareaInfo record = takeSnapshot(state_, tokenViews(), scene, table_);
    // A match that is over (one seat left) could never be played on: it is not kept.
    if (const auto why = saves::whyUnplayable(record)) {
        engine::log("%s: the match is not saved: %s", owner_.className().c_str(), why->c_str());
    } else {
        gameSaveData.push_back(record);
        const int count = static_cast<int>(gameSaveData.size());
        trace::save(count - 1, count);
        if (resuming_) {
            CommanBridge::getInstance().resumedMatchEnded();  // the new record replaces it
        } else {
            CommanBridge::getInstance().savedGamesChanged();
        }
    }
    nextAction = 1;
    goToLevel(0);
}

void BoardCore::loadSaveGameData() {
    if (!isLoadSaveGame) return;
    const playareaInfo& record = curPlayareaInfo;
    const int boardSeats = table_.seats;
    std::optional<std::string> why = saves::whyUnplayable(record);
    // A board whose seats are the match's count plays only records of its own count.
    const bool otherBoard = config_.seatsFromOriginal ? record.TotalNoPlayer_Original != boardSeats
                                                      : record.TotalNoPlayer_Original > boardSeats;
    if (!why && otherBoard)
        why = "it was taken on the " + std::to_string(record.TotalNoPlayer_Original) +
              "-player board";
    if (why) {
        engine::log("%s: the saved match cannot be resumed (%s); a new match is dealt",
                    owner_.className().c_str(), why->c_str());
        // The seats the menus left, or the first ones when fewer than two are left; a board
        // whose seats are the match's count deals all of them.
        int enabled = 0;
        for (int p = 1; p <= boardSeats; ++p) enabled += isPlayerEnable[p] ? 1 : 0;
        if (config_.seatsFromOriginal) {
            enabled = boardSeats;
            for (int p = 1; p <= boardSeats; ++p) isPlayerEnable[p] = true;
        } else if (enabled < 2) {
            enabled = std::clamp(TotalNoPlayer, 2, boardSeats);
            for (int p = 1; p <= boardSeats; ++p) isPlayerEnable[p] = p <= enabled;
        }
        TotalNoPlayer = enabled;
        TotalNoPlayer_Original = enabled;
        for (int p = 1; p <= boardSeats; ++p) enabledAtStart[p] = isPlayerEnable[p];
        return;
    }
    restored_ = restoreSnapshot(record, table_, scale_cookery);
    resuming_ = true;
    TotalNoPlayer_Original = record.TotalNoPlayer_Original;
    TotalNoPlayer = record.TotalNoPlayer;
    state_.currentPlayer = record.currentPlayer;
    state_.currentDiceCount = record.currentDiceCount;
    state_.completedGamePlayer = record.completedGamePlayer;
    for (int p = 1; p <= boardSeats; ++p) {
        isPlayerEnable[p] = record.isPlayerEnable[p];
        Player_name_color_wice[p] = record.name[p];
        state_.playerWinSequence[p] = record.playerWinSequence[p];
    }
    if (restored_.viewsReplaced > 0)
        engine::log(
            "%s: %d token(s) of the saved match had no drawable size or place and stand where "
            "their state puts them",
            owner_.className().c_str(), restored_.viewsReplaced);
}

void BoardCore::updatePlayAreaInformation() {
    for (int p = 1; p <= seats(); ++p) {
        if (!restored_.seatShown[p]) {
            for (int k = 1; k <= kTokensPerSeat; ++k) {
                tokens_[p][k]->setVisible(false);
                syncTag(p, k);
            }
            scene_.showSeatLeft(p);
            continue;
        }
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            engine::Sprite& t = *tokens_[p][k];
            if (t.numberOfRunningActions() > 0) t.stopAllActions();
            const TokenView& v = restored_.views[p][k];
            t.setPosition(v.position);
            t.setScale(v.scale);
            // The end of a pulse returns to the name's size, so it must be the size drawn.
            TokenAnimator::setRestingScale(t, v.scale / kBaseScale);
            t.setLocalZOrder(v.zOrder);
        }
        if (const int rank = state_.playerWinSequence[p]; rank != 0) addCrown(p, rank, true);
    }
}

}  // namespace ludo
