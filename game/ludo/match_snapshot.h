#pragma once
// A running match as a saved-match record and back. Pure: the scene hands in its match state,
// the setup values a record keeps and how each token is drawn; restoring gives the same three.
#include <array>
#include <string>

#include "engine/types.h"
#include "ludo/board_table.h"
#include "ludo/match_state.h"
#include "saves/playarea_info.h"

namespace ludo {

// A token sprite as drawn on the board layer.
struct TokenView {
    engine::Vec2 position;
    float scale = 1;
    int zOrder = 0;
    bool visible = false;
    bool operator==(const TokenView&) const = default;
};
using TokenViews = std::array<std::array<TokenView, kSlots>, kSlots>;  // [seat][token]

// The setup values and scene fields a record carries beside the match state.
struct SnapshotScene {
    int TotalNoPlayer_Original = 0;
    int TotalNoPlayer = 0;
    SeatArray<std::string> names{};  // Player_name_color_wice
    SeatArray<bool> isPlayerEnable{};
    std::string saveGameTime;
    bool operator==(const SnapshotScene&) const = default;
};

// Every seat 1..board.seats goes into the record, in play or not.
[[nodiscard]] playareaInfo takeSnapshot(const MatchState& state, const TokenViews& views,
                                        const SnapshotScene& scene, const BoardTable& board);

struct RestoredMatch {
    MatchState state;
    SnapshotScene scene;
    TokenViews views;
    // In play or ranked: its tokens are shown. Otherwise its tokens are hidden and removed.
    std::array<bool, kSlots> seatShown{};
    // Tokens whose recorded scale or position could not be drawn and were placed by their state.
    int viewsReplaced = 0;
};

// The record as a match on `board`. Rolls without a six and the turn's rolls start again at 0;
// finishedCount is counted from the tokens, and the n-th finished token (in token order) stands
// on finishing spot n at half size until the recorded view overrides it.
[[nodiscard]] RestoredMatch restoreSnapshot(const playareaInfo& record, const BoardTable& board,
                                            float scaleCookery);

}  // namespace ludo
