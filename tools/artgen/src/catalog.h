// The one table of every content file the game loads by name: its pattern (with "%d" ranges),
// its pixel size and the painter, synthesiser or font that makes it. Generation, the manifest
// and the name check all come from this table.
#pragma once

#include <string>
#include <vector>

#include "board_tables.h"
#include "canvas.h"

namespace artgen {

using Args = std::vector<int>;  // the item's fixed values, then the "%d" values of this file
using PaintFn = void (*)(Canvas&, const Args&, const BoardTables&);
using SoundFn = std::vector<float> (*)();  // mono samples at kSampleRate

enum class Kind { Picture, Sound, Font };

struct Range {
    int first = 1, last = 1;
};

// A font file installed under a game name, copied from a Debian package with its licence.
struct FontSource {
    const char* path;
    const char* package;
    const char* family;  // the face as pango names it, for the font samples
};

struct Item {
    Kind kind = Kind::Picture;
    std::string pattern;
    std::vector<Range> ranges;  // one per "%d", in order
    Args fixed;
    int width = 0, height = 0;
    PaintFn paint = nullptr;
    SoundFn sound = nullptr;
    // Sounds in a container the mixer cannot decode are written with this extension instead.
    std::string standIn;
    FontSource font{};
    std::string what;  // a few words for the contact sheet and the README
};

const std::vector<Item>& catalog();

// One file to make: an item with its "%d" values filled in.
struct Job {
    const Item* item = nullptr;
    std::string name;  // the name the game loads
    Args args;
    [[nodiscard]] std::string file() const;  // the file written (the stand-in when there is one)
};

std::vector<Job> expand(const std::vector<Item>& items);
std::string formatName(const std::string& pattern, const std::vector<int>& values);
int placeholderCount(const std::string& pattern);

}  // namespace artgen
