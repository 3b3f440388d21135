#pragma once
// Moving a token by the roll: the state changes at once, and the result lists the places it
// steps onto so the scene can queue one hop per place (place i starts i x dice_speed after the
// move begins).
#include <array>
#include <span>

#include "ludo/board_table.h"
#include "ludo/match_state.h"
#include "ludo/place.h"

namespace ludo {

enum class MoveKind {
    LeaveYard,  // onto the start cell, always with a six
    Track,      // along the track, possibly turning into the home column
    Column,     // from the home-entry cell or a column step, possibly to the finish
};

struct TokenMove {
    MoveKind kind = MoveKind::Track;
    int seat = 0;
    int token = 0;
    int dice = 0;
    int fromCell = 0;
    std::array<Place, 6> path{};
    int steps = 0;
    int cell = 0;  // cookery_current after the move
    int tag = 0;   // cookeryTag after the move
    bool enteredColumn = false;
    bool reachedFinish = false;  // the token finished; `finishSpot` is where it rests
    int finishSpot = 0;
    bool seatFinished = false;          // it was the seat's fourth: rank it (ranking.h)
    bool relayoutDepartedCell = false;  // lay out fromCell again for the tokens left on it

    [[nodiscard]] std::span<const Place> places() const { return {path.data(), size_t(steps)}; }
    // The move's length in units of dice_speed: its end callback runs then, and input stays
    // off until then.
    [[nodiscard]] int durationInSteps() const;
};

// Moves token k of currentPlayer by currentDiceCount. Captures at the landing cell are a
// separate step, taken when the move's animation ends (capture.h).
TokenMove moveToken(MatchState& state, const BoardTable& board, int token);

}  // namespace ludo
