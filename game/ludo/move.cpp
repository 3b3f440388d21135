/*
 * Moves one token by the current roll and reports the route. moveToken picks one of three routes
 * from the token's cell and tag; the chosen helper fills in the path and the resulting cell and
 * tag, and moveToken then stores those two in the state. Only the column route changes the state
 * itself, by counting finished tokens.
 */
#include "ludo/move.h"

#include <algorithm>

#include "ludo/track.h"

namespace ludo {

// The length follows the roll, not the steps taken: a track move of 4 lasts 5 units, and a column
// move of 4 lasts 6 even if it reaches the finish early.
int TokenMove::durationInSteps() const {
    switch (kind) {
        case MoveKind::LeaveYard:
            return 2;
        case MoveKind::Track:
            return dice + 1;
        case MoveKind::Column:
            break;
    }
    return dice + 2;
}

namespace {

void leaveYard(const BoardTable& board, TokenMove& move) {
    move.kind = MoveKind::LeaveYard;
    move.cell = board.startCell[move.seat];
    move.path[move.steps++] = {PlaceKind::Track, move.cell};
}

// At least one step reaches the entry cell, so at most five go up the column and a token never
// finishes straight from the track.
void alongTrack(const BoardTable& board, TokenMove& move) {
    move.kind = MoveKind::Track;
    const int entry = board.homeEntryCell[move.seat];
    int cell = move.fromCell;
    for (int i = 1; i <= move.dice; ++i) {
        cell = nextCell(board, cell);
        move.path[move.steps++] = {PlaceKind::Track, cell};
        // Landing exactly on the entry cell stays on the track with tag 0. With a roll of 5 and
        // the entry reached on step 2, the path gains column steps 1 to 3 and the tag becomes 3.
        if (cell == entry && i < move.dice) {
            for (int j = 1; j <= move.dice - i; ++j)
                move.path[move.steps++] = {PlaceKind::Column, j};
            move.enteredColumn = true;
            move.tag = move.dice - i;
            cell = kOffTrack;
            break;
        }
    }
    move.cell = cell;
    move.relayoutDepartedCell = move.tag == 0;
}

void upColumn(MatchState& state, TokenMove& move) {
    move.kind = MoveKind::Column;
    move.cell = kOffTrack;
    const int seat = move.seat;
    int tag = state.cookeryTag[seat][move.token];
    if (tag >= kFinishedTag) {  // a finished token stays where it is
        move.tag = tag;
        return;
    }
    // From tag 3 a roll of 3 visits steps 4 and 5 and then the finish. Stopping there keeps a
    // larger roll from counting the token twice.
    for (int n = 0; n < move.dice; ++n) {
        if (tag < kColumnSteps) {
            ++tag;
            move.path[move.steps++] = {PlaceKind::Column, tag};
        } else {
            tag = kFinishedTag;
            ++state.finishedCount[seat];
            move.reachedFinish = true;
            move.finishSpot = state.finishedCount[seat];
            move.seatFinished = state.finishedCount[seat] == kTokensPerSeat;
            move.path[move.steps++] = {PlaceKind::Finish, move.finishSpot};
            break;
        }
    }
    move.tag = tag;
}

}  // namespace

TokenMove moveToken(MatchState& state, const BoardTable& board, int token) {
    TokenMove move;
    move.seat = state.currentPlayer;
    move.token = token;
    // Only a roll sets the count; the clamp keeps a bad restored value inside the path.
    move.dice = std::clamp(state.currentDiceCount, 1, 6);
    move.fromCell = state.cookery_current[move.seat][token];
    const int tag = state.cookeryTag[move.seat][token];

    // The roll is not checked here, so the caller must have chosen a movable token. A token on its
    // entry cell still has tag 0 and needs the cell test to be sent up the column.
    if (move.fromCell == kInYard) {
        leaveYard(board, move);
    } else if (tag == 0 && move.fromCell != board.homeEntryCell[move.seat]) {
        alongTrack(board, move);
    } else {
        upColumn(state, move);
    }
    state.cookery_current[move.seat][token] = move.cell;
    state.cookeryTag[move.seat][token] = move.tag;
    return move;
}

}  // namespace ludo
