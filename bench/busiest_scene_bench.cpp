// The busiest scene: the six-player board with every token pulsing and the quit popup open, on
// a 1080 x 1920 device with the software renderer. Its draw through the engine, the same
// textured quads handed straight to SDL_RenderGeometry, and one frame's update without drawing.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend.h"
#include "engine/director.h"
#include "engine/draw.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "headless_game.h"
#include "ludo/PlayArea_6_PL.h"
#include "ludo/boards.h"
#include "ludo/token_animator.h"
#include "shell/globals.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// The scene, built through the game: a fresh six-seat deal, every token given the pulse of a
// movable token, then the back key opens the quit popup.
class BusiestScene {
  public:
    BusiestScene() {
        GameMode = 1;
        GameType = 2;
        isPlayerEnable = {};
        for (int p = 1; p <= 6; ++p) isPlayerEnable[p] = true;
        TotalNoPlayer = 6;
        isLoadSaveGame = false;
        game_.run(PlayArea_6_PL::createScene());
        game_.step(120);
        auto* board = dynamic_cast<PlayArea_6_PL*>(engine::director().runningScene()->mainLayer());
        // The pulse a movable token is given, on every token.
        const ludo::TokenAnimator animator(ludo::board6, dice_speed, scale_cookery);
        for (int p = 1; p <= 6; ++p)
            for (int k = 1; k <= 4; ++k) animator.startHighlight(*board->token(p, k));
        engine::director().postKeyRelease(engine::kKeyBack);
        game_.step(90);
    }
    [[nodiscard]] static engine::Scene& scene() { return *engine::director().runningScene(); }

  private:
    bench::HeadlessGame game_;
};

// Passes every call to the backend and keeps what was drawn, to hand it to SDL directly.
class RecordingRenderer final : public engine::Renderer {
  public:
    struct Call {
        engine::TextureId id;
        std::vector<engine::Vertex> vertices;
    };
    explicit RecordingRenderer(engine::Renderer& to) : to_(to) {}
    engine::TextureId texture(const std::string& picture) override {
        const engine::TextureId id = to_.texture(picture);
        pictures[id.value] = picture;
        return id;
    }
    engine::TextureId text(const engine::TextStyle& style, const std::string& utf8) override {
        return to_.text(style, utf8);
    }
    [[nodiscard]] engine::Size textureSize(engine::TextureId id) const override {
        return to_.textureSize(id);
    }
    void drawTriangles(engine::TextureId id, const engine::Vertex* v, int count) override {
        calls.push_back({id, {v, v + count}});
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}

    std::vector<Call> calls;
    std::unordered_map<int, std::string> pictures;

  private:
    engine::Renderer& to_;
};

void BM_BusiestSceneEngineDraw(benchmark::State& state) {
    BusiestScene busy;
    engine::Backend& backend = engine::director().backend();
    for (auto _ : state) {
        backend.beginFrame();
        engine::drawScene(backend, BusiestScene::scene());
        backend.endFrame();
    }
}
BENCHMARK(BM_BusiestSceneEngineDraw)->Unit(benchmark::kMillisecond);

// The quads the engine draws, as SDL vertices on the same output, each with the texture of the
// same picture (a text's stands in at its size: its pixels do not change the work of a call).
void BM_BusiestSceneRawGeometry(benchmark::State& state) {
    {
        BusiestScene busy;
        RecordingRenderer recorder(engine::director().backend());
        engine::drawScene(recorder, BusiestScene::scene());
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        std::unordered_map<int, SDL_Texture*> textures;
        for (const RecordingRenderer::Call& call : recorder.calls) {
            if (!call.id.valid() || textures.count(call.id.value)) continue;
            SDL_Surface* pixels = nullptr;
            if (const auto it = recorder.pictures.find(call.id.value); it != recorder.pictures.end())
                pixels = IMG_Load((std::string(LL_ASSET_DIR) + "/" + it->second).c_str());
            if (!pixels) {
                const engine::Size size = recorder.textureSize(call.id);
                pixels = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width),
                                                        static_cast<int>(size.height), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
                SDL_FillRect(pixels, nullptr, 0x80FFFFFF);
            }
            SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, pixels);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(pixels);
            textures[call.id.value] = t;
        }
        std::vector<std::vector<SDL_Vertex>> quads;
        std::vector<SDL_Texture*> quadTextures;
        constexpr float sx = static_cast<float>(kWidth) / engine::kDesignWidth;
        constexpr float sy = static_cast<float>(kHeight) / engine::kDesignHeight;
        for (const RecordingRenderer::Call& call : recorder.calls) {
            std::vector<SDL_Vertex> out;
            for (const engine::Vertex& v : call.vertices) {
                out.push_back({{v.position.x * sx, (engine::kDesignHeight - v.position.y) * sy},
                               {v.color.r, v.color.g, v.color.b, v.color.a},
                               {v.uv.x, v.uv.y}});
            }
            quads.push_back(std::move(out));
            quadTextures.push_back(call.id.valid() ? textures[call.id.value] : nullptr);
        }
        for (auto _ : state) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            for (size_t i = 0; i < quads.size(); ++i) {
                SDL_RenderGeometry(sdl, quadTextures[i], quads[i].data(),
                                   static_cast<int>(quads[i].size()), nullptr, 0);
            }
            SDL_RenderPresent(sdl);
        }
        state.counters["calls"] = static_cast<double>(quads.size());
        for (auto& [id, t] : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}
BENCHMARK(BM_BusiestSceneRawGeometry)->Unit(benchmark::kMillisecond);

// One frame's posted work, input, timers and actions, with drawing off.
void BM_BusiestSceneUpdate(benchmark::State& state) {
    BusiestScene busy;
    engine::Director& d = engine::director();
    d.setDrawingEnabled(false);
    for (auto _ : state) d.stepFrame();
}
BENCHMARK(BM_BusiestSceneUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
