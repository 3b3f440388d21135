/*
 * Builds a plain layer with a screen's name, a short note and a back key that runs the caller's
 * callback. createScene moves the callback into the layer, which keeps it as long as it lives;
 * leaving the screen is entirely the callback's work.
 */
#include "shell/PlaceholderScreen.h"

#include <utility>

#include "engine/input.h"
#include "engine/log.h"

namespace shell {

namespace {

constexpr engine::Color4B kBackground{32, 40, 56, 255};
// Both labels are centred on x 384, the middle of the 768-unit design width.
constexpr engine::Vec2 kNameAt{384, 560};
constexpr engine::Vec2 kNoteAt{384, 470};

}  // namespace

std::unique_ptr<engine::Scene> PlaceholderScreen::createScene(const std::string& screen,
                                                              std::function<void()> onBack) {
    auto scene = engine::Scene::create();
    scene->setMainLayer(
        scene->addChild(std::make_unique<PlaceholderScreen>(screen, std::move(onBack))));
    return scene;
}

PlaceholderScreen::PlaceholderScreen(const std::string& screen, std::function<void()> onBack)
    : engine::LayerColor(kBackground), onBack_(std::move(onBack)) {
    setClassName(screen);
    setName("PlaceholderScreen");

    auto* title = addChild(engine::Label::create(screen, "arial.ttf", 56));
    title->setPosition(kNameAt);
    auto* note = addChild(engine::Label::create("This screen is on its way", "arial.ttf", 32));
    note->setPosition(kNoteAt);

    auto keys = std::make_shared<engine::KeyListener>();
    keys->released = [this](int keyCode) {
        engine::log("Key with keycode %d released", keyCode);
        // An empty std::function throws when called, so a placeholder made without a callback just
        // logs the key and stays open.
        if (keyCode == engine::kKeyBack && onBack_) onBack_();
    };
    addKeyListener(std::move(keys));
}

}  // namespace shell
