// Pictures, text and triangles on an SDL_Renderer. Every lookup is cached, failures included, so
// a missing file costs one log line however often it is drawn.
#include "sdl_renderer.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "png_rows.h"
#include "sdl_software_draw.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool hasFontExtension(const std::string& name) {
    const std::string ext = lower(fs::path(name).extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string inAssetDir(const std::string& assetDir, const std::string& name) {
    if (fs::path(name).is_absolute() || assetDir.empty()) return name;
    return (fs::path(assetDir) / name).string();
}

// Font names the game and its content use, by the file the content generator writes.
struct FontAlias {
    const char* name;  // lower case
    const char* file;
};
constexpr std::array kFontAliases = {
    FontAlias{"arial", "arial.ttf"},
    FontAlias{"helvetica", "arial.ttf"},
    FontAlias{"arial bold", "arialbd.ttf"},
    FontAlias{"arial-boldmt", "arialbd.ttf"},
    FontAlias{"helvetica-bold", "arialbd.ttf"},
};

// Width and height from a PNG's header, without decoding it; nothing for anything else.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    unsigned char head[24];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const auto word = [&head](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | static_cast<uint32_t>(head[at + 3]);
    };
    const uint32_t w = word(16), h = word(20);
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return std::nullopt;
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

// The smallest rectangle holding every pixel that is not fully transparent, one transparent
// pixel wider on each side (so linear filtering at its edge reads what it read before); the
// whole surface when it has no alpha or the box saves little.
SDL_Rect keptBox(SDL_Surface* s) {
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || SDL_MUSTLOCK(s)) return whole;
    const uint32_t amask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<ptrdiff_t>(y) * s->pitch);
        int first = -1, last = -1;
        for (int x = 0; x < s->w; ++x) {
            if (row[x] & amask) {
                first = x;
                break;
            }
        }
        if (first < 0) continue;
        for (int x = s->w - 1; x >= first; --x) {
            if (row[x] & amask) {
                last = x;
                break;
            }
        }
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 1, 1};  // all transparent: one transparent pixel
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(s->w - 1, x1 + 1);
    y1 = std::min(s->h - 1, y1 + 1);
    const SDL_Rect box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // Below a quarter saved, the whole picture keeps the drawing path plain.
    if (static_cast<int64_t>(box.w) * box.h * 4 > static_cast<int64_t>(s->w) * s->h * 3)
        return whole;
    return box;
}

