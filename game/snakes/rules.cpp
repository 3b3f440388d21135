/*
 * Plays a match as steps over one MatchState that the caller owns. After deal fills it, a turn
 * runs rollDice, decideMove, applyMove and applyEffect in that order, each reading what the
 * earlier ones stored: the roll in currentDiceCount, then the token's cell in tokenCell.
 * decideMove only proposes a move, so the state stays as it was until applyMove. Of these steps
 * only deal sets currentPlayer, so passing the turn is left to the caller. The remaining functions
 * look up the board table or derive result rows and token layouts from the state.
 */
#include "snakes/rules.h"

#include <utility>

#include "ludo/boards.h"
#include "ludo/turn.h"

namespace snakes {

namespace {

const tables::SnakesTable& board = tables::snakes;

bool onBoard(int cell) {
    return cell >= kFirstCell && cell <= kLastCell;
}

}  // namespace

engine::Vec2 cellPosition(int cell) {
    return onBoard(cell) ? board.cellPosition[cell] : engine::Vec2{};
}

int cellZOrder(int cell) {
    return onBoard(cell) ? board.cellZOrder[cell] : 0;
}

const tables::Ladder* ladderAt(int cell) {
    for (const tables::Ladder& l : board.ladders)
        if (l.foot == cell) return &l;
    return nullptr;
}

const tables::Snake* snakeAt(int cell) {
    for (const tables::Snake& s : board.snakes)
        if (s.head == cell) return &s;
    return nullptr;
}

std::span<const engine::Vec2> snakePath(const tables::Snake& snake) {
    return {snake.snakePath.data(), static_cast<size_t>(snake.pathLength)};
}

void deal(MatchState& state, SeatFlags isPlayerEnable, int computerSeat, ludo::UniformDraw draw) {
    // The reset puts each token back on kOffBoard and clears entry counts and winners left from an
    // earlier match.
    state = MatchState{};
    for (int p = 1; p <= kSeats; ++p) {
        state.entryLimit[p] = draw(kEntryLimitMin, kEntryLimitMax);
        state.startCell[p] = kFirstCell;
        state.lastCell[p] = kLastCell;
    }
    state.currentPlayer = ludo::firstEnabledSeat(isPlayerEnable, kSeats, computerSeat);
}

int rollDice(MatchState& state, ludo::UniformDraw draw) {
    const int cp = state.currentPlayer;
    int roll = draw(1, 6);
    if (!state.hasEntered[cp]) {
        ++state.entryRolls[cp];
        if (roll == 1) {
            state.hasEntered[cp] = true;
        } else if (state.entryRolls[cp] == state.entryLimit[cp]) {
            // With an entryLimit of 5, four rolls without a one leave the seat waiting, and
            // whatever the fifth draw gave is replaced by 1, so decideMove sees an entry.
            roll = 1;
            state.hasEntered[cp] = true;
        }
    }
    state.currentDiceCount = roll;
    return roll;
}

float Move::duration(float diceSpeed) const {
    switch (kind) {
        case MoveKind::Enter:
            return 2 * diceSpeed;
        case MoveKind::Walk:
            // One diceSpeed more than the steps: a walk of 3 cells lasts 4 * diceSpeed.
            return static_cast<float>(cells.size() + 1) * diceSpeed;
        case MoveKind::Stay:
            break;
    }
    return 0;
}

Move decideMove(const MatchState& state, bool tokenBusy) {
    const int p = state.currentPlayer, n = state.currentDiceCount, c = state.tokenCell[p];
    Move move{MoveKind::Stay, p, c, c, {}};
    // Entering uses up the one: the token lands on startCell itself, not a cell beyond. A one
    // rolled later fails this test and walks a single cell.
    if (n == 1 && c == kOffBoard) {
        move.kind = MoveKind::Enter;
        move.to = state.startCell[p];
        move.cells = {move.to};
    } else if (c != kOffBoard && !tokenBusy && c + n <= state.lastCell[p]) {
        move.kind = MoveKind::Walk;
        move.to = c + n;
        for (int cell = c + 1; cell <= c + n; ++cell) move.cells.push_back(cell);
    }
    return move;
}

void applyMove(MatchState& state, const Move& move) {
    if (move.kind != MoveKind::Stay) state.tokenCell[move.seat] = move.to;
}

float Effect::duration(float diceSpeed) const {
    if (ladder) return static_cast<float>(ladder->jumps) * diceSpeed;
    if (snake) return static_cast<float>(snake->pathLength) * kSlideStep;
    return 0;
}

Effect applyEffect(MatchState& state) {
    const int p = state.currentPlayer, d = state.tokenCell[p];
    Effect effect{EffectKind::None, d, d};
    // Only the cell where the move ended is looked up, so a ladder's top or a snake's tail
    // triggers nothing further in this call. Call it once per move, since a second call would act
    // on the new cell or count the same winner again.
    if (const tables::Ladder* l = ladderAt(d)) {
        effect = {EffectKind::Ladder, d, l->top, l, nullptr};
    } else if (const tables::Snake* s = snakeAt(d)) {
        effect = {EffectKind::Snake, d, s->tail, nullptr, s};
    } else if (d == state.lastCell[p]) {
        effect.kind = EffectKind::Win;
        ++state.winnerCount;
    }
    state.tokenCell[p] = effect.to;
    return effect;
}

std::array<int, kSeats + 1> seatsByCell(const SeatNumbers& tokenCell) {
    std::array<int, kSeats + 1> order{0, 1, 2, 3, 4};
    // Ties need not keep seat order. With seats 1 to 4 on cells 5, 5, 9 and 0, seat 3 swaps places
    // with seat 1, giving 3, 2, 1, 4.
    for (int i = 1; i <= kSeats; ++i)
        for (int j = i + 1; j <= kSeats; ++j)
            if (tokenCell[order[j]] > tokenCell[order[i]]) std::swap(order[i], order[j]);
    return order;
}

std::vector<int> resultSeats(const MatchState& state, SeatFlags enabledAtStart, int rows,
                             int winner, bool againstComputer, int other) {
    if (againstComputer) return {winner, other};
    std::vector<int> seats;
    const std::array<int, kSeats + 1> order = seatsByCell(state.tokenCell);
    // Seats that did not take part are skipped without using up a row.
    for (int i = 1; i <= kSeats && static_cast<int>(seats.size()) < rows; ++i)
        if (enabledAtStart[order[i]]) seats.push_back(order[i]);
    return seats;
}

std::vector<ludo::TokenLayout> layoutSharedCell(const MatchState& state, int cell,
                                                float scaleCookery) {
    std::vector<ludo::TokenLayout> tokens;
    if (!onBoard(cell)) return tokens;
    for (int p = 1; p <= kSeats; ++p)
        if (state.tokenCell[p] == cell) tokens.push_back({p, 1});
    // The row is picked by how many tokens share the cell, and its offsets count from 1, hence i +
    // 1 below.
    const ludo::ShareRow& row = ludo::board4.shareLayout[tokens.size()];
    for (size_t i = 0; i < tokens.size(); ++i) {
        tokens[i].position = board.cellPosition[cell] + row.offset[i + 1];
        tokens[i].scale = scaleCookery - row.reduction;
        tokens[i].zOrder = board.cellZOrder[cell];
    }
    return tokens;
}

}  // namespace snakes
