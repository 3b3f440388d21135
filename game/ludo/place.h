#pragma once
// Where a token stands, and the point and draw order of that place on a board.
#include <string>

#include "engine/types.h"
#include "ludo/board_table.h"

namespace ludo {

enum class PlaceKind { Yard, Track, Column, Finish };

struct Place {
    PlaceKind kind = PlaceKind::Yard;
    int index = 0;  // yard: token; track: cell; column: step 1..5; finish: spot 1..4
    constexpr bool operator==(const Place&) const = default;
};

struct Spot {
    engine::Vec2 position;
    int zOrder = 0;
    constexpr bool operator==(const Spot&) const = default;
};

// A token's place from its cell and tag. A finished token's spot is the one it was sent to
// (the n-th finisher of its seat takes spot n), which the state does not keep.
[[nodiscard]] Place restingPlace(int cell, int tag, int token, int finishSpot);

// Whether a cell and tag read from outside (a saved match) describe a token this board can
// place: yard (tag 0, or -5 for a removed seat), a track cell with tag 0, or off the track with
// a column step or finished.
[[nodiscard]] bool isValidTokenState(const BoardTable& board, int cell, int tag);

// Tokens in the yard are drawn at order 1.
[[nodiscard]] Spot spotOf(const BoardTable& board, int seat, Place place);

// "12", "h3", "finish", "yard": how logs and tests name a place.
[[nodiscard]] std::string describe(Place place);

}  // namespace ludo