SDL_Color sdlColor(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

std::string resolveFontFile(const std::string& assetDir, const std::string& font) {
    if (hasFontExtension(font)) return inAssetDir(assetDir, font);
    std::vector<std::string> candidates;
    const std::string key = lower(font);
    for (const FontAlias& alias : kFontAliases) {
        if (key == alias.name) candidates.emplace_back(alias.file);
    }
    candidates.push_back(font + ".ttf");
    candidates.push_back(key + ".ttf");
    std::string squeezed = key;
    std::erase(squeezed, ' ');
    candidates.push_back(squeezed + ".ttf");
    for (const std::string& c : candidates) {
        const std::string path = inAssetDir(assetDir, c);
        if (exists(path)) return path;
    }
    return inAssetDir(assetDir, candidates.front());
}

bool writePng(SDL_Surface* surface, const std::string& path) {
    const std::string partial = path + ".part";
    if (IMG_SavePNG(surface, partial.c_str()) != 0) {
        log("Screenshot %s cannot be written: %s", path.c_str(), IMG_GetError());
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        log("Screenshot %s cannot be written (rename failed)", path.c_str());
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fallbackAssetDir, SDL_Surface* canvas)
    : renderer_(renderer), canvas_(canvas), fallbackAssetDir_(std::move(fallbackAssetDir)) {
    if (TTF_Init() == 0) {
        ttf_ = true;
    } else {
        log("Renderer: no text (TTF_Init: %s)", TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE);
    if (known && std::strncmp(info.name, "opengl", 6) == 0)
        glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

SdlRenderer::~SdlRenderer() {
    texts_.clear();
    textLru_.clear();
    textures_.clear();
    fonts_.clear();  // before TTF_Quit
    if (ttf_) TTF_Quit();
}

std::string SdlRenderer::assetDir() const {
    const std::string& dir = director().assetDir();
    return dir.empty() ? fallbackAssetDir_ : dir;
}

float SdlRenderer::pixelsPerUnit() const {
    return pixelsPerUnitOf(outputW_, outputH_);
}

float SdlRenderer::pixelsPerUnitOf(int outputW, int outputH) {
    return std::max(static_cast<float>(outputW) / kDesignWidth,
                    static_cast<float>(outputH) / kDesignHeight);
}

int SdlRenderer::density() const {
    return densityFor(outputW_, outputH_);
}

int SdlRenderer::densityFor(int outputW, int outputH) {
    return pixelsPerUnitOf(outputW, outputH) > kDenseFrom ? kDenseDensity : 1;
}

bool SdlRenderer::makeTexture(Texture& t, SDL_Surface* surface) {
    SdlPtr<SDL_Texture> tex(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!tex) return false;
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    t.texture = std::move(tex);
    t.width = surface->w;
    t.height = surface->h;
    return true;
}

bool SdlRenderer::makeTrimmedTexture(Texture& t, SDL_Surface* surface) {
    // The software renderer copies rectangles with SDL's own stretch, whose texel steps depend
    // on the source rectangle: it keeps whole pictures so its frames stay as they are.
    const SDL_Rect box = software_ ? SDL_Rect{0, 0, surface->w, surface->h} : keptBox(surface);
    if (box.w == surface->w && box.h == surface->h) {
        t.kept = {0, 0, 0, 0};
        return makeTexture(t, surface);
    }
    // A view into the decoded pixels, not a copy.
    SdlPtr<SDL_Surface> part(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(box.y) * surface->pitch +
            static_cast<ptrdiff_t>(box.x) * 4,
        box.w, box.h, 32, surface->pitch, surface->format->format));
    if (!part || !makeTexture(t, part.get())) return false;
    t.width = surface->w;
    t.height = surface->h;
    t.kept = box;
    return true;
}

TextureId SdlRenderer::addTexture(SDL_Surface* surface, Size size) {
    Texture t;
    if (!makeTexture(t, surface)) return {};
    if (software_ && canvas_)
        t.pixels.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    t.size = size;
    const TextureId id{nextId_++};
    textures_.emplace(id.value, std::move(t));
    return id;
}

std::string SdlRenderer::picturePath(const std::string& picture, int dense) const {
    return picturePathFor(assetDir(), picture, dense);
}

std::string SdlRenderer::picturePathFor(const std::string& assetDir, const std::string& picture,
                                        int dense) {
    const std::string plain = inAssetDir(assetDir, picture);
    if (dense == 1 || fs::path(picture).is_absolute()) return plain;
    // A picture made only once is drawn from its one set.
    const std::string sharp = inAssetDir((fs::path(assetDir) / kDenseFolder).string(), picture);
    return exists(sharp) ? sharp : plain;
}

TextureId SdlRenderer::texture(const std::string& picture) {
    const int dense = density();
    auto& cache = pictures_[dense == 1 ? 0 : 1];
    if (const auto it = cache.find(picture); it != cache.end()) return it->second;
    TextureId id;
    const std::string path = picturePath(picture, dense);
    const float per = path == inAssetDir(assetDir(), picture) ? 1.0f : kDenseDensity;
    if (picture.empty()) {
        log("Picture with an empty name; nothing drawn");
    } else if (const auto pixels = pngSize(path)) {
        id = {nextId_++};
        Texture t;
        t.width = pixels->first;
        t.height = pixels->second;
        t.size = {static_cast<float>(t.width) / per, static_cast<float>(t.height) / per};
        t.file = path;
        if (const auto early = early_.pictures.find(path); early != early_.pictures.end()) {
            // Decoded while the window opened, for the output it has now.
            if (!software_) t.decoding = std::move(early->second);
            early_.pictures.erase(early);
        }
        textures_.emplace(id.value, std::move(t));
    } else if (const SdlPtr<SDL_Surface> surface(IMG_Load(path.c_str())); !surface) {
        log("Picture %s cannot be loaded (%s); drawn as nothing", path.c_str(), IMG_GetError());
    } else {
        id = addTexture(surface.get(), {static_cast<float>(surface->w) / per,
                                        static_cast<float>(surface->h) / per});
        if (id.valid()) {
            textures_.at(id.value).file = path;
        } else {
            log("Picture %s cannot become a texture (%s)", path.c_str(), SDL_GetError());
        }
    }
    cache.emplace(picture, id);
    return id;
}

SDL_Surface* SdlRenderer::canvasPixels(Texture& t) {
    if (t.pixels) return t.pixels.get();
    // A text is never read from a file again, so its copy is made with it.
    if (t.file.empty()) return nullptr;
    const SdlPtr<SDL_Surface> surface(IMG_Load(t.file.c_str()));
    if (surface) t.pixels.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return t.pixels.get();
}

SdlRenderer::Texture* SdlRenderer::drawable(TextureId id) {
    const auto it = textures_.find(id.value);
    if (it == textures_.end()) return nullptr;
    Texture& t = it->second;
    if (t.texture || t.file.empty()) return t.texture ? &t : nullptr;
    std::string failure;
    if (t.decoding.valid()) {
        Decoded decoded = t.decoding.get();
        if (decoded.shown) {
            if (!uploadShown(t, *decoded.shown)) failure = SDL_GetError();
        } else if (!decoded.surface || !makeTrimmedTexture(t, decoded.surface.get())) {
            failure = decoded.surface ? SDL_GetError() : decoded.error;
        }
    } else if (!software_) {
        PngRows rows(t.file);
        if (rows.ok()) {
            TextureSink sink(renderer_);
            std::string why;
            if (!readShown(t.file, rows, shownColumns(t), sink, why)) failure = why;
            else if (!sink.finish(t)) failure = SDL_GetError();
        }
    }
    if (!t.texture && failure.empty()) {
        // The software renderer keeps SDL_image's pixels, so its frames stay as they are.
        const Decoded decoded = decode(t.file);
        if (!decoded.surface || !makeTrimmedTexture(t, decoded.surface.get()))
            failure = decoded.surface ? SDL_GetError() : decoded.error;
    }
    // The narrowest output a stored picture was made for: growing past it remakes them.
    if (t.texture && t.keptW && t.keptW < t.width) shrunkFor_ = std::min(shrunkFor_, outputW_);
    if (!failure.empty()) {
        log("Picture %s cannot be drawn (%s); drawn as nothing", t.file.c_str(), failure.c_str());
        t.file.clear();  // once
        return nullptr;
    }
    givePagesBack();  // the decoded pixels are freed by now
    return &t;
}

int SdlRenderer::shownColumns(const Texture& t) const {
    return storedColumns(t.width, static_cast<float>(t.width) / std::max(1.0f, t.size.width),
                         outputW_);
}

int SdlRenderer::storedColumns(int width, float perUnit, int outputWidth) {
    // A picture denser across than the output would show is stored at the output's density:
    // the extra columns cost memory and are averaged away when drawn anyway.
    const float shown = static_cast<float>(outputWidth) / kDesignWidth;
    if (shown >= perUnit * kShrinkBelow) return width;
    return std::clamp(static_cast<int>(std::ceil(static_cast<float>(width) * shown / perUnit)), 1,
                      width);
}

SdlRenderer::TextureSink::TextureSink(SDL_Renderer* renderer) : renderer_(renderer) {}

bool SdlRenderer::TextureSink::begin(SDL_Rect box, int cols, int rows) {
    box_ = box;
    cols_ = cols;
    rows_ = rows;
    tex_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 box.w, box.h));
    return tex_ != nullptr;
}

bool SdlRenderer::TextureSink::band(const uint8_t* pixels, int y, int n, size_t pitch) {
    const SDL_Rect into{0, y, box_.w, n};
    return SDL_UpdateTexture(tex_.get(), &into, pixels, static_cast<int>(pitch)) == 0;
}

bool SdlRenderer::TextureSink::finish(Texture& t) {
    if (!tex_) return false;
    SDL_SetTextureBlendMode(tex_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex_.get(), SDL_ScaleModeLinear);
    t.texture = std::move(tex_);
    const bool whole = box_.w == cols_ && box_.h == rows_;
    t.kept = whole ? SDL_Rect{0, 0, 0, 0} : box_;
    t.keptW = cols_;
    t.keptH = rows_;
    return true;
}

bool SdlRenderer::uploadShown(Texture& t, const Shown& shown) {
    TextureSink sink(renderer_);
    return sink.begin(shown.box, shown.cols, shown.rows) &&
           sink.band(shown.pixels.data(), 0, shown.box.h, static_cast<size_t>(shown.box.w) * 4) &&
           sink.finish(t);
}

bool SdlRenderer::readShown(const std::string& file, PngRows& rows, int cols, Sink& sink,
                            std::string& error) {
    const int w = rows.width(), h = rows.height();
    const std::optional<RowShrink> shrink =
        cols < w ? std::optional<RowShrink>(std::in_place, w, cols) : std::nullopt;
    const size_t pitch = static_cast<size_t>(cols) * 4;
    std::vector<uint8_t> decoded(shrink ? static_cast<size_t>(w) * 4 : 0);
    // Reads the next count rows at the stored width, pitch apart.
    const auto next = [&](PngRows& from, uint8_t* out, int count, size_t outPitch) {
        for (int i = 0; i < count; ++i) {
            uint8_t* row = out + static_cast<size_t>(i) * outPitch;
            if (!from.read(shrink ? decoded.data() : row, 1, 0)) {
                error = from.error();
                return false;
            }
            if (shrink) shrink->apply(decoded.data(), row, !from.hasAlpha());
        }
        return true;
    };
    // The box, a band of rows at a time.
    const auto upload = [&](SDL_Rect box, const auto& fillBand) {
        if (!sink.begin(box, cols, h)) {
            error = SDL_GetError();
            return false;
        }
        constexpr int kBand = 32;
        const size_t bandPitch = static_cast<size_t>(box.w) * 4;
        std::vector<uint8_t> band(bandPitch * kBand);
        for (int y = 0; y < box.h; y += kBand) {
            const int n = std::min(kBand, box.h - y);
            if (!fillBand(band.data(), box.y + y, n, bandPitch)) return false;
            if (!sink.band(band.data(), y, n, bandPitch)) {
                error = SDL_GetError();
                return false;
            }
        }
        return true;
    };
    if (!rows.hasAlpha()) {
        // Opaque: straight into the texture, a band of rows at a time.
        return upload(SDL_Rect{0, 0, cols, h},
                      [&](uint8_t* band, int, int n, size_t) { return next(rows, band, n, pitch); });
    }

    // With alpha, the kept box is known only once every row is read. A small picture holds each
    // row's visible run (one transparent pixel wider each side) until then, each in its own
    // allocation (one growing buffer would hold up to three times the pixels while it moves
    // them); a large one is read twice instead, so nothing of it is held beside its texture.
    const bool twice = pitch * static_cast<size_t>(h) > kHeldRunsLimit;
    struct Run {
        int y, x0, x1;
        std::vector<uint8_t> pixels;
    };
    std::vector<Run> runs;
    std::vector<uint8_t> row(pitch);
    int x0 = cols, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        if (!next(rows, row.data(), 1, pitch)) return false;
        int first = -1, last = -1;
        for (int x = 0; x < cols; ++x)
            if (row[static_cast<size_t>(x) * 4 + 3]) {
                first = x;
                break;
            }
        if (first < 0) continue;
        for (int x = cols - 1; x >= first; --x)
            if (row[static_cast<size_t>(x) * 4 + 3]) {
                last = x;
                break;
            }
        const int rx0 = std::max(0, first - 1), rx1 = std::min(cols - 1, last + 1);
        x0 = std::min(x0, rx0);
        x1 = std::max(x1, rx1);
        if (y0 < 0) y0 = y;
        y1 = y;
        if (!twice) runs.push_back({y, rx0, rx1, {row.begin() + rx0 * 4, row.begin() + (rx1 + 1) * 4}});
    }
    SDL_Rect box{0, 0, 1, 1};  // all transparent: one transparent pixel
    if (y0 >= 0) {
        y0 = std::max(0, y0 - 1);
        y1 = std::min(h - 1, y1 + 1);
        box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        // Below a quarter saved, the whole picture keeps the drawing path plain, unless even
        // that little is megabytes.
        const int64_t whole = static_cast<int64_t>(cols) * h, kept = static_cast<int64_t>(box.w) * box.h;
        if (kept * 4 > whole * 3 && (whole - kept) * 4 < int64_t{1} << 20) box = {0, 0, cols, h};
    }
    if (twice) {
        PngRows again(file);
        int at = 0;
        return upload(box, [&](uint8_t* band, int y, int n, size_t bandPitch) {
            uint8_t* const whole = shrink ? decoded.data() : row.data();  // a row not kept
            for (; at < y; ++at)
                if (!again.read(whole, 1, 0)) {
                    error = again.error();
                    return false;
                }
            for (int i = 0; i < n; ++i, ++at) {
                if (!next(again, row.data(), 1, pitch)) return false;
                std::copy_n(row.data() + static_cast<size_t>(box.x) * 4, bandPitch,
                            band + static_cast<size_t>(i) * bandPitch);
            }
            return true;
        });
    }
    size_t nextRun = 0;
    return upload(box, [&](uint8_t* band, int y, int n, size_t bandPitch) {
        std::fill(band, band + bandPitch * static_cast<size_t>(n), uint8_t{0});
        for (; nextRun < runs.size() && runs[nextRun].y < y + n; ++nextRun) {
            const Run& r = runs[nextRun];
            std::copy(r.pixels.begin(), r.pixels.end(),
                      band + static_cast<size_t>(r.y - y) * bandPitch +
                          static_cast<size_t>(r.x0 - box.x) * 4);
        }
        return true;
    });
}

