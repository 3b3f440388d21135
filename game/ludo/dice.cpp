/*
 * Deals a fresh match and rolls the die with weighted rules: sixes are likelier while a seat is
 * all in the yard, refused on the third roll of a turn, and forced after a long wait.
 */
#include "ludo/dice.h"

#include "ludo/turn.h"

namespace ludo {

namespace {

bool allInYard(const MatchState& state, int seat) {
    for (int k = 1; k <= kTokensPerSeat; ++k)
        if (state.cookery_current[seat][k] != kInYard) return false;
    return true;
}

}  // namespace

void dealFreshMatch(MatchState& state, const BoardTable& board, SeatFlags isPlayerEnable,
                    UniformDraw draw, int except) {
    state = MatchState{};
    for (int p = 1; p <= board.seats; ++p)
        state.goOutLimit[p] = draw(board.goOutLimitMin, board.goOutLimitMax);
    state.currentPlayer = firstEnabledSeat(isPlayerEnable, board.seats, except);
}

int rollDice(MatchState& state, UniformDraw draw) {
    const int cp = state.currentPlayer;
    int roll = 0;
    // Draws 5 to 10 give the six outright, 6 chances in 10; otherwise an ordinary roll follows.
    if (allInYard(state, cp) && draw(1, 10) > 4) {
        roll = 6;
        state.isOneTimeGoOut[cp] = true;
    } else {
        roll = draw(1, 6);
    }
    if (!state.isOneTimeGoOut[cp]) ++state.rollsWithoutSix[cp];

    bool mayForce = true;
    if (state.rollsThisTurn == 2) {
        while (roll == 6) roll = draw(1, 6);
        state.rollsThisTurn = 0;
    } else if (roll == 6) {
        state.isOneTimeGoOut[cp] = true;
        mayForce = false;
    }
    // With a goOutLimit of 5, the fifth roll of a seat that has had no six becomes one.
    if (mayForce && !state.isOneTimeGoOut[cp] &&
        state.rollsWithoutSix[cp] == state.goOutLimit[cp]) {
        roll = 6;
        state.isOneTimeGoOut[cp] = true;
    }
    state.currentDiceCount = roll;
    return roll;
}

}  // namespace ludo
