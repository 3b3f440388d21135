#pragma once
// Laying out the tokens that share a track cell (checkCookeryPosition): smaller, side by side.
#include <vector>

#include "engine/types.h"
#include "ludo/board_table.h"
#include "ludo/match_state.h"

namespace ludo {

struct TokenLayout {
    int seat = 0;
    int token = 0;
    engine::Vec2 position;
    float scale = 0;  // resting scale factor: scale_cookery less the row's reduction
    int zOrder = 0;
    constexpr bool operator==(const TokenLayout&) const = default;
};

// Every token on `cell` of seats 1..board.seats, in visiting order (seat, then token): the
// n-th gets offset n of the row for their count. With more tokens than the rows cover, all
// stand on the cell's centre at full size.
[[nodiscard]] std::vector<TokenLayout> layoutSharedCell(const MatchState& state,
                                                        const BoardTable& board, int cell,
                                                        float scaleCookery);

}  // namespace ludo
