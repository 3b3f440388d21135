#pragma once
// Fixtures for the drawing tests: a headless director over a temporary asset folder, pictures
// made on the spot, the Debian font under the names the tests ask for, and frames read back from
// the PNG the backend wrote.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/director.h"
#include "engine/draw.h"
#include "engine/node.h"
#include "services_support.h"

namespace render_test {

inline constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A PNG read back, sampled in design units of the frame it came from.
class Frame {
  public:
    explicit Frame(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Frame() { SDL_FreeSurface(surface_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    [[nodiscard]] bool valid() const { return surface_ != nullptr; }
    [[nodiscard]] int width() const { return surface_ ? surface_->w : 0; }
    [[nodiscard]] int height() const { return surface_ ? surface_->h : 0; }
    // The pixel (row 0 at the top).
    [[nodiscard]] engine::Color4B pixel(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
            return {0, 0, 0, 0};
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a design-space point (768 x 1024, y up).
    [[nodiscard]] engine::Color4B at(float x, float y) const {
        return pixel(
            static_cast<int>(x * width() / engine::kDesignWidth),
            static_cast<int>((engine::kDesignHeight - y) * height() / engine::kDesignHeight));
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// The PNG colour types a picture file comes in.
enum class PngType { Rgb, Rgba, Grey, Palette };

// Writes a w x h PNG of the given type through libpng, pixel (x, y) (row 0 at the top) being
// colour(x, y): Rgb drops alpha, Grey keeps red, Palette stores each distinct colour once (alpha
// in a tRNS chunk, written only when some colour is not opaque). False when libpng fails.
inline bool writePngFile(const std::string& path, int w, int h, PngType type,
                         const std::function<engine::Color4B(int, int)>& colour,
                         bool interlaced = false) {
    const int channels = type == PngType::Rgba ? 4 : type == PngType::Rgb ? 3 : 1;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    std::vector<png_byte> pixels(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = colour(x, y);
            png_byte* p = pixels.data() + (static_cast<size_t>(y) * w + x) * channels;
            if (type == PngType::Palette) {
                size_t i = 0;
                while (i < palette.size() && !(palette[i].red == c.r && palette[i].green == c.g &&
                                               palette[i].blue == c.b && alphas[i] == c.a))
                    ++i;
                if (i == palette.size()) {
                    if (i == 256) return false;
                    palette.push_back({c.r, c.g, c.b});
                    alphas.push_back(c.a);
                }
                p[0] = static_cast<png_byte>(i);
                continue;
            }
            const png_byte all[4] = {c.r, c.g, c.b, c.a};
            std::copy_n(all, channels, p);
        }
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * w * channels;
    const int colourType = type == PngType::Rgba    ? PNG_COLOR_TYPE_RGB_ALPHA
                           : type == PngType::Rgb   ? PNG_COLOR_TYPE_RGB
                           : type == PngType::Grey  ? PNG_COLOR_TYPE_GRAY
                                                    : PNG_COLOR_TYPE_PALETTE;
    const bool hasTrns =
        std::any_of(alphas.begin(), alphas.end(), [](png_byte a) { return a != 255; });
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp: nothing with a destructor is made past setjmp.
    const auto write = [&]() -> bool {
        if (setjmp(png_jmpbuf(png))) return false;
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (type == PngType::Palette) {
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
            if (hasTrns)
                png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        }
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        return true;
    };
    const bool written = info && write();
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::fclose(f) == 0 && written;
}

inline bool near(engine::Color4B got, engine::Color4B want, int tolerance = 2) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

inline std::string show(engine::Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

inline ::testing::AssertionResult colorIs(const char* gotText, const char* wantText,
                                          engine::Color4B got, engine::Color4B want) {
    if (near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << gotText << " is " << show(got) << ", expected " << wantText << " " << show(want);
}

#define EXPECT_COLOR(got, want) EXPECT_PRED_FORMAT2(render_test::colorIs, got, want)

inline constexpr engine::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::director().reset();
        engine::director().setAssetDir(dir_.path());
        engine::director().setDataDir(dir_.path());
    }
    void TearDown() override { engine::director().reset(); }

    engine::Backend& useHeadless(int w = 768, int h = 1024) {
        engine::BackendConfig config;
        config.width = w;
        config.height = h;
        config.assetDir = dir_.path();
        engine::director().setBackend(engine::makeHeadlessBackend(config));
        return engine::director().backend();
    }

    // A w x h picture whose pixel (x, y) (row 0 at the top) is colour(x, y).
    void picture(const std::string& name, int w, int h,
                 const std::function<engine::Color4B(int, int)>& colour) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = colour(x, y);
                row[x * 4] = c.r, row[x * 4 + 1] = c.g, row[x * 4 + 2] = c.b, row[x * 4 + 3] = c.a;
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, file(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    void solid(const std::string& name, int w, int h, engine::Color4B c) const {
        picture(name, w, h, [c](int, int) { return c; });
    }
    // A picture of a given PNG type (an opaque Rgb one has no alpha at all, unlike picture()'s).
    void png(const std::string& name, int w, int h, PngType type,
             const std::function<engine::Color4B(int, int)>& colour,
             bool interlaced = false) const {
        ASSERT_TRUE(writePngFile(file(name), w, h, type, colour, interlaced)) << name;
    }
    // The Debian font installed in the asset folder under name.
    void font(const std::string& name) const {
        std::filesystem::copy_file(kDejaVu, file(name),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Draws the scene as one frame on the installed backend and reads back what it saved.
    std::unique_ptr<Frame> draw(engine::Scene& scene) {
        engine::Backend& b = engine::director().backend();
        b.keepNextFrame();
        b.beginFrame();
        engine::drawScene(b, scene);
        b.endFrame();
        const std::string path = file("frame-" + std::to_string(++frames_) + ".png");
        EXPECT_TRUE(b.saveFrame(path));
        return std::make_unique<Frame>(path);
    }

    [[nodiscard]] std::string file(const std::string& name) const { return dir_.file(name); }

  private:
    services_test::TempDir dir_;
    int frames_ = 0;
};

}  // namespace render_test
