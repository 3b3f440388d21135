/*
 * Lets the player choose between a match against the computer and one among several people, then
 * loads the matching setup screen. A touch sets isComputerEnable and nextAction, and goToLevel
 * turns nextAction into a destination for the loading screen. The pictures depend on GameMode, so
 * it must be set before the screen is built.
 */
#include "menus/LevelScreen.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "menus/menu_button.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

constexpr engine::Vec2 kTitleAt{384, 817};
constexpr int kTitleZ = 2;

// A function and not a constant, because GameMode has to be read when the screen is built; a
// constant at file level would keep its value from program start.
menus::ChoiceScreenLook look() {
    return {
        menus::numbered("PL_BG_%d.png", GameMode),
        200,
        "back.png",
        {{220, 510}, {1, 2, 3, 4}, "LV_computer.png", "LV_computer_%d.png", {1, 2, 3, 4}, -50},
        {{585, 510},
         {4, 3, 2, 1},
         "LV_multi_player.png",
         "LV_multi_player_%d.png",
         {4, 3, 2, 1},
         -100},
    };
}

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen::createScene() {
    auto scene = engine::Scene::create();
    scene->setMainLayer(scene->addChild(std::make_unique<LevelScreen>()));
    return scene;
}

LevelScreen::LevelScreen() {
    setClassName("LevelScreen");
    buttons_.create(*this, look());
    // Filled in two steps so that the frame number stays open: with GameMode 2 the pattern becomes
    // "Title_2_%d.png", and frame 1 is then "Title_2_1.png".
    const std::string titlePattern = menus::numbered("Title_%d", GameMode) + "_%d.png";
    // The title is animated like a button but is not part of buttons_, so touching it does
    // nothing.
    title_ = menus::addIdleButton(*this, menus::numbered(titlePattern.c_str(), 1),
                                  menus::framePictures(titlePattern.c_str(), {1, 2, 3, 4}),
                                  kTitleAt, 1, scale_y_dev, kTitleZ);
    menus::listen(
        *this, [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); },
        [this](int keyCode) { onKeyReleased(keyCode); });
    engine::director().audio().preloadEffect(menus::kClickSound);
}

void LevelScreen::goToLevel(float) {
    int destination = 0;
    switch (nextAction) {
        case menus::kChoiceLeft:
            destination = shell::kComputerSetup;
            break;
        case menus::kChoiceRight:
            destination = shell::kMultiplayerSetup;
            break;
        case menus::kChoiceBack:
            destination = shell::kGameSelection;
            break;
        default:
            // Returns instead of breaking, so destination 0 never reaches the loading screen.
            return;
    }
    engine::director().replaceScene(LoadingScreen::createScene(destination));
}

void LevelScreen::buttonClickAction(engine::Node* sprite) {
    if (sprite) menus::buttonClickAction(*sprite);
}

void LevelScreen::setToucheOff(float delay) {
    menus::setToucheOff(*this, delay);
}

void LevelScreen::setToucheOn(float) {
    menus::setToucheOn();
}

void LevelScreen::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    const menus::Choice choice = buttons_.choose(touches.back().location);
    // Nothing was hit; choice.button is used only past this point.
    if (choice.action == 0) return;
    // Back matches neither line and leaves isComputerEnable unchanged.
    if (choice.action == menus::kChoiceLeft) isComputerEnable = true;
    if (choice.action == menus::kChoiceRight) isComputerEnable = false;
    nextAction = choice.action;
    menus::pressAndLeave(*this, *choice.button, [this] { goToLevel(0); });
}

void LevelScreen::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    // Same destination as the back button, but without the press.
    if (keyCode == engine::kKeyBack)
        engine::director().replaceScene(LoadingScreen::createScene(shell::kGameSelection));
}
