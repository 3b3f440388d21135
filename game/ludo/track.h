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

}  // namespace ludo
