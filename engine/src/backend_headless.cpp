// No window and no audio device: SDL's software renderer draws into a surface the size of the
// simulated device, and the clock advances exactly one interval a frame.
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/log.h"
#include "sdl_backend.h"

namespace engine {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using CanvasPixels = std::unique_ptr<void, FreeDeleter>;

class HeadlessBackend final : public SdlRendererBackend {
  public:
    HeadlessBackend(CanvasPixels pixels, SdlPtr<SDL_Surface> surface,
                    SdlPtr<SDL_Renderer> renderer, const std::string& assetDir)
        : pixels_(std::move(pixels)),
          surface_(std::move(surface)),
          sdl_(std::move(renderer)),
          renderer_(std::make_unique<SdlRenderer>(sdl_.get(), assetDir, surface_.get())) {}
    ~HeadlessBackend() override {
        renderer_.reset();  // its textures belong to the SDL renderer
        sdl_.reset();
    }

    [[nodiscard]] int pixelWidth() const override { return surface_->w; }
    [[nodiscard]] int pixelHeight() const override { return surface_->h; }
    [[nodiscard]] bool isHeadless() const override { return true; }
    double waitNextFrame(double frameInterval) override { return frameInterval; }
    PlatformEvents pollEvents() override { return {}; }
    void beginFrame() override { renderer_->beginFrame(surface_->w, surface_->h); }
    void endFrame() override {
        SDL_RenderPresent(sdl_.get());
        renderer_->endFrame();
    }
    bool saveFrame(const std::string& path) override {
        SDL_RenderFlush(sdl_.get());
        return writePng(surface_.get(), path);
    }
    void setTextInput(bool on) override { (void)on; }

  protected:
    [[nodiscard]] SdlRenderer& renderer() const override { return *renderer_; }

  private:
    CanvasPixels pixels_;  // under the surface, so it goes last
    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(const BackendConfig& config) {
    const int w = config.width > 0 ? config.width : BackendConfig{}.width;
    const int h = config.height > 0 ? config.height : BackendConfig{}.height;
    // Zeroed pages from the system, not written here: a run that never draws never touches them.
    CanvasPixels pixels(std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h), 4));
    SdlPtr<SDL_Surface> surface(pixels ? SDL_CreateRGBSurfaceWithFormatFrom(
                                             pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)
                                       : nullptr);
    if (!surface) {
        log("Headless: no %dx%d surface (%s)", w, h, SDL_GetError());
        return nullptr;
    }
    SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        log("Headless: no software renderer (%s)", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<HeadlessBackend>(std::move(pixels), std::move(surface),
                                             std::move(renderer), config.assetDir);
}

}  // namespace engine
