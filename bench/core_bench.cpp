// The update cost of 1,000 sprites running action chains: what one frame's timers-and-actions
// step costs a busy board, without drawing (no backend).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"

namespace {

using namespace engine;

// A token's hop along cells, and an idle pulse that never ends.
ActionPtr chain(int i) {
    std::vector<ActionPtr> steps;
    steps.push_back(act::delay(0.05f * static_cast<float>(i % 10)));
    for (int k = 0; k < 6; ++k) {
        steps.push_back(act::together(act::jumpBy(0.3f, {10, 0}, 20, 1), act::rotateBy(0.3f, 15)));
    }
    steps.push_back(act::callFunc([] {}));
    return act::repeatForever(act::sequence(std::move(steps)));
}

void BM_ThousandSpritesRunningChains(benchmark::State& state) {
    Director& d = director();
    d.reset();
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Sprite* s = layer->addChild(Sprite::create("cookery_1.png"));
        s->setPosition(static_cast<float>(i % 30) * 25, static_cast<float>(i / 30) * 25);
        s->runAction(chain(i));
        s->runAction(act::repeatForever(act::seq(act::scaleTo(0.5f, 1.2f), act::scaleTo(0.5f, 1))));
    }
    d.runWithScene(std::move(scene));
    d.stepFrame();
    for (auto _ : state) d.stepFrame();
    state.SetItemsProcessed(state.iterations() * count);
    d.reset();
}
BENCHMARK(BM_ThousandSpritesRunningChains)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting and finishing short chains every frame: the cost of the bookkeeping, not the curves.
void BM_ShortChainsStartedEveryFrame(benchmark::State& state) {
    Director& d = director();
    d.reset();
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    std::vector<Node*> nodes;
    for (int i = 0; i < 1000; ++i) nodes.push_back(layer->addChild(Node::create()));
    d.runWithScene(std::move(scene));
    d.stepFrame();
    size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k) {
            nodes[next]->runAction(act::seq(act::moveBy(0.05f, {1, 0}), act::callFunc([] {})));
            next = (next + 1) % nodes.size();
        }
        d.stepFrame();
    }
    d.reset();
}
BENCHMARK(BM_ShortChainsStartedEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
