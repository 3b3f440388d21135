#pragma once
// Whether a saved-match record describes a match its board can resume. The boards use a record's
// numbers as array indices and loop bounds, so a stored or hand-edited document is checked record
// by record before anything reaches a board.
#include <optional>
#include <string>

#include "saves/playarea_info.h"

namespace saves {

// Seats of the board that took a snapshot: 4 up to four players, otherwise the count (5 or 6).
// Counts above 6 give 6, so a writer never goes past the largest board.
[[nodiscard]] int seatsOfRecordBoard(int TotalNoPlayer_Original);

// Why the record cannot be resumed, or nothing when it can.
[[nodiscard]] std::optional<std::string> whyUnplayable(const playareaInfo& record);

}  // namespace saves
