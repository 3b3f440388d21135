#pragma once
// The saved-match document: every record of the list as member "Game_<i>" (i from 1) of one JSON
// object whose values are all strings. Written with picojson (compact, members in byte order of
// their names), read with RapidJSON. Pure functions over text; the store calls live in the bridge.
#include <cstddef>
#include <string>
#include <vector>

#include "saves/playarea_info.h"

namespace saves {

[[nodiscard]] std::string writeSavedGames(const std::vector<playareaInfo>& records);

// Replaces out with the records of the document, in "Game_<i>" order, and returns true. Text that
// is empty, not JSON or not an object leaves out as it was and returns false. Records that no
// board could resume are left out with a log line each (saves/saved_game_check.h); leftOut, when
// given, receives how many members were left out.
bool readSavedGames(const std::string& text, std::vector<playareaInfo>& out,
                    std::size_t* leftOut = nullptr);

}  // namespace saves
