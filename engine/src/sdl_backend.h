/*
 * Forwards picture, text, clip and triangle calls to an SdlRenderer, keeping no state of its own.
 * Each call asks renderer() afresh, so the derived backend decides which renderer answers. Texture
 * ids come from that renderer and must go back to the same one.
 */
#pragma once
// The drawing both SDL backends hand to their SdlRenderer as it is.
#include <string>
#include <unordered_set>

#include "engine/backend.h"
#include "sdl_renderer.h"

namespace engine {

class SdlRendererBackend : public Backend {
  public:
    TextureId texture(const std::string& picture) override { return renderer().texture(picture); }
    TextureId text(const TextStyle& style, const std::string& utf8) override {
        return renderer().text(style, utf8);
    }
    [[nodiscard]] Size textureSize(TextureId id) const override {
        return renderer().textureSize(id);
    }
    void drawTriangles(TextureId id, const Vertex* vertices, int count) override {
        renderer().drawTriangles(id, vertices, count);
    }
    void pushClip(const Rect& r) override { renderer().pushClip(r); }
    void popClip() override { renderer().popClip(); }
    void releasePicturesExcept(const std::unordered_set<std::string>& held) override {
        renderer().releasePicturesExcept(held);
    }
    void preparePicture(const std::string& picture) override { renderer().preparePicture(picture); }
    [[nodiscard]] size_t decodedPictures() const override { return renderer().decodedPictures(); }
    [[nodiscard]] size_t storedPictureBytes() const override {
        return renderer().storedPictureBytes();
    }

  protected:
    // Const but returns a mutable reference, since const queries such as textureSize() and the
    // drawing calls share it. It must be able to return a live renderer whenever a forwarded call
    // arrives.
    [[nodiscard]] virtual SdlRenderer& renderer() const = 0;
};

}  // namespace engine
