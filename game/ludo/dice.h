#pragma once
// Dealing a match and rolling the die, with the biases that get every seat's tokens out.
#include "ludo/board_table.h"
#include "ludo/match_state.h"
#include "ludo/uniform_draw.h"

namespace ludo {

// A fresh match: each seat 1..board.seats in turn draws its goOutLimit from the board's range;
// every token starts in its yard; the first enabled seat other than `except` (1 if none) rolls
// first, showing 1.
void dealFreshMatch(MatchState& state, const BoardTable& board, SeatFlags isPlayerEnable,
                    UniformDraw draw, int except = 0);

// The roll of currentPlayer: two thirds sixes while all its tokens are in the yard, a forced
// six on its goOutLimit-th six-less roll until it has rolled one, and no six on a turn's third
// roll. Updates the seat's counters and currentDiceCount, and returns the roll.
int rollDice(MatchState& state, UniformDraw draw);

}  // namespace ludo
