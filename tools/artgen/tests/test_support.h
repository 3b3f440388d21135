// Reading back what artgen made: the manifest, and pixels of the pictures.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "palette.h"

namespace artgen::test {

namespace fs = std::filesystem;

// LL_ASSET_DIR has to be defined by the build, in a form that converts to a path.
inline fs::path assetDir() {
    return LL_ASSET_DIR;
}
inline fs::path sourceDir() {
    return LL_SOURCE_DIR;
}

// A file that cannot be opened gives an empty string, not an error, so callers must treat empty
// text as a failure.
inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ManifestEntry {
    std::string type, file, standsFor;
    int width = 0, height = 0;
    double duration = 0;
};

struct Manifest {
    std::map<std::string, ManifestEntry> files;
    std::map<std::string, std::vector<std::pair<int, int>>> patterns;
};

// Parsed on the first call and shared by later ones. An unreadable or malformed manifest gives
// empty maps, so a test that only loops over them would pass without checking anything.
inline const Manifest& manifest() {
    static const Manifest m = [] {
        Manifest out;
        rapidjson::Document doc;
        const std::string text = readFile(assetDir() / "manifest.json");
        doc.Parse(text.c_str());
        if (doc.HasParseError() || !doc.IsObject()) return out;
        for (const auto& f : doc["files"].GetArray()) {
            ManifestEntry e;
            e.type = f["type"].GetString();
            if (f.HasMember("file")) e.file = f["file"].GetString();
            if (f.HasMember("standsFor")) e.standsFor = f["standsFor"].GetString();
            // An entry with a width must have a height too, since only the width is looked for.
            if (f.HasMember("width"))
                e.width = f["width"].GetInt(), e.height = f["height"].GetInt();
            if (f.HasMember("duration")) e.duration = f["duration"].GetDouble();
            // If a name occurs twice, the later entry replaces the earlier one.
            out.files[f["name"].GetString()] = e;
        }
        for (const auto& p : doc["patterns"].GetArray()) {
            std::vector<std::pair<int, int>> ranges;
            for (const auto& r : p["ranges"].GetArray())
                ranges.emplace_back(r[0].GetInt(), r[1].GetInt());
            out.patterns[p["pattern"].GetString()] = ranges;
        }
        return out;
    }();
    return m;
}

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

class Picture {
  public:
    // Cairo reports a failed load through the surface's status, not a null pointer, so check ok()
    // before trusting any pixels.
    explicit Picture(const fs::path& p)
        : s_(cairo_image_surface_create_from_png(p.c_str()), cairo_surface_destroy) {}

    [[nodiscard]] bool ok() const { return cairo_surface_status(s_.get()) == CAIRO_STATUS_SUCCESS; }
    [[nodiscard]] int width() const { return cairo_image_surface_get_width(s_.get()); }
    [[nodiscard]] int height() const { return cairo_image_surface_get_height(s_.get()); }

    // The straight (not premultiplied) colour at a pixel; transparent outside the picture.
    [[nodiscard]] Pixel at(double x, double y) const {
        // Floor, not a plain cast, which would turn -0.5 into 0 and read the edge pixel instead of
        // reporting outside.
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        if (ix < 0 || iy < 0 || ix >= width() || iy >= height()) return {};
        const unsigned char* row =
            cairo_image_surface_get_data(s_.get()) +
            static_cast<std::ptrdiff_t>(iy) * cairo_image_surface_get_stride(s_.get());
        std::uint32_t v;
        // Cairo keeps a pixel as one native-endian 32-bit word with alpha in the top byte, so
        // shifting the whole word works on either byte order.
        std::memcpy(&v, row + static_cast<std::ptrdiff_t>(ix) * 4, 4);
        const int a = static_cast<int>(v >> 24);
        // Also keeps the division below from dividing by zero.
        if (a == 0) return {};
        // Undoes the premultiplying, rounding down: a stored 64 at alpha 128 gives 64 * 255 / 128
        // = 127.
        auto un = [a](std::uint32_t c) {
            return static_cast<int>((c & 0xFF) * 255 / static_cast<std::uint32_t>(a));
        };
        return {un(v >> 16), un(v >> 8), un(v), a};
    }

  private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> s_;
};

// The largest difference in a single channel, from 0 to 255: (250, 240, 255) against white gives
// 15. Alpha is ignored, and a transparent pixel reads as black, so check alpha separately.
inline int distance(Pixel p, Rgb c) {
    const int r = static_cast<int>(std::lround(c.r * 255)),
              g = static_cast<int>(std::lround(c.g * 255)),
              b = static_cast<int>(std::lround(c.b * 255));
    return std::max({std::abs(p.r - r), std::abs(p.g - g), std::abs(p.b - b)});
}

inline std::string describe(Pixel p) {
    std::ostringstream s;
    s << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
    return s.str();
}

}  // namespace artgen::test
