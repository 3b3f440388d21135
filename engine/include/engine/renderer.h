#pragma once
// What nodes need from a backend to measure and draw themselves. Pictures and fonts are looked up
// by file name in the asset folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/types.h"

namespace engine {

// Every picture may also come at twice the density, under the same name in this subfolder of
// the asset folder. An output with more than kDenseFrom pixels per design unit draws those; the
// picture's size in design units stays that of the plain one.
inline constexpr const char* kDenseFolder = "2x";
inline constexpr int kDenseDensity = 2;
inline constexpr float kDenseFrom = 1.25f;

struct TextureId {
    int value = 0;  // 0: no texture
    [[nodiscard]] bool valid() const { return value != 0; }
};

struct TextStyle {
    std::string font;  // "arial.ttf" or a font name resolved by the backend ("Arial")
    float size = 30;
    Color4B color{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;
};

struct Vertex {
    Vec2 position;  // design space
    Vec2 uv;        // 0..1 in the texture
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Cached by name; an invalid id (and one log line) for a file that is missing or undecodable.
    virtual TextureId texture(const std::string& picture) = 0;
    virtual TextureId text(const TextStyle& style, const std::string& utf8) = 0;
    // In design units, whatever the pixels: a dense picture or sharp text reports the size the
    // plain one has.
    [[nodiscard]] virtual Size textureSize(TextureId id) const = 0;
    // Textured (or, with an invalid id, flat-coloured) triangles in design space.
    virtual void drawTriangles(TextureId id, const Vertex* vertices, int count) = 0;
    // Clip to a design-space rectangle (lists); nested clips intersect.
    virtual void pushClip(const Rect& r) = 0;
    virtual void popClip() = 0;
    // Frees the pixels of every picture not named in `held`; its id stays valid and it is
    // loaded again when next drawn.
    virtual void releasePicturesExcept(const std::unordered_set<std::string>& held) { (void)held; }
    // The picture is about to be shown: it may be decoded now, beside the frames, so the frame
    // that first draws it does not carry the decode. What is drawn stays the same.
    virtual void preparePicture(const std::string& picture) { (void)picture; }
    // How many pictures have their pixels in memory now (or on their way, once prepared).
    [[nodiscard]] virtual size_t decodedPictures() const { return 0; }
    // Bytes of the picture pixels held for drawing now (texts not counted).
    [[nodiscard]] virtual size_t storedPictureBytes() const { return 0; }
};

}  // namespace engine
