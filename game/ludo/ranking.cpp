/*
 * Hands out finishing ranks from a running count in the match state and later turns those ranks
 * into result rows.
 */
#include "ludo/ranking.h"

namespace ludo {

SeatFinish finishSeat(MatchState& state, int seat, int totalNoPlayer) {
    ++state.completedGamePlayer;
    state.playerWinSequence[seat] = state.completedGamePlayer;
    SeatFinish finish;
    finish.rank = state.completedGamePlayer;
    // At or past the count, so a match whose count was lowered under its ranks still ends.
    finish.matchOver = state.completedGamePlayer >= totalNoPlayer - 1;
    // With four seats, the second finisher leaves 4 - 2 = 2 and closes removal; the third reaches
    // 4 - 1 = 3 and ends the match.
    finish.removalClosed = totalNoPlayer - state.completedGamePlayer < 3;
    return finish;
}

std::array<ResultRow, kSlots + 1> resultRows(const MatchState& state, SeatFlags isPlayerEnable,
                                             int seats) {
    std::array<ResultRow, kSlots + 1> rows{};
    for (int p = 1; p <= seats; ++p) {
        const int rank = state.playerWinSequence[p];
        if (rank > 0 && rank <= kSlots) {
            rows[rank] = {p, true};
        } else if (rank == 0 && isPlayerEnable[p] && state.completedGamePlayer < kSlots) {
            // The count check keeps this index within the array's last slot, kSlots.
            rows[state.completedGamePlayer + 1] = {p, false};
        }
    }
    return rows;
}

}  // namespace ludo
