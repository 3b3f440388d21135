#pragma once
// The Renderer on any SDL_Renderer: pictures through SDL_image, text through SDL_ttf, triangles
// through SDL_RenderGeometry. Design space (768 x 1024, y up) is stretched onto the output size
// independently in x and y. Both backends draw with it. A sharp output (more pixels than design
// units) gets the dense pictures and text rasterised at its own pixel size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class PngRows;

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// The font file a font name stands for: file names ("arial.ttf") are kept, names ("Arial") go
// through a small table and then the rule name + ".ttf". Returns a path in assetDir (absolute
// names are kept); the first candidate that exists, or the table's answer when none does.
std::string resolveFontFile(const std::string& assetDir, const std::string& font);

// Writes beside the file and renames, so a reader never sees half a picture. Logs failures.
bool writePng(SDL_Surface* surface, const std::string& path);

class SdlRenderer final : public Renderer {
  public:
    // fallbackAssetDir serves when the director has no asset folder set. canvas: the surface a
    // software renderer draws into, for the shapes it cannot draw itself.
    SdlRenderer(SDL_Renderer* renderer, std::string fallbackAssetDir,
                SDL_Surface* canvas = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A PNG is only measured here (its header); it is decoded when first drawn.
    TextureId texture(const std::string& picture) override;
    TextureId text(const TextStyle& style, const std::string& utf8) override;
    [[nodiscard]] Size textureSize(TextureId id) const override;
    void drawTriangles(TextureId id, const Vertex* vertices, int count) override;
    void pushClip(const Rect& r) override;
    void popClip() override;
    void releasePicturesExcept(const std::unordered_set<std::string>& held) override;
    // Decodes on a thread of its own; the draw that needs the picture takes (or waits for) it.
    void preparePicture(const std::string& picture) override;

    // Starts a frame on an output of w x h pixels: clears it and drops any clip left over.
    void beginFrame(int w, int h);
    void endFrame();
    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }

    // Output pixels per design unit along the sharper axis, and the picture set that suits it.
    [[nodiscard]] float pixelsPerUnit() const;
    [[nodiscard]] int density() const;
    // The texture's own pixels (a dense picture has twice its design size).
    [[nodiscard]] Size pixelSize(TextureId id) const;

    // Bound of the text cache (entries); the oldest unused text is dropped beyond it.
    static constexpr size_t kTextCacheLimit = 512;
    // A picture at least this much denser across than the output is stored at its density.
    static constexpr float kShrinkBelow = 0.9f;
    // Stored bytes above which a picture with alpha is read twice rather than held in runs.
    static constexpr size_t kHeldRunsLimit = size_t{2} << 20;
    [[nodiscard]] size_t cachedTexts() const { return textLru_.size(); }
    [[nodiscard]] size_t decodedPictures() const override;
    [[nodiscard]] size_t storedPictureBytes() const override;

    // A picture as stored on this output: its kept box (stored pixels, box.w * 4 bytes a row)
    // of the whole as stored (cols x rows).
    struct Shown {
        SDL_Rect box;
        int cols = 0, rows = 0;
        std::vector<uint8_t> pixels;
    };
    // A decode made on another thread: SDL_image's surface, or the stored box.
    struct Decoded {
        SdlPtr<SDL_Surface> surface;
        std::optional<Shown> shown;
        std::string error;  // SDL's error is per thread
    };
    // The first scene's pictures, decoded while the window opens (before a renderer exists),
    // by file, for an output of outputW x outputH; the renderer made next adopts them.
    struct Early {
        std::unordered_map<std::string, std::future<Decoded>> pictures;
        // One thread decodes them in turn: each thread that allocates keeps a heap of its own.
        std::future<void> worker;
    };
    static Early prepareEarly(const std::string& assetDir, const std::vector<std::string>& pictures,
                              int outputW, int outputH);
    void adoptEarly(Early early);

  private:
    struct Texture;
    // Where a picture's stored rows go, a band at a time (y from the box's top).
    struct Sink {
        virtual ~Sink() = default;
        virtual bool begin(SDL_Rect box, int cols, int rows) = 0;
        virtual bool band(const uint8_t* pixels, int y, int n, size_t pitch) = 0;
    };
    class TextureSink final : public Sink {
      public:
        explicit TextureSink(SDL_Renderer* renderer);
        bool begin(SDL_Rect box, int cols, int rows) override;
        bool band(const uint8_t* pixels, int y, int n, size_t pitch) override;
        bool finish(Texture& t);

