// Making the content files of a list of jobs into a folder, on several threads, and writing the
// manifest that lists every file with its size.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalog.h"

namespace artgen {

struct Made {
    const Job* job = nullptr;
    double duration = 0;  // sounds, in seconds
};

// Renders one picture into a canvas of its catalogue size.
void paintJob(Canvas& canvas, const Job& job, const BoardTables& boards);

std::vector<Made> generate(const std::vector<Job>& jobs, const BoardTables& boards,
                           const std::filesystem::path& out, int threads);

// The manifest: every file the game may load, its type and size; sound stand-ins are listed
// both under the name the game uses and under the file that stands for it.
void writeManifest(const std::filesystem::path& path, const std::vector<Made>& made,
                   const std::vector<Item>& items);

void writePng(cairo_surface_t* surface, const std::filesystem::path& path);

}  // namespace artgen
