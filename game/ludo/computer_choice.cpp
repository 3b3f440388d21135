/*
 * Picks the computer's token by trying rules in a fixed order over the movable tokens and falling
 * back to a random draw. It only reads the match state; the caller makes the move.
 */
#include "ludo/computer_choice.h"

#include "ludo/track.h"

namespace ludo {

int captureTestCell(const BoardTable& board, int cell, int dice) {
    for (int step = 0; step < dice; ++step) cell = nextCell(board, cell);
    return cell;
}

int chooseComputerToken(const MatchState& state, const BoardTable& board, int computer,
                        const MovableTokens& movable, UniformDraw draw) {
    // With no candidate first is 0, and with one it is that token, so no draw is spent.
    if (movable.count <= 1) return movable.first;
    const int dice = state.currentDiceCount;
    const int human = oppositeColour(computer);
    const auto& cell = state.cookery_current[computer];
    const auto& tag = state.cookeryTag[computer];

    const auto firstWhere = [&](auto&& rule) {
        for (int k = 1; k <= kTokensPerSeat; ++k)
            if (movable.token[k] && rule(k)) return k;
        // Token numbers start at 1, so 0 can mean that no token fits the rule.
        return 0;
    };
    const auto captures = [&](int k) {
        const int test = captureTestCell(board, cell[k], dice);
        for (int h = 1; h <= kTokensPerSeat; ++h)
            if (state.cookery_current[human][h] == test) return true;
        return false;
    };
    const auto finishes = [&](int k) { return tag[k] >= 1 && tag[k] + dice == kFinishedTag; };
    const auto inColumn = [&](int k) { return tag[k] >= 1; };
    const auto leavesYard = [&](int k) { return dice == 6 && cell[k] == kInYard; };

    if (const int k = firstWhere(captures)) return k;
    if (const int k = firstWhere(finishes)) return k;
    if (const int k = firstWhere(inColumn)) return k;
    if (const int k = firstWhere(leavesYard)) return k;
    for (;;) {
        const int k = draw(1, kTokensPerSeat);
        // At least two tokens are movable here, so a fitting draw exists. The range is checked
        // before k is used as an index.
        if (k >= 1 && k <= kTokensPerSeat && movable.token[k]) return k;
    }
}

}  // namespace ludo
