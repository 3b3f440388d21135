// The cost of the draw visit over 1,000 sprites, without a backend's own work: with no global
// order set (tree order only), and with one node of a higher global order (a stable sort).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/draw.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace {

using namespace engine;

class NullRenderer final : public Renderer {
  public:
    TextureId texture(const std::string&) override { return {1}; }
    TextureId text(const TextStyle&, const std::string&) override { return {1}; }
    [[nodiscard]] Size textureSize(TextureId) const override { return {10, 10}; }
    void drawTriangles(TextureId, const Vertex*, int count) override {
        benchmark::DoNotOptimize(count);
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
};

void BM_DrawThousandSprites(benchmark::State& state) {
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    for (int i = 0; i < 1000; ++i) {
        auto s = Sprite::create("cookery_1.png");
        s->setContentSize({10, 10});
        s->setPosition(static_cast<float>(i % 30) * 25, static_cast<float>(i / 30) * 25);
        Sprite* placed = layer->addChild(std::move(s));
        if (state.range(0) != 0 && i == 500) placed->setGlobalZOrder(10);
    }
    NullRenderer renderer;
    for (auto _ : state) drawScene(renderer, *scene);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrawThousandSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
