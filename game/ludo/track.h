#pragma once
// Walking the track: cells are numbered 1..trackLength in the direction of play and wrap.
#include "ludo/board_table.h"

namespace ludo {

[[nodiscard]] constexpr int nextCell(const BoardTable& board, int cell) {
    return cell >= board.trackLength ? 1 : cell + 1;
}

[[nodiscard]] constexpr int previousCell(const BoardTable& board, int cell) {
    return cell <= 1 ? board.trackLength : cell - 1;
}

[[nodiscard]] constexpr bool isSafeCell(const BoardTable& board, int cell) {
    for (int i = 0; i < board.safeCellCount; ++i)
        if (board.safeCells[i] == cell) return true;
    return false;
}

// How far a token of `seat` has come: 0 in its yard, 1 on its start cell, one more a cell, then
// its home-column step (tag) past its home-entry cell, the finish (tag 6) last.
[[nodiscard]] constexpr int stepsFromYard(const BoardTable& board, int seat, int cell, int tag) {
    const auto along = [&](int c) {
        return (c - board.startCell[seat] + board.trackLength) % board.trackLength + 1;
    };
    if (tag >= 1) return along(board.homeEntryCell[seat]) + tag;
    return cell >= 1 ? along(cell) : 0;
}

}  // namespace ludo
