#pragma once
// A PNG read row by row as RGBA bytes, so a picture can reach its texture without a whole
// decoded copy beside it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PngRows {
  public:
    // Opens and reads the header; ok() tells whether rows can be read. Interlaced files are
    // refused (their rows only exist once every pass is read).
    explicit PngRows(const std::string& path);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // False when every pixel is opaque by the file's own type (no alpha channel, no tRNS).
    [[nodiscard]] bool hasAlpha() const { return alpha_; }
    // The next `count` rows, width() * 4 bytes each, `pitch` apart. False on a damaged file.
    bool read(uint8_t* out, int count, size_t pitch);
    [[nodiscard]] const std::string& error() const { return error_; }

    struct State;  // libpng's, opaque here

  private:
    std::unique_ptr<State> state_;
    bool ok_ = false;
    bool alpha_ = false;
    int width_ = 0, height_ = 0;
    std::string error_;
};

// Fewer columns for a row of RGBA pixels: each new column averages the old ones it covers, by
// area and weighted by alpha, so transparent pixels lend no colour to an edge.
class RowShrink {
  public:
    RowShrink(int from, int to);
    [[nodiscard]] int to() const { return static_cast<int>(starts_.size()); }
    // opaque: every pixel of the row is known to be opaque.
    void apply(const uint8_t* in, uint8_t* out, bool opaque = false) const;

  private:
    std::vector<int> starts_;    // first old column of each new one
    std::vector<int> counts_;    // old columns it covers
    std::vector<uint16_t> weights_; // their shares in 256ths, counts_ for each new column in turn
};

}  // namespace engine