SdlRenderer::Decoded SdlRenderer::decode(const std::string& file) {
    Decoded d;
    d.surface.reset(IMG_Load(file.c_str()));
    if (!d.surface) d.error = IMG_GetError();
    return d;
}

SdlRenderer::Decoded SdlRenderer::decodeShown(const std::string& file, int cols) {
    PngRows rows(file);
    if (!rows.ok()) return decode(file);  // not for reading by rows: SDL_image's way
    // The box in memory, to become a texture on the renderer's thread.
    struct MemorySink final : Sink {
        Shown out;
        bool begin(SDL_Rect box, int c, int r) override {
            out = {box, c, r, std::vector<uint8_t>(static_cast<size_t>(box.w) * 4 * box.h)};
            return true;
        }
        bool band(const uint8_t* pixels, int y, int n, size_t pitch) override {
            std::copy_n(pixels, pitch * static_cast<size_t>(n),
                        out.pixels.data() + static_cast<size_t>(y) * pitch);
            return true;
        }
    } sink;
    Decoded d;
    if (readShown(file, rows, cols, sink, d.error)) d.shown = std::move(sink.out);
    return d;
}

std::future<SdlRenderer::Decoded> SdlRenderer::startDecode(const std::string& file, int cols) {
    try {
        return std::async(std::launch::async, [file, cols] {
            Decoded d = cols > 0 ? decodeShown(file, cols) : decode(file);
            SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
            return d;
        });
    } catch (const std::system_error&) {
        return {};  // no thread to spare: it is decoded when drawn, as any picture
    }
}

