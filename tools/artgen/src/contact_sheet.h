// The pictures for people: contact-sheet pages of every picture with its name and size, and each
// board overlaid with the positions of its tables, written into docs/art.
#pragma once

#include <filesystem>
#include <vector>

#include "generate.h"

namespace artgen {

void writeContactSheets(const std::vector<Made>& made, const BoardTables& boards,
                        const std::filesystem::path& assets, const std::filesystem::path& docs);

// Screens put together from the generated pictures as their scenes place them, at a phone's
// proportions, written into docs.
void writeScenePreviews(const BoardTables& boards, const std::filesystem::path& assets,
                        const std::filesystem::path& docs);

// Shared by the two: reading a generated picture back, and writing an opaque page.
cairo_surface_t* loadPng(const std::filesystem::path& p);
// Pages for people are opaque: written without an alpha channel they stay smaller.
void writeOpaque(cairo_surface_t* page, const std::filesystem::path& path);

}  // namespace artgen
