// The shapes of a Ludo board worked out from its table: a tile under every track cell and
// home-column step, a yard round each seat's slots, and the finish area in the middle, split
// into one wedge per seat. All in picture pixels (y down) of a 768 x 1024 board picture.
#pragma once

#include <vector>

#include "board_tables.h"

namespace artgen {

struct Px {
    double x = 0, y = 0;
};

// Picture pixel of a design point: the board picture is centred at (384, 512) at scale 1.
inline Px toPx(Point p) {
    return {p.x, 1024.0 - p.y};
}

// The convex hull of the points, counter-clockwise in picture space.
std::vector<Px> convexHull(std::vector<Px> points);

struct Tile {
    Px centre;
    double angle = 0;  // radians, in picture space
    double w = 0, h = 0;
};

struct Yard {
    bool round = false;
    Px centre;                          // of the slots
    double radius = 0;                  // round yards
    double x = 0, y = 0, w = 0, h = 0;  // square yards (the four-player grid)
};

struct LudoGeometry {
    bool grid = false;        // the four-player board: tiles are the cells of one 15 x 15 grid
    double gap = 0;           // between neighbouring tiles
    std::vector<Tile> track;  // cell n at [n - 1]
    BySeat<std::vector<Tile>> column;
    BySeat<Yard> yard;
    double padRadius = 0;        // the round pads of yard slots
    double finishPadRadius = 0;  // and of finishing spots
    Px centre;
    std::vector<Px> finishArea;     // polygon round the finish spots
    BySeat<std::vector<Px>> wedge;  // each seat's part of it
    std::vector<Px> outline;        // convex outline of the whole board
};

LudoGeometry ludoGeometry(const LudoTable& t);

}  // namespace artgen
