#pragma once
// The rules of a Snakes and Ladders match as plain functions over its state: one token a seat,
// entry on a one (forced after entryLimit rolls), exact finish on the last cell, ladders and
// snakes acting on the cell where a move ends, and the order of the result rows. The board's
// numbers come from the generated table; nothing here needs the engine beyond its types.
#include <array>
#include <span>
#include <vector>

#include "engine/types.h"
#include "ludo/match_state.h"
#include "ludo/share_layout.h"
#include "ludo/uniform_draw.h"
#include "tables/snakes_table.h"

namespace snakes {

using ludo::kSlots;
using ludo::SeatFlags;

inline constexpr int kSeats = 4;
inline constexpr int kFirstCell = 1;
inline constexpr int kLastCell = tables::kSnakesCells;
inline constexpr int kOffBoard = 0;  // tokenCell of a token still on its home spot
inline constexpr int kEntryLimitMin = 5;
inline constexpr int kEntryLimitMax = 10;
inline constexpr float kSlideStep = 0.1f;  // seconds per waypoint of a snake

using SeatNumbers = std::array<int, kSlots>;

struct MatchState {
    SeatNumbers tokenCell{};
    std::array<bool, kSlots> hasEntered{};
    SeatNumbers entryLimit{};
    SeatNumbers entryRolls{};
    SeatNumbers lastCell{};
    SeatNumbers startCell{};
    int currentPlayer = 1;
    int currentDiceCount = 1;
    int winnerCount = 0;
    bool operator==(const MatchState&) const = default;
};

// --- the board

// Row 0 is the bottom; columns run left to right on even rows and back on odd ones.
struct CellPlace {
    int row = 0;
    int column = 0;
    constexpr bool operator==(const CellPlace&) const = default;
};
[[nodiscard]] constexpr CellPlace cellPlace(int cell) {
    const int row = (cell - 1) / 10, k = (cell - 1) % 10;
    return {row, row % 2 == 0 ? k : 9 - k};
}

[[nodiscard]] engine::Vec2 cellPosition(int cell);
[[nodiscard]] int cellZOrder(int cell);
[[nodiscard]] const tables::Ladder* ladderAt(int cell);
[[nodiscard]] const tables::Snake* snakeAt(int cell);
[[nodiscard]] std::span<const engine::Vec2> snakePath(const tables::Snake& snake);

// --- a match

// startPlayArea_Snack: seats 1..4 draw their entryLimit in order; the seats in play wait off the
// board; the first seat in play that is not `computerSeat` (0: none) rolls first, showing 1.
void deal(MatchState& state, SeatFlags isPlayerEnable, int computerSeat, ludo::UniformDraw draw);

// clickOnDice: a roll of 1..6; a seat that has not entered counts it, enters on a one, and is
// given a one on its entryLimit-th roll. Sets currentDiceCount and returns the roll.
int rollDice(MatchState& state, ludo::UniformDraw draw);

enum class MoveKind { Stay, Enter, Walk };
struct Move {
    MoveKind kind = MoveKind::Stay;
    int seat = 0;
    int from = 0;
    int to = 0;
    std::vector<int> cells;  // every cell stepped onto, in order
    // Seconds from the start of the move to its end callback.
    [[nodiscard]] float duration(float diceSpeed) const;
};

// checkCookeryIsReadyForRun: the move the last roll allows currentPlayer. A token that is still
// moving, a seat waiting for its one, or a roll past the last cell stays.
[[nodiscard]] Move decideMove(const MatchState& state, bool tokenBusy);
// moveCookery: the token is on the move's cell at once.
void applyMove(MatchState& state, const Move& move);

enum class EffectKind { None, Ladder, Snake, Win };
struct Effect {
    EffectKind kind = EffectKind::None;
    int from = 0;
    int to = 0;
    const tables::Ladder* ladder = nullptr;
    const tables::Snake* snake = nullptr;
    // How long the climb or slide lasts: `jumps` hops of d, or 0.1 s a waypoint.
    [[nodiscard]] float duration(float diceSpeed) const;
};

// checkCookeryEffect: what the cell where currentPlayer's move ended does. A ladder or snake
// moves the token to its other end at once; the last cell counts a winner.
Effect applyEffect(MatchState& state);

// The result's order: seats 1..4 compare-and-swapped in list places (1,2) (1,3) (1,4) (2,3)
// (2,4) (3,4), the later place moving up when its seat stands strictly higher. [1..4].
[[nodiscard]] std::array<int, kSeats + 1> seatsByCell(const SeatNumbers& tokenCell);

// The seats of the result rows, row 1 first. Against the computer: the winner, then `other`.
// Multiplayer: the seats by cell that took part, at most `rows` of them.
[[nodiscard]] std::vector<int> resultSeats(const MatchState& state, SeatFlags enabledAtStart,
                                           int rows, int winner, bool againstComputer, int other);

// checkCookeryPosition: every token on `cell` (seats 1..4 in order) with its place, resting scale
// and draw order; the four-player board's offsets and reductions for one to four tokens.
[[nodiscard]] std::vector<ludo::TokenLayout> layoutSharedCell(const MatchState& state, int cell,
                                                              float scaleCookery);

}  // namespace snakes
