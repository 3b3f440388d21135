#pragma once
// The state of a running Ludo match that the rules read and change. Scenes show it: a token's
// tag lives here and is copied onto its sprite. Indexed by colour and token number from 1.
#include <array>
#include <span>

#include "ludo/board_table.h"

namespace ludo {

inline constexpr int kInYard = 0;     // cookery_current of a token in its yard
inline constexpr int kOffTrack = -1;  // cookery_current in the home column or finished
inline constexpr int kFinishedTag = 6;
inline constexpr int kRemovedTag = -5;

// isPlayerEnable as the match setup state holds it: ten slots by colour.
using SeatFlags = std::span<const bool, kSlots>;
// One flag per token of a seat, [k].
using TokenFlags = std::array<bool, kSlots>;

struct MatchState {
    std::array<std::array<int, kSlots>, kSlots> cookery_current{};
    std::array<std::array<int, kSlots>, kSlots> cookeryTag{};
    std::array<bool, kSlots> isOneTimeGoOut{};
    std::array<int, kSlots> goOutLimit{};
    std::array<int, kSlots> rollsWithoutSix{};
    std::array<int, kSlots> finishedCount{};
    std::array<int, kSlots> playerWinSequence{};
    int currentPlayer = 1;
    int currentDiceCount = 1;
    int rollsThisTurn = 0;
    int completedGamePlayer = 0;

    bool operator==(const MatchState&) const = default;
};

}  // namespace ludo
