#pragma once
// The trace events of a match, as the automation interface names them. Seats are colour numbers;
// a board is 4, 5, 6, "computer" or "snakes" (given as its JSON text).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ludo/candidates.h"
#include "ludo/capture.h"
#include "ludo/match_state.h"
#include "ludo/move.h"
#include "saves/playarea_info.h"

namespace ludo::trace {

inline constexpr std::string_view kBoard4 = "4";
inline constexpr std::string_view kBoard5 = "5";
inline constexpr std::string_view kBoard6 = "6";
inline constexpr std::string_view kBoardComputer = "\"computer\"";
inline constexpr std::string_view kBoardSnakes = "\"snakes\"";

void deal(std::string_view board, const MatchState& state, SeatFlags isPlayerEnable, int seats);
// The deal of any board: `limits` by colour (goOutLimit or entryLimit); in a match against the
// computer also the human's and the computer's colours (0 elsewhere).
void deal(std::string_view board, SeatFlags isPlayerEnable, int seats,
          std::span<const int, kSlots> limits, int first, int human = 0, int computer = 0);
void resume(std::string_view board, const playareaInfo& record);
void roll(int seat, int value);
void candidates(int seat, int value, const MovableTokens& movable);
// `fromTag` is the token's tag before the move.
void move(const TokenMove& move, int fromTag);
// A move of any board; `cells` are the places stepped onto as JSON values.
void move(int seat, int token, std::array<int, 2> from, std::array<int, 2> to,
          const std::vector<std::string>& cells);
void capture(const Capture& caught, int by);
void finish(int seat, int rank);
// Snakes and Ladders: a climb or a slide from the cell a move ended on.
void ladder(int seat, int from, int to);
void snake(int seat, int from, int to);
void remove(int seat);
void turn(int seat);
struct ResultLine {
    int seat = 0;
    std::string name, verdict;
};
void result(const std::vector<ResultLine>& rows);
void save(int index, int count);

// The record as a JSON object with its field names; per-seat and per-token arrays as lists.
[[nodiscard]] std::string recordJson(const playareaInfo& record);

}  // namespace ludo::trace
