/*
 * Decides whether the same seat rolls again and finds the next enabled seat, with seats and their
 * flags counted from 1.
 */
#include "ludo/turn.h"

namespace ludo {

NextRoll whoRollsNext(const TokenMove& move, bool captured) {
    // Tested first, so a six that finishes the seat still passes the die on.
    if (move.seatFinished) return NextRoll::NextSeat;
    if (move.kind == MoveKind::LeaveYard || captured || move.reachedFinish || move.dice == 6)
        return NextRoll::SameSeat;
    return NextRoll::NextSeat;
}

int nextSeat(int current, SeatFlags isPlayerEnable, int seats) {
    int seat = current;
    // The last step comes back to current itself; with four seats, 4 wraps to 1.
    for (int i = 0; i < seats; ++i) {
        seat = seat >= seats ? 1 : seat + 1;
        if (isPlayerEnable[seat]) return seat;
    }
    // Only reachable with no seat in play; stay rather than loop for ever.
    return current;
}

int firstEnabledSeat(SeatFlags isPlayerEnable, int seats, int except) {
    for (int p = 1; p <= seats; ++p)
        if (isPlayerEnable[p] && p != except) return p;
    return 1;
}

void passTurn(MatchState& state, SeatFlags isPlayerEnable, int seats) {
    state.rollsThisTurn = 0;
    state.currentPlayer = nextSeat(state.currentPlayer, isPlayerEnable, seats);
}

}  // namespace ludo
