#pragma once
// The saved-match document: every record of the list as member "Game_<i>" (i from 1) of one JSON
// object whose values are all strings. Compact, members in byte order of their names, texts
// escaped as picojson does; written and read with RapidJSON. Pure functions over text; the store
// calls live in the bridge.
#include <cstddef>
#include <string>
#include <vector>

#include "saves/playarea_info.h"

namespace saves {

[[nodiscard]] std::string writeSavedGames(const std::vector<playareaInfo>& records);

// Replaces out with the records of the document, in "Game_<i>" order, and returns true. Text that
// is empty, not JSON or not an object leaves out as it was and returns false. Members that are
// not records a board could resume (saves/saved_game_check.h) are left out, counted in one log
// line naming the first few; leftOut, when given, receives how many.
bool readSavedGames(const std::string& text, std::vector<playareaInfo>& out,
                    std::size_t* leftOut = nullptr);

}  // namespace saves
