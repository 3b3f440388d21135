// The pictures for people: contact-sheet pages of every picture with its name and size, and each
// board overlaid with the positions of its tables, written into docs/art.
#pragma once

#include <filesystem>
#include <vector>

#include "generate.h"

namespace artgen {

void writeContactSheets(const std::vector<Made>& made, const BoardTables& boards,
                        const std::filesystem::path& assets, const std::filesystem::path& docs);

}  // namespace artgen