void SdlRenderer::preparePicture(const std::string& picture) {
    const TextureId id = texture(picture);
    const auto it = textures_.find(id.value);
    if (it == textures_.end()) return;
    Texture& t = it->second;
    if (t.texture || t.file.empty() || t.decoding.valid()) return;
    t.decoding = startDecode(t.file, software_ ? 0 : shownColumns(t));
}

SdlRenderer::Early SdlRenderer::prepareEarly(const std::string& assetDir,
                                             const std::vector<std::string>& pictures,
                                             int outputW, int outputH) {
    struct Job {
        std::string path;
        int cols;
        std::promise<Decoded> done;
    };
    std::vector<Job> jobs;
    Early early;
    const int dense = densityFor(outputW, outputH);
    for (const std::string& picture : pictures) {
        const std::string path = picturePathFor(assetDir, picture, dense);
        const auto pixels = pngSize(path);
        if (!pixels || early.pictures.count(path)) continue;
        const float per = path == inAssetDir(assetDir, picture) ? 1.0f : kDenseDensity;
        jobs.push_back({path, storedColumns(pixels->first, per, outputW), {}});
        early.pictures.emplace(path, jobs.back().done.get_future());
    }
    if (jobs.empty()) return early;
    try {
        early.worker = std::async(std::launch::async, [jobs = std::move(jobs)]() mutable {
            for (Job& job : jobs) job.done.set_value(decodeShown(job.path, job.cols));
            SDL_TLSCleanup();
        });
    } catch (const std::system_error&) {
        early.pictures.clear();  // no thread to spare: decoded when drawn, as any picture
    }
    return early;
}

