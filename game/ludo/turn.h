#pragma once
// Who rolls after a move, and handing the die to the next seat in play.
#include "ludo/match_state.h"
#include "ludo/move.h"

namespace ludo {

enum class NextRoll {
    SameSeat,  // a six, a capture (once the caught tokens have walked back), or a finished token
    NextSeat,
};

[[nodiscard]] NextRoll whoRollsNext(const TokenMove& move, bool captured);

// The first enabled seat after `current` in the order 1..seats, 1 again after the last; the
// current seat itself when no other is enabled.
[[nodiscard]] int nextSeat(int current, SeatFlags isPlayerEnable, int seats);

// The first enabled seat of 1..seats other than `except` (0: none excluded); 1 when none is.
[[nodiscard]] int firstEnabledSeat(SeatFlags isPlayerEnable, int seats, int except = 0);

// goNextPlayer's rule: the turn's roll count starts again and the next seat in play is on turn.
void passTurn(MatchState& state, SeatFlags isPlayerEnable, int seats);

}  // namespace ludo
