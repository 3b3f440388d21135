/*
 * Translates between a token's cell and tag, the place they mean, and that place's point, draw
 * order and short name. Other code gets a Place from restingPlace and passes it to spotOf or
 * describe.
 */
#include "ludo/place.h"

#include "ludo/match_state.h"

namespace ludo {

Place restingPlace(int cell, int tag, int token, int finishSpot) {
    // Any track cell wins whatever the tag, and pairs that match nothing, such as cell -1 with tag
    // 0, fall through to the yard.
    if (cell >= 1) return {PlaceKind::Track, cell};
    if (cell == kOffTrack && tag >= 1 && tag <= kColumnSteps) return {PlaceKind::Column, tag};
    if (cell == kOffTrack && tag == kFinishedTag) return {PlaceKind::Finish, finishSpot};
    return {PlaceKind::Yard, token};
}

bool isValidTokenState(const BoardTable& board, int cell, int tag) {
    if (cell == kInYard) return tag == 0 || tag == kRemovedTag;
    // The upper bound matters because spotOf uses the cell as an index into the board's tables.
    if (cell >= 1 && cell <= board.trackLength) return tag == 0;
    return cell == kOffTrack && tag >= 1 && tag <= kFinishedTag;
}

// The index is not checked, so it must suit the kind and the board.
Spot spotOf(const BoardTable& board, int seat, Place place) {
    switch (place.kind) {
        case PlaceKind::Track:
            return {board.cellPosition[place.index], board.cellZOrder[place.index]};
        case PlaceKind::Column:
            return {board.homeColumnPosition[seat][place.index],
                    board.homeColumnZOrder[seat][place.index]};
        case PlaceKind::Finish:
            return {board.finishSpot[seat][place.index], board.finishZOrder[seat][place.index]};
        case PlaceKind::Yard:
            break;
    }
    return {board.yardSlot[seat][place.index], 1};
}

std::string describe(Place place) {
    switch (place.kind) {
        case PlaceKind::Track:
            return std::to_string(place.index);
        case PlaceKind::Column:
            return "h" + std::to_string(place.index);
        case PlaceKind::Finish:
            return "finish";
        case PlaceKind::Yard:
            break;
    }
    return "yard";
}

}  // namespace ludo
