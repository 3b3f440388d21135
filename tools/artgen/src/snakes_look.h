// How a Snakes and Ladders board picture paints its cells, ladders and snakes; the board test
// samples the pictures against the same rules.
#pragma once

#include <array>

#include "palette.h"

namespace artgen {

constexpr double kSnakesCell = 73;       // cell pitch in design units
constexpr double kSnakesCellGap = 4;     // grid line between two cells
constexpr double kLadderHalfWidth = 14;  // from a ladder's axis to the middle of a rail
constexpr double kLadderRail = 7;        // rail thickness
constexpr double kSnakeHeadRadius = 15;  // body radius at the head end
constexpr double kSnakeTailRadius = 5;   // and at the tail

// The checker colour of cell n (1..100) on board picture 1 (day) or 2 (night).
constexpr Rgb snakesCellColour(int look, int n) {
    const int row = (n - 1) / 10, k = (n - 1) % 10;
    const int col = row % 2 == 0 ? k : 9 - k;
    const SnakesLook& l = kSnakesLook[static_cast<std::size_t>(look)];
    if ((row + col) % 2 == 0) return l.cellA;
    // Every row has its own accent, so the board reads as bands of colour.
    constexpr std::array<std::uint32_t, 10> kDay = {0xFFCC80, 0xFFF176, 0xC5E1A5, 0x80DEEA,
                                                    0x90CAF9, 0xB39DDB, 0xF48FB1, 0xFFAB91,
                                                    0xA5D6A7, 0x81D4FA};
    constexpr std::array<std::uint32_t, 10> kNight = {0x5B2A86, 0x1D5C7A, 0x22624B, 0x7A2E5E,
                                                      0x2E3F8F, 0x6E3B1C, 0x1B6E6E, 0x5E2B2B,
                                                      0x3B4A9A, 0x4A2A7A};
    const auto r = static_cast<std::size_t>(row);
    return hex(look == 1 ? kDay[r] : kNight[r]);
}

}  // namespace artgen
