#pragma once
// Where each seat's panel, die and name label stand on the Snakes and Ladders board. Multiplayer
// seats take the four corners of the four-player board (its panels and die places), with their
// labels along the outer edges; against the computer the human always sits bottom left and the
// computer top right, whatever their colours.
#include <array>

#include "engine/types.h"
#include "ludo/boards.h"

namespace snakes {

struct SeatPlace {
    ludo::PanelPlace panel;
    engine::Vec2 die;
    engine::Vec2 label;
    engine::Vec2 labelAnchor;
    float labelRotation = 0;
};

inline constexpr std::array<SeatPlace, 5> kCorners = [] {
    struct Label {
        engine::Vec2 at, anchor;
        float rotation;
    };
    constexpr Label labels[5] = {{},
                                 {{8.354f, 64.726f}, {0, 0.5f}, 0},
                                 {{8.354f, 969.673f}, {1, 0.5f}, 180},
                                 {{763.240f, 969.673f}, {0, 0.5f}, 180},
                                 {{763.240f, 64.726f}, {1, 0.5f}, 0}};
    std::array<SeatPlace, 5> t{};
    for (int p = 1; p <= 4; ++p)
        t[p] = {ludo::board4.panel[p], ludo::board4.dicePosition[p], labels[p].at, labels[p].anchor,
                labels[p].rotation};
    return t;
}();

inline constexpr SeatPlace kHumanPlace{{{151.313f, 154.728f}, {0, 1}, false, false},
                                       {385.761f, 71.934f},
                                       {8.354f, 64.726f},
                                       {0, 0.5f},
                                       0};
inline constexpr SeatPlace kComputerPlace{{{617.884f, 872.872f}, {1, 0}, true, true},
                                          {377.446f, 949.366f},
                                          {763.240f, 969.673f},
                                          {0, 0.5f},
                                          180};

// The outline colour of a seat's name: 1 red, 2 green, 3 yellow, 4 blue.
inline constexpr std::array<engine::Color4B, 5> kSeatColour{{{0, 0, 0, 255},
                                                             {0xE5, 0x39, 0x35, 255},
                                                             {0x43, 0xA0, 0x47, 255},
                                                             {0xFD, 0xD8, 0x35, 255},
                                                             {0x1E, 0x88, 0xE5, 255}}};

}  // namespace snakes
