#pragma once
// The three Ludo boards as the scenes use them: the generated tables completed with the few
// numbers their JSON does not hold.
#include "ludo/board_table.h"
#include "tables/board4_table.h"
#include "tables/board5_table.h"
#include "tables/board6_table.h"

namespace ludo {

inline constexpr BoardTable board4 = [] {
    BoardTable t = tables::board4;
    t.nameRotation[2] = 180;  // the labels of the top seats face their players
    t.nameRotation[3] = 180;
    t.goOutLimitMin = 5;
    t.goOutLimitMax = 10;
    return t;
}();

// The larger boards share the four-player offsets; the six-player board shrinks tokens more.
inline constexpr BoardTable board5 = [] {
    BoardTable t = tables::board5;
    t.shareLayout = tables::board4.shareLayout;
    t.goOutLimitMin = 2;
    t.goOutLimitMax = 6;
    return t;
}();

inline constexpr BoardTable board6 = [] {
    BoardTable t = tables::board6;
    t.shareLayout = tables::board4.shareLayout;
    constexpr float reduction[kMaxShareRow + 1] = {0,     0,     0.3f,  0.44f, 0.44f, 0.44f,
                                                   0.44f, 0.46f, 0.46f, 0.46f, 0.48f, 0.48f,
                                                   0.48f, 0.54f, 0.54f, 0.54f, 0.58f};
    for (int n = 1; n <= kMaxShareRow; ++n) t.shareLayout[n].reduction = reduction[n];
    t.goOutLimitMin = 2;
    t.goOutLimitMax = 6;
    return t;
}();

// Gives `seat` the corner of `fromSeat` in `from`: cells, yard, column, finish spots and the
// places of its furniture. The computer match seats its two colours in fixed corners this way.
constexpr void copyCorner(BoardTable& to, int seat, const BoardTable& from, int fromSeat) {
    to.startCell[seat] = from.startCell[fromSeat];
    to.homeEntryCell[seat] = from.homeEntryCell[fromSeat];
    to.homeColumnPosition[seat] = from.homeColumnPosition[fromSeat];
    to.homeColumnZOrder[seat] = from.homeColumnZOrder[fromSeat];
    to.finishSpot[seat] = from.finishSpot[fromSeat];
    to.finishZOrder[seat] = from.finishZOrder[fromSeat];
    to.yardSlot[seat] = from.yardSlot[fromSeat];
    to.dicePosition[seat] = from.dicePosition[fromSeat];
    to.crownPosition[seat] = from.crownPosition[fromSeat];
    to.panel[seat] = from.panel[fromSeat];
    to.namePosition[seat] = from.namePosition[fromSeat];
    to.nameRotation[seat] = from.nameRotation[fromSeat];
    to.platePosition[seat] = from.platePosition[fromSeat];
    to.plateRotation[seat] = from.plateRotation[fromSeat];
}

}  // namespace ludo
