#pragma once
// A fresh director per test, on a backend that only knows picture sizes (and measures text by
// its character count), with helpers that step frames and post input through the real queue.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"

namespace core_fixture {

class SizesBackend final : public engine::Backend {
  public:
    std::vector<std::string> saved;  // paths given to saveFrame
    std::vector<bool> textInput;     // every setTextInput
    int framesDrawn = 0;

    engine::TextureId texture(const std::string& picture) override {
        const auto it = kPictures.find(picture);
        if (it == kPictures.end()) return {};
        return add(it->second);
    }
    // Text is 10 units a character wide and the font size high, plus the outline all round.
    engine::TextureId text(const engine::TextStyle& style, const std::string& utf8) override {
        float chars = 0;
        for (const char c : utf8) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        const auto outline = static_cast<float>(2 * style.outlineWidth);
        return add({chars * 10 + outline, style.size + outline});
    }
    [[nodiscard]] engine::Size textureSize(engine::TextureId id) const override {
        if (id.value <= 0 || static_cast<size_t>(id.value) > sizes_.size()) return {};
        return sizes_[static_cast<size_t>(id.value) - 1];
    }
    void drawTriangles(engine::TextureId, const engine::Vertex*, int) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    [[nodiscard]] int pixelWidth() const override { return 768; }
    [[nodiscard]] int pixelHeight() const override { return 1024; }
    [[nodiscard]] bool isHeadless() const override { return true; }
    double waitNextFrame(double frameInterval) override { return frameInterval; }
    engine::PlatformEvents pollEvents() override { return {}; }
    void beginFrame() override {}
    void endFrame() override { ++framesDrawn; }
    bool saveFrame(const std::string& path) override {
        saved.push_back(path);
        return true;
    }
    void setTextInput(bool on) override { textInput.push_back(on); }

    inline static const std::map<std::string, engine::Size> kPictures{
        {"a.png", {40, 20}}, {"b.png", {10, 30}}, {"c.png", {60, 60}}, {"item.png", {100, 50}}};

  private:
    engine::TextureId add(engine::Size s) {
        sizes_.push_back(s);
        return {static_cast<int>(sizes_.size())};
    }
    std::vector<engine::Size> sizes_;
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::director().reset();
        auto b = std::make_unique<SizesBackend>();
        backend = b.get();
        engine::director().setBackend(std::move(b));
    }
    void TearDown() override { engine::director().reset(); }

    // A running scene whose main layer is returned; the frame that starts it has been stepped.
    engine::Layer* startScene(const std::string& name = "Screen") {
        auto scene = engine::Scene::create();
        engine::Layer* layer = scene->addChild(engine::Layer::create());
        layer->setClassName(name);
        scene->setMainLayer(layer);
        engine::director().runWithScene(std::move(scene));
        engine::director().stepFrame();
        return layer;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().stepFrame();
    }
    static uint64_t frame() { return engine::director().frameCount(); }

    static void post(engine::TouchPhase phase, float x, float y, int id = 0) {
        engine::director().postTouches(phase, {engine::Touch{id, {x, y}, {x, y}, {x, y}}});
    }
    // Began in one frame, ended in the next.
    static void tap(float x, float y) {
        post(engine::TouchPhase::Began, x, y);
        frames(1);
        post(engine::TouchPhase::Ended, x, y);
        frames(1);
    }

    SizesBackend* backend = nullptr;
};

// Records the phases a touch listener heard, and where.
struct HeardTouches {
    std::vector<engine::TouchPhase> phases;
    std::vector<engine::Vec2> points;

    std::shared_ptr<engine::TouchListener> listener() {
        auto l = std::make_shared<engine::TouchListener>();
        const auto record = [this](engine::TouchPhase p) {
            return [this, p](const std::vector<engine::Touch>& touches) {
                phases.push_back(p);
                for (const auto& t : touches) points.push_back(t.location);
            };
        };
        l->began = record(engine::TouchPhase::Began);
        l->moved = record(engine::TouchPhase::Moved);
        l->ended = record(engine::TouchPhase::Ended);
        l->cancelled = record(engine::TouchPhase::Cancelled);
        return l;
    }
};

}  // namespace core_fixture