void SdlRenderer::adoptEarly(Early early) {
    early_ = std::move(early);
}

void SdlRenderer::givePagesBack() {
#if defined(__GLIBC__)
    // A decoded picture is megabytes, freed once uploaded; glibc then serves later ones from its
    // heap and keeps those pages resident after free unless asked to give them back.
    malloc_trim(0);
#endif
}

void SdlRenderer::releasePicturesExcept(const std::unordered_set<std::string>& held) {
    for (const auto& cache : pictures_) {
        for (const auto& [picture, id] : cache) {
            if (!id.valid() || held.count(picture)) continue;
            Texture& t = textures_.at(id.value);
            if (t.file.empty()) continue;  // undecodable: nothing to free
            t.texture.reset();
            t.pixels.reset();
            t.decoding = {};  // waits for a decode still running
        }
    }
    early_.pictures.clear();  // decoded for a first scene that never named them
    // Texts not asked for since the last frame was drawn were the leaving scene's.
    for (auto it = textLru_.begin(); it != textLru_.end();) {
        const auto t = textures_.find(it->second.value);
        if (t == textures_.end() || t->second.lastUsed > frame_) {
            ++it;
            continue;
        }
        textures_.erase(t);
        texts_.erase(it->first);
        it = textLru_.erase(it);
    }
    // Before the next scene decodes its pictures, so the two sets are never held at once: a GL
    // driver lets go of a deleted texture's storage only once a later draw binds another in
    // its place, so one clear texel is drawn with a texture of its own and the work finished.
    if (glFinish_) {
        if (!clearTexel_) {
            clearTexel_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                SDL_TEXTUREACCESS_STATIC, 1, 1));
            const uint32_t clear = 0;
            if (clearTexel_) {
                SDL_UpdateTexture(clearTexel_.get(), nullptr, &clear, 4);
                SDL_SetTextureBlendMode(clearTexel_.get(), SDL_BLENDMODE_BLEND);
            }
        }
        const SDL_Rect corner{0, 0, 1, 1};
        SDL_RenderSetClipRect(renderer_, nullptr);  // the next frame sets its own
        if (clearTexel_) SDL_RenderCopy(renderer_, clearTexel_.get(), nullptr, &corner);
        SDL_RenderFlush(renderer_);
        glFinish_();
    }
    givePagesBack();
    // What a driver still holds goes with the next frames.
    trimFrames_ = 3;
}

