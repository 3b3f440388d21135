#pragma once
// Which tokens of the seat on turn may move with the roll just made.
#include "ludo/match_state.h"

namespace ludo {

struct MovableTokens {
    TokenFlags token{};  // [k]
    int count = 0;
    int first = 0;  // lowest movable token number, 0 when none
};

// Evaluates currentDiceCount for currentPlayer and counts the evaluation in rollsThisTurn.
// A six frees any yard token; a token on the track may always move; a home-column token needs
// at most the exact count to the finish. hasRunningAction[k]: token k is still animating.
MovableTokens evaluateRoll(MatchState& state, const TokenFlags& hasRunningAction);

}  // namespace ludo
