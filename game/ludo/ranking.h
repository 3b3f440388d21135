#pragma once
// A seat bringing its fourth token home: its rank, and whether the match is over.
#include <array>

#include "ludo/match_state.h"

namespace ludo {

struct SeatFinish {
    int rank = 0;
    // One seat still counted in TotalNoPlayer is left without a rank: show the result.
    bool matchOver = false;
    // Fewer than three unfinished seats remain: no seat may be removed any more.
    bool removalClosed = false;
};

// Ranks `seat` after the seats that finished before it. The scene then clears its
// isPlayerEnable slot. totalNoPlayer is the current count, lowered by removals.
SeatFinish finishSeat(MatchState& state, int seat, int totalNoPlayer);

struct ResultRow {
    int seat = 0;  // 0: the row stays hidden
    bool winner = false;
    constexpr bool operator==(const ResultRow&) const = default;
};

// The result popup's rows [1..]: each ranked seat on the row of its rank as a winner, the seat
// still in play on the row after the last rank as the loser; removed seats on none.
[[nodiscard]] std::array<ResultRow, kSlots + 1> resultRows(const MatchState& state,
                                                           SeatFlags isPlayerEnable, int seats);

}  // namespace ludo