size_t SdlRenderer::decodedPictures() const {
    size_t n = 0;
    forEachPicture([&n](const Texture& t) {
        if (t.texture || t.decoding.valid()) ++n;
    });
    return n;
}

size_t SdlRenderer::storedPictureBytes() const {
    size_t bytes = 0;
    forEachPicture([&bytes](const Texture& t) {
        int w = 0, h = 0;
        if (t.texture && SDL_QueryTexture(t.texture.get(), nullptr, nullptr, &w, &h) == 0)
            bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    });
    return bytes;
}

TTF_Font* SdlRenderer::font(const std::string& name, int pointSize) {
    const std::string path = resolveFontFile(assetDir(), name);
    const auto key = std::make_pair(path, pointSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    SdlPtr<TTF_Font> opened(TTF_OpenFont(path.c_str(), pointSize));
    // Once per file, not per size: a broken font is asked for in every size the screens use.
    if (!opened && unopenedFonts_.insert(path).second)
        log("Font %s (%s) cannot be opened: %s; its texts are not drawn", name.c_str(),
            path.c_str(), TTF_GetError());
    TTF_Font* raw = opened.get();
    fonts_.emplace(key, std::move(opened));
    return raw;
}

SdlPtr<SDL_Surface> SdlRenderer::renderText(TTF_Font* f, const TextStyle& style,
                                            const std::string& utf8) {
    const bool multiLine = utf8.find('\n') != std::string::npos;
    if (multiLine) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    const auto render = [&](Color4B c) {
        const SDL_Color colour = sdlColor(c);
        return SdlPtr<SDL_Surface>(multiLine
                                       ? TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), colour, 0)
                                       : TTF_RenderUTF8_Blended(f, utf8.c_str(), colour));
    };
    const int outline = std::max(0, style.outlineWidth);
    if (outline == 0) return render(style.color);

    // The outline is a fatter rendering of the same text in its own colour; the fill goes over
    // it, inset by the outline's width.
    TTF_SetFontOutline(f, outline);
    SdlPtr<SDL_Surface> under = render(style.outlineColor);
    TTF_SetFontOutline(f, 0);
    SdlPtr<SDL_Surface> fill = render(style.color);
    if (!under || !fill) return nullptr;
    SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{outline, outline, fill->w, fill->h};
    SDL_BlitSurface(fill.get(), nullptr, under.get(), &at);
    return under;
}

