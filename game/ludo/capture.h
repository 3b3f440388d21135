#pragma once
// Captures at the end of a track move, and the way a captured token walks back to its yard.
#include <vector>

#include "ludo/board_table.h"
#include "ludo/match_state.h"

namespace ludo {

struct Capture {
    int seat = 0;
    int token = 0;
    int cell = 0;               // where it was caught
    std::vector<int> walkBack;  // cells it walks back over, ending on its start cell
};

// The cells a token of `seat` caught on `cell` walks back over, one every 0.25 x dice_speed,
// down to its own start cell (cell 1 steps back to the last cell). Empty off the track.
[[nodiscard]] std::vector<int> walkBackPath(const BoardTable& board, int seat, int cell);

// Token k of `seat` has ended a move: every token of the other seats on its cell is caught,
// unless the cell is safe or the token is off the track. Visited seat 1..N, token 1..4; the
// caught tokens go back to the yard (cell 0, tag 0) at once.
std::vector<Capture> captureAt(MatchState& state, const BoardTable& board, int seat, int token);

}  // namespace ludo
