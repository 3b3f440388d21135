/*
 * Reads a PNG through libpng as 8-bit RGBA rows, and narrows such rows by averaging columns. The
 * PngRows constructor opens the file, reads the header and sets up the conversion; read() then
 * delivers the next rows, from top to bottom. A libpng error ends reading for good: onError leaves
 * its text in the State, ok_ turns false and error_ takes the text over. RowShrink works apart
 * from this: it computes the column shares once, and apply() uses them for each row.
 */
#include "png_rows.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>

namespace engine {

// libpng holds a pointer to this for onError, so it must stay at one address as long as png
// exists.
struct PngRows::State {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[160] = {};
};

namespace {

// libpng does not allow this handler to return. The text is copied first, cut to 159 characters,
// as it may live in a frame the jump leaves behind.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngRows::State*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: only plain C data lives in the frames it jumps across.
bool readInfo(PngRows::State& s, int& width, int& height, bool& alpha) {
    // Each function here that reads through libpng sets its own target, because a jump into a
    // function that has returned is undefined.
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_init_io(s.png, s.file);
    png_read_info(s.png, s.info);
    // Interlaced rows arrive in several passes over the picture, so they cannot be handed out
    // finished one after another.
    if (png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE) {
        std::snprintf(s.message, sizeof s.message, "interlaced");
        return false;
    }
    const png_byte type = png_get_color_type(s.png, s.info);
    // Asked before the conversions below, which give every row an alpha channel. A tRNS chunk
    // holds the transparency of files without such a channel.
    alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(s.png, s.info, PNG_INFO_tRNS);
    png_set_expand(s.png);
    png_set_strip_16(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_add_alpha(s.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(s.png, s.info);
    width = static_cast<int>(png_get_image_width(s.png, s.info));
    height = static_cast<int>(png_get_image_height(s.png, s.info));
    if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(width) * 4) {
        std::snprintf(s.message, sizeof s.message, "unexpected row size");
        return false;
    }
    return true;
}

// pitch is the distance in bytes between row starts in out. After an error the rows already read
// stay written.
bool readRows(PngRows::State& s, uint8_t* out, int count, size_t pitch) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    for (int i = 0; i < count; ++i) png_read_row(s.png, out + static_cast<size_t>(i) * pitch, nullptr);
    return true;
}

}  // namespace

PngRows::PngRows(const std::string& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.file = std::fopen(path.c_str(), "rb");
    if (!s.file) {
        error_ = "cannot be opened";
        return;
    }
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    if (!s.info) {
        error_ = "out of memory";
        return;
    }
    ok_ = readInfo(s, width_, height_, alpha_) && width_ > 0 && height_ > 0;
    if (!ok_) error_ = s.message;
}

PngRows::~PngRows() {
    if (state_->png) png_destroy_read_struct(&state_->png, state_->info ? &state_->info : nullptr, nullptr);
    if (state_->file) std::fclose(state_->file);
}

bool PngRows::read(uint8_t* out, int count, size_t pitch) {
    if (!ok_) return false;
    if (!readRows(*state_, out, count, pitch)) {
        ok_ = false;
        error_ = state_->message;
    }
    return ok_;
}

// Shrinking 5 columns to 2 makes step 2.5. The first new column covers 1, 1 and 0.5 old ones,
// which gives shares of 102, 102 and 51; their sum is 255, so the first becomes 103.
RowShrink::RowShrink(int from, int to) {
    const double step = static_cast<double>(from) / to;  // old columns per new one
    for (int c = 0; c < to; ++c) {
        const double lo = c * step, hi = (c + 1) * step;
        const int first = static_cast<int>(lo);
        // ceil(hi) - 1 leaves out a column that hi merely touches; the min guards against hi
        // rounding to just above from.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(hi)) - 1);
        starts_.push_back(first);
        counts_.push_back(last - first + 1);
        // Shares in 256ths that add up to exactly 256, the rounding left on the largest.
        const size_t at = weights_.size();
        int sum = 0;
        for (int x = first; x <= last; ++x) {
            const double covered = std::min(hi, x + 1.0) - std::max(lo, static_cast<double>(x));
            weights_.push_back(static_cast<uint16_t>(std::lround(covered / step * 256)));
            sum += weights_.back();
        }
        const auto largest = std::max_element(weights_.begin() + static_cast<ptrdiff_t>(at), weights_.end());
        *largest = static_cast<uint16_t>(*largest + 256 - sum);
    }
}

// opaque is the caller's word that every alpha is 255, which saves the check of each pixel.
void RowShrink::apply(const uint8_t* in, uint8_t* out, bool opaque) const {
    const uint16_t* w = weights_.data();
    for (size_t c = 0; c < starts_.size(); ++c) {
        const uint8_t* p = in + static_cast<size_t>(starts_[c]) * 4;
        const int n = counts_[c];
        uint8_t* o = out + c * 4;
        bool solid = true;
        for (int k = 0; k < n && !opaque; ++k) {
            if (p[k * 4 + 3] != 255) {
                solid = false;
                break;
            }
        }
        if (solid) {
            // Two channels to a word, 16 bits each: a sum of shares times 255 never carries.
            uint32_t rb = 0x00800080, ga = 0x00800080;
            // Both halves start at 128, so dropping the low 8 bits rounds. The most one can reach
            // is 256 * 255 + 128 = 65408, below 65536.
            for (int k = 0; k < n; ++k) {
                uint32_t px;
                std::memcpy(&px, p + k * 4, 4);
                rb += w[k] * (px & 0x00FF00FF);
                ga += w[k] * ((px >> 8) & 0x00FF00FF);
            }
            // The green and alpha results already lie in the bytes where they belong; red and blue
            // have to move down by 8 bits.
            const uint32_t px = ((rb >> 8) & 0x00FF00FF) | (ga & 0xFF00FF00);
            std::memcpy(o, &px, 4);
            o[3] = 255;
        } else {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < n; ++k) {
                // Colors count by alpha as well, so a clear pixel's color does not bleed in. With
                // shares of 128 each, an opaque red of 200 and a clear red of 0 give red 200 and
                // alpha 128.
                const uint32_t share = uint32_t{w[k]} * p[k * 4 + 3];
                r += share * p[k * 4];
                g += share * p[k * 4 + 1];
                b += share * p[k * 4 + 2];
                a += share;
            }
            // Nothing visible was covered, and the divisions below would divide by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                o[0] = static_cast<uint8_t>((r + a / 2) / a);
                o[1] = static_cast<uint8_t>((g + a / 2) / a);
                o[2] = static_cast<uint8_t>((b + a / 2) / a);
                o[3] = static_cast<uint8_t>(std::min<uint32_t>(255, (a + 128) >> 8));
            }
        }
        w += n;
    }
}

}  // namespace engine
