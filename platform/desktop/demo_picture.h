#pragma once
// The demo's one picture, drawn in code and written as a PNG, so the demo needs no content files.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// Straight RGBA, row 0 at the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// A round token: a filled disc with a light rim and a soft edge, white so that tints colour it.
Pixels tokenPicture(int size);
// A light panel with a darker one-pixel frame, for the demo's name box.
Pixels boxPicture(int width, int height);
// An uncompressed (stored) PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Pixels& pixels);

}  // namespace demo