TextureId SdlRenderer::text(const TextStyle& style, const std::string& utf8) {
    if (utf8.empty() || !ttf_) return {};
    // A sharp output gets the text at its own pixel size; it is measured, and so laid out, at
    // the design size whatever the output.
    const float scale = std::max(1.0f, pixelsPerUnit());
    const int pointSize = std::clamp(static_cast<int>(std::lround(style.size)), 1, 1000);
    TextStyle plain = style;
    plain.outlineWidth = std::clamp(style.outlineWidth, 0, 64);
    TextStyle sharp = plain;
    const int rasterSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(pointSize) * scale)), 1, 1000);
    sharp.outlineWidth =
        static_cast<int>(std::lround(static_cast<float>(plain.outlineWidth) * scale));
    std::string key = style.font;
    key += '\0';
    for (const int v :
         {pointSize, rasterSize, int(style.color.r), int(style.color.g), int(style.color.b),
          int(style.color.a), int(style.outlineColor.r), int(style.outlineColor.g),
          int(style.outlineColor.b), int(style.outlineColor.a), style.outlineWidth}) {
        key += std::to_string(v);
        key += ',';
    }
    key += '\0';
    key += utf8;
    if (const auto it = texts_.find(key); it != texts_.end()) {
        textLru_.splice(textLru_.begin(), textLru_, it->second);
        markUsed(it->second->second);
        return it->second->second;
    }

    TextureId id;
    if (TTF_Font* f = font(style.font, pointSize)) {
        SdlPtr<SDL_Surface> surface = renderText(f, plain, utf8);
        Size size;
        if (surface) size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        if (surface && rasterSize != pointSize) {
            TTF_Font* big = font(style.font, rasterSize);
            surface = big ? renderText(big, sharp, utf8) : nullptr;
        }
        if (!surface) {
            log("Text \"%s\" cannot be rendered: %s", utf8.c_str(), TTF_GetError());
        } else {
            id = addTexture(surface.get(), size);
        }
    }
    textLru_.emplace_front(std::move(key), id);
    texts_.emplace(textLru_.front().first, textLru_.begin());
    markUsed(id);
    while (textLru_.size() > kTextCacheLimit) {
        const auto& [oldKey, oldId] = textLru_.back();
        textures_.erase(oldId.value);
        texts_.erase(oldKey);
        textLru_.pop_back();
    }
    return id;
}

Size SdlRenderer::textureSize(TextureId id) const {
    const auto it = textures_.find(id.value);
    return it == textures_.end() ? Size{} : it->second.size;
}

Size SdlRenderer::pixelSize(TextureId id) const {
    const auto it = textures_.find(id.value);
    if (it == textures_.end()) return {};
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
}

void SdlRenderer::drawTriangles(TextureId id, const Vertex* vertices, int count) {
    count -= count % 3;
    if (count <= 0 || (!clips_.empty() && clips_.back().empty)) return;
    Texture* t = nullptr;
    if (id.valid()) {
        t = drawable(id);
        if (!t) return;  // a dropped text: never draw a flat box instead
    }
    SDL_Texture* const tex = t ? t->texture.get() : nullptr;
    const float sx = static_cast<float>(outputW_) / kDesignWidth;
    const float sy = static_cast<float>(outputH_) / kDesignHeight;
    scratch_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        // A node scaled by NaN or infinity is drawn nowhere rather than anywhere.
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
            !std::isfinite(v.uv.x) || !std::isfinite(v.uv.y)) {
            return;
        }
        scratch_[static_cast<size_t>(i)] =
            SDL_Vertex{{v.position.x * sx, (kDesignHeight - v.position.y) * sy},
                       {v.color.r, v.color.g, v.color.b, v.color.a},
                       {v.uv.x, v.uv.y}};
    }
    if (t && t->kept.w > 0) {
        count = keepInside(*t, count);
        if (count == 0) return;
    }
    if (!tex || !software_) {
        SDL_RenderGeometry(renderer_, tex, scratch_.data(), count, nullptr, 0);
        return;
    }
    // Software: never SDL's textured triangles (see sdl_software_draw.h).
    const SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, outputW_, outputH_} : clips_.back().rect;
    for (int i = 0; i < count;) {
        const int n = std::min(6, count - i);
        const SDL_Vertex* v = scratch_.data() + i;
        if (n < 6 || !copyQuad(renderer_, tex, t->width, t->height, v)) {
            if (SDL_Surface* pixels = canvas_ ? canvasPixels(*t) : nullptr) {
                SDL_RenderFlush(renderer_);  // what SDL still holds goes under these pixels
                fillTriangles(canvas_, clip, *pixels, v, n);
            } else {
                SDL_RenderGeometry(renderer_, tex, v, n, nullptr, 0);
            }
        }
        i += n;
    }
}

