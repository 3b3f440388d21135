#pragma once
// One saved Ludo match: a plain copyable value. Per-seat arrays are indexed by colour number and
// per-token arrays by colour and token number 1..4; slot 0 is never used.
#include <array>
#include <string>

#include "engine/types.h"

inline constexpr int kPlayareaSlots = 10;

template <typename T>
using SeatArray = std::array<T, kPlayareaSlots>;
template <typename T>
using TokenArray = std::array<std::array<T, kPlayareaSlots>, kPlayareaSlots>;

struct playareaInfo {
    int TotalNoPlayer_Original = 0;
    int TotalNoPlayer = 0;
    SeatArray<std::string> name{};
    int currentPlayer = 0;
    int currentDiceCount = 0;
    SeatArray<bool> isPlayerEnable{};
    TokenArray<int> cookeryTag{};
    TokenArray<int> cookery_current{};
    TokenArray<float> cookery_scale{};
    TokenArray<int> cookery_zorder{};
    TokenArray<engine::Vec2> cookery_position{};
    SeatArray<int> CountGoOutSide{};
    SeatArray<bool> isOneTimeGoOut{};
    int completedGamePlayer = 0;
    SeatArray<int> playerWinSequence{};
    std::string saveGameTime;

    bool operator==(const playareaInfo&) const = default;
};
