/*
 * Shows two game choices and a home button, and swaps the scene once one is touched. A touch is
 * turned into an action code by the button set, the code is kept in nextAction, and goToLevel
 * later reads it to pick the next scene. The chosen game travels to the following screens in the
 * global GameMode.
 */
#include "menus/GameSelection.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "menus/MainScreen.h"
#include "menus/menu_button.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

const menus::ChoiceScreenLook kLook{
    "MN_bg.png",
    150,
    "home.png",
    {{220, 512}, {1, 2, 3, 4}, "LV_ludo.png", "LV_ludo_%d.png", {1, 2, 3, 4}, -50},
    {{585, 512},
     {4, 3, 2, 1},
     "LV_snakes_and_ladders.png",
     "LV_snakesandladders_%d.png",
     {4, 3, 2, 1},
     -80},
};

// Values of GameMode, which later screens also put into picture names.
constexpr int kLudo = 1;
constexpr int kSnakesAndLadders = 2;

}  // namespace

std::unique_ptr<engine::Scene> GameSelection::createScene() {
    auto scene = engine::Scene::create();
    scene->setMainLayer(scene->addChild(std::make_unique<GameSelection>()));
    return scene;
}

GameSelection::GameSelection() {
    setClassName("GameSelection");
    buttons_.create(*this, kLook);
    menus::listen(
        *this, [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); },
        [this](int keyCode) { onKeyReleased(keyCode); });
    engine::director().audio().preloadEffect(menus::kClickSound);
}

// Runs as the callback of a press and depends on nextAction being set before; the float is
// ignored. A code that is none of the three leaves the scene as it is.
void GameSelection::goToLevel(float) {
    engine::Director& director = engine::director();
    switch (nextAction) {
        case menus::kChoiceLeft:
            GameMode = kLudo;
            director.replaceScene(LoadingScreen::createScene(shell::kModeScreen));
            break;
        case menus::kChoiceRight:
            GameMode = kSnakesAndLadders;
            director.replaceScene(LoadingScreen::createScene(shell::kModeScreen));
            break;
        case menus::kChoiceBack:
            director.replaceScene(MainScreen::createScene());
            break;
        default:
            break;
    }
}

void GameSelection::buttonClickAction(engine::Node* sprite) {
    if (sprite) menus::buttonClickAction(*sprite);
}

void GameSelection::setToucheOff(float delay) {
    menus::setToucheOff(*this, delay);
}

void GameSelection::setToucheOn(float) {
    menus::setToucheOn();
}

void GameSelection::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    // With several touches at once only the last in the list counts.
    const menus::Choice choice = buttons_.choose(touches.back().location);
    // Action 0 means no button was hit, so choice.button may be dereferenced only after this
    // check.
    if (choice.action == 0) return;
    if (choice.action == menus::kChoiceLeft) GameMode = kLudo;
    if (choice.action == menus::kChoiceRight) GameMode = kSnakesAndLadders;
    nextAction = choice.action;
    menus::pressAndLeave(*this, *choice.button, [this] { goToLevel(0); });
}

void GameSelection::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    // The back key leaves at once, without nextAction or a button press.
    if (keyCode == engine::kKeyBack) engine::director().replaceScene(MainScreen::createScene());
}
