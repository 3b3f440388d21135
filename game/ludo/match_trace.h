#pragma once
// The trace events of a Ludo match, as the automation interface names them. Seats are colour
// numbers; a board is 4, 5, 6 or "computer" (given as its JSON text).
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
inline constexpr std::string_view kBoardComputer = "\"computer\"";

// `human` and `computer` (colours) are named when not 0.
void deal(std::string_view board, const MatchState& state, SeatFlags isPlayerEnable, int seats,
          int human = 0, int computer = 0);
void resume(std::string_view board, const playareaInfo& record);
void roll(int seat, int value);
void candidates(int seat, int value, const MovableTokens& movable);
// `fromTag` is the token's tag before the move.
void move(const TokenMove& move, int fromTag);
void capture(const Capture& caught, int by);
void finish(int seat, int rank);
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
