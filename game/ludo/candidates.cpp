/*
 * Turns the current roll into the set of tokens that may move, reading positions and changing only
 * the roll counter.
 */
#include "ludo/candidates.h"

namespace ludo {

MovableTokens evaluateRoll(MatchState& state, const TokenFlags& hasRunningAction) {
    ++state.rollsThisTurn;
    const int cp = state.currentPlayer;
    const int dice = state.currentDiceCount;
    MovableTokens movable;
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        const int cell = state.cookery_current[cp][k];
        const int tag = state.cookeryTag[cp][k];
        bool may = false;
        if (cell == kInYard) {
            // A yard token may leave while still animating; moveCookery cuts its walk back short.
            may = dice == 6 && tag == 0;
        } else if (!hasRunningAction[k]) {
            // Two steps from the finish, a 2 fits and a 3 does not.
            may = tag == 0 || (tag >= 1 && tag <= kFinishedTag && dice <= kFinishedTag - tag);
        }
        if (!may) continue;
        movable.token[k] = true;
        ++movable.count;
        if (movable.first == 0) movable.first = k;
    }
    return movable;
}

}  // namespace ludo
