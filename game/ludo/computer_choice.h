#pragma once
// Which token the computer moves when its roll leaves it a choice.
#include "ludo/candidates.h"
#include "ludo/match_state.h"
#include "ludo/uniform_draw.h"

namespace ludo {

// The colour across the four-player board: the computer always plays the human's opposite.
[[nodiscard]] constexpr int oppositeColour(int colour) {
    return (colour + 1) % 4 + 1;  // 1<->3, 2<->4
}

// The cell a token of the computer is tested at for a capture: its cell advanced one step per
// pip, wrapping at the end of the track, whatever the token would really do.
[[nodiscard]] int captureTestCell(const BoardTable& board, int cell, int dice);

// The token `computer` moves with currentDiceCount, 0 when none is movable. With two or more
// the first rule that yields wins, tokens tried 1..4 within each: a capture of one of the
// opposite colour's tokens, an exact finish, a home-column token, a yard token on a six, else a
// random movable one (draws of 1..4 until one is movable).
[[nodiscard]] int chooseComputerToken(const MatchState& state, const BoardTable& board,
                                      int computer, const MovableTokens& movable, UniformDraw draw);

}  // namespace ludo