      private:
        SDL_Renderer* renderer_;
        SdlPtr<SDL_Texture> tex_;
        SDL_Rect box_{0, 0, 0, 0};
        int cols_ = 0, rows_ = 0;
    };
    struct Texture {
        SdlPtr<SDL_Texture> texture;  // null for a picture not decoded (yet, or again)
        // ARGB8888 copy for our own rasteriser (software with a canvas): a text's is made with
        // it, a picture's only when a shape needs it.
        SdlPtr<SDL_Surface> pixels;
        int width = 0, height = 0;  // pixels of the whole picture
        // What the texture holds of the picture (pixels); the rest is fully transparent and not
        // stored. Empty (w == 0): the whole picture.
        SDL_Rect kept{0, 0, 0, 0};
        // The pixels kept is counted in when the picture is stored with fewer columns than its
        // own; 0: its own width and height.
        int keptW = 0, keptH = 0;
        Size size;                  // design units
        std::string file;           // a picture's file, to decode it when it is drawn
        uint64_t lastUsed = 0;      // a text's last frame
        std::future<Decoded> decoding;  // a prepared picture's decode, until it is drawn
    };
    struct Clip {
        SDL_Rect rect;
        bool empty;
    };

    [[nodiscard]] std::string assetDir() const;
    TextureId addTexture(SDL_Surface* surface, Size size);
    bool makeTexture(Texture& t, SDL_Surface* surface);
    // A decoded picture's texture, holding only its box that is not fully transparent.
    bool makeTrimmedTexture(Texture& t, SDL_Surface* surface);
    // The file's rows at cols columns, only its kept box, into sink; any thread. False, with
    // why in error, when the file or the sink fails.
    static bool readShown(const std::string& file, PngRows& rows, int cols, Sink& sink,
                          std::string& error);
    bool uploadShown(Texture& t, const Shown& shown);
    static Decoded decodeShown(const std::string& file, int cols);
    // A decode on a thread of its own (cols 0: SDL_image's); invalid when no thread is free.
    static std::future<Decoded> startDecode(const std::string& file, int cols);
    // Columns to store t with on this output (fewer than its own when it is denser across).
    [[nodiscard]] int shownColumns(const Texture& t) const;
    static int storedColumns(int width, float perUnit, int outputWidth);
    static float pixelsPerUnitOf(int outputW, int outputH);
    static int densityFor(int outputW, int outputH);
    // Every picture that has an id (failures have none), as it is now.
    template <class Visit>
    void forEachPicture(Visit visit) const {
        for (const auto& cache : pictures_)
            for (const auto& [picture, id] : cache)
                if (id.valid()) visit(textures_.at(id.value));
    }
    static std::string picturePathFor(const std::string& assetDir, const std::string& picture,
                                      int dense);
    // The texture to draw with: a picture is decoded now if it was not; null when it cannot be.
    Texture* drawable(TextureId id);
    // Safe on any thread: it touches nothing of the renderer.
    static Decoded decode(const std::string& file);
    SDL_Surface* canvasPixels(Texture& t);
    void givePagesBack();
    [[nodiscard]] std::string picturePath(const std::string& picture, int density) const;
    TTF_Font* font(const std::string& name, int pointSize);
    SdlPtr<SDL_Surface> renderText(TTF_Font* font, const TextStyle& style, const std::string& utf8);
    void applyClip();
    void markUsed(TextureId id);
    // Cuts scratch_'s triangles to t's kept box and maps them into its texture; the new count.
    int keepInside(const Texture& t, int count);

    SDL_Renderer* renderer_;
    SDL_Surface* canvas_;
    std::string fallbackAssetDir_;
    int outputW_ = 1, outputH_ = 1;
    int nextId_ = 1;
    int shrunkFor_ = 1 << 29;  // narrowest output a picture stored with fewer columns was made for
    std::unordered_map<int, Texture> textures_;
    // By density (1, 2); failures kept as invalid ids.
    std::array<std::unordered_map<std::string, TextureId>, 2> pictures_;
    std::map<std::pair<std::string, int>, SdlPtr<TTF_Font>> fonts_;  // null: missing, logged
    std::set<std::string> unopenedFonts_;  // font files already logged as unusable
    // Most recently used first; the map points into the list.
    std::list<std::pair<std::string, TextureId>> textLru_;
    std::unordered_map<std::string, std::list<std::pair<std::string, TextureId>>::iterator> texts_;
    Early early_;  // adopted, until each picture is first named
    std::vector<Clip> clips_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Vertex> kept_;
    uint64_t frame_ = 0;  // frames begun
    int trimFrames_ = 0;  // frames still to give freed pages back at their start
    bool drawing_ = false;
    bool ttf_ = false;
    bool software_ = false;
    // A GL driver frees a deleted texture only once the frames that drew it are done.
    void (*glFinish_)() = nullptr;
    SdlPtr<SDL_Texture> clearTexel_;
};

}  // namespace engine