int SdlRenderer::keepInside(const Texture& t, int count) {
    // Each triangle is cut to the kept box in picture coordinates (outside it every texel is
    // transparent), so no coordinate leaves the texture and no edge mode is relied on.
    const float w = static_cast<float>(t.keptW ? t.keptW : t.width);
    const float h = static_cast<float>(t.keptH ? t.keptH : t.height);
    const float lo[2] = {static_cast<float>(t.kept.x) / w, static_cast<float>(t.kept.y) / h};
    const float hi[2] = {static_cast<float>(t.kept.x + t.kept.w) / w,
                         static_cast<float>(t.kept.y + t.kept.h) / h};
    const auto mix = [](const SDL_Vertex& a, const SDL_Vertex& b, float k) {
        const auto c = [k](Uint8 x, Uint8 y) {
            return static_cast<Uint8>(std::lround(static_cast<float>(x) +
                                                  (static_cast<float>(y) - static_cast<float>(x)) * k));
        };
        return SDL_Vertex{{a.position.x + (b.position.x - a.position.x) * k,
                           a.position.y + (b.position.y - a.position.y) * k},
                          {c(a.color.r, b.color.r), c(a.color.g, b.color.g),
                           c(a.color.b, b.color.b), c(a.color.a, b.color.a)},
                          {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * k,
                           a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * k}};
    };
    const auto coord = [](const SDL_Vertex& v, int axis) { return axis ? v.tex_coord.y : v.tex_coord.x; };
    kept_.clear();
    std::vector<SDL_Vertex> poly, next;
    for (int i = 0; i + 2 < count; i += 3) {
        poly.assign(scratch_.begin() + i, scratch_.begin() + i + 3);
        for (int plane = 0; plane < 4 && !poly.empty(); ++plane) {
            const int axis = plane / 2;
            const float edge = plane % 2 ? hi[axis] : lo[axis];
            const auto inside = [&](const SDL_Vertex& v) {
                return plane % 2 ? coord(v, axis) <= edge : coord(v, axis) >= edge;
            };
            next.clear();
            for (size_t j = 0; j < poly.size(); ++j) {
                const SDL_Vertex& a = poly[j];
                const SDL_Vertex& b = poly[(j + 1) % poly.size()];
                if (inside(a)) next.push_back(a);
                if (inside(a) != inside(b))
                    next.push_back(mix(a, b, (edge - coord(a, axis)) / (coord(b, axis) - coord(a, axis))));
            }
            poly.swap(next);
        }
        for (size_t j = 1; j + 1 < poly.size(); ++j)
            for (const SDL_Vertex* v : {&poly[0], &poly[j], &poly[j + 1]}) kept_.push_back(*v);
    }
    // Inside by construction, but rounding can leave a coordinate a hair outside, and
    // SDL_RenderGeometry then refuses the whole call.
    const auto into = [](float at, float from, int size) {
        return std::clamp((at - from) / static_cast<float>(size), 0.0f, 1.0f);
    };
    for (SDL_Vertex& v : kept_)
        v.tex_coord = {into(v.tex_coord.x * w, static_cast<float>(t.kept.x), t.kept.w),
                       into(v.tex_coord.y * h, static_cast<float>(t.kept.y), t.kept.h)};
    scratch_.swap(kept_);
    return static_cast<int>(scratch_.size());
}

void SdlRenderer::pushClip(const Rect& r) {
    const float sx = static_cast<float>(outputW_) / kDesignWidth;
    const float sy = static_cast<float>(outputH_) / kDesignHeight;
    const int x0 = static_cast<int>(std::floor(r.minX() * sx));
    const int x1 = static_cast<int>(std::ceil(r.maxX() * sx));
    const int y0 = static_cast<int>(std::floor((kDesignHeight - r.maxY()) * sy));
    const int y1 = static_cast<int>(std::ceil((kDesignHeight - r.minY()) * sy));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, outputW_, outputH_} : clips_.back().rect;
    SDL_Rect inner{0, 0, 0, 0};
    const bool overlaps = SDL_IntersectRect(&rect, &outer, &inner) == SDL_TRUE;
    clips_.push_back({inner, !overlaps || (!clips_.empty() && clips_.back().empty)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty() || clips_.back().empty) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back().rect);
    }
}

void SdlRenderer::markUsed(TextureId id) {
    // A text asked for between frames (a new scene measuring its labels) counts for the next.
    if (const auto it = textures_.find(id.value); it != textures_.end())
        it->second.lastUsed = drawing_ ? frame_ : frame_ + 1;
}

void SdlRenderer::endFrame() {
    drawing_ = false;
}

void SdlRenderer::beginFrame(int w, int h) {
    if (trimFrames_ > 0) {
        --trimFrames_;
        givePagesBack();
    }
    ++frame_;
    drawing_ = true;
    outputW_ = std::max(1, w);
    outputH_ = std::max(1, h);
    // Pictures stored for a narrower output are made again, sharper, when next drawn.
    if (outputW_ > shrunkFor_ + shrunkFor_ / 10) {
        for (auto& [id, t] : textures_)
            if (t.keptW && t.keptW < t.width && !t.file.empty()) t.texture.reset();
        shrunkFor_ = std::numeric_limits<int>::max() / 2;
    }
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
