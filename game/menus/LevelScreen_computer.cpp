/*
 * Sets up a match against the computer: a name, one of four colours and a Play button. Touches
 * that begin work the buttons and colours, while a touch that ends on the name plate opens the
 * editor. During editing the name label holds the text as typed, and EndEditBox copies it to the
 * global Computer_Player_name. Play ends any editing, assigns the seats, stores the name and only
 * then opens the match.
 */
#include "menus/LevelScreen_computer.h"

#include <utility>

#include "bridge/CommanBridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "menus/choice_screen.h"
#include "menus/match_scenes.h"
#include "menus/menu_button.h"
#include "menus/seat_setup.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

using engine::Vec2;

constexpr Vec2 kCentre{384, 512};
constexpr Vec2 kIconOnButton{61, 60};
// Below colour row 1 with room for its click pulse, so it hides no colour and takes no touch
// meant for one.
constexpr Vec2 kPlayAt{384, 72};
constexpr Vec2 kPlateAt{384, 780};
constexpr Vec2 kNameOnPlate{351, 56.5f};
constexpr float kNameFontSize = 50;
constexpr float kColourButtonX = 402;
constexpr float kTokenX = 510;
// Colours count from 1, so entry 0 is a filler and the row of colour c is kRowY[c].
constexpr std::array<float, LevelScreen_computer::kColours + 1> kRowY{0, 189, 319, 449, 579};

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen_computer::createScene() {
    auto scene = engine::Scene::create();
    scene->setMainLayer(scene->addChild(std::make_unique<LevelScreen_computer>()));
    return scene;
}

LevelScreen_computer::LevelScreen_computer() {
    setClassName("LevelScreen_computer");
    GameType = 1;
    // createLayout reads this to place the marker, so it has to hold a valid colour first.
    selectedColour = 1;
    createLayout();
    menus::listen(
        *this, [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); },
        [this](int keyCode) { onKeyReleased(keyCode); },
        [this](const std::vector<engine::Touch>& t) { onTouchesEnded(t); });
    // The screen passes itself in to receive textChanged and editingDidEnd.
    nameEditor_.create(*this, kNameLength, this);
    engine::director().audio().preloadEffect(menus::kClickSound);
}

void LevelScreen_computer::createLayout() {
    menus::addPicture(*this, menus::numbered("PL_BG_%d.png", GameMode), kCentre);
    addChild(engine::LayerColor::create({0, 0, 0, 200}));
    content_ = addChild(engine::Layer::create());
    // Only the height is adapted, and only for what hangs on content_; the background and the back
    // button are children of the screen itself and are not stretched.
    content_->setScale(1, scale_y_dev);
    menus::addPicture(*content_, "LV_C_color_box.png", kCentre);

    back_ = menus::addCornerButton(*this, "back.png");
    play_ =
        menus::addIdleButton(*content_, "MN_Button_1.png",
                             menus::framePictures("MN_Button_%d.png", {1, 2, 3, 4}), kPlayAt, 1, 1);
    menus::addPicture(*play_, "MN_play.png", kIconOnButton);

    plate_ = menus::addPicture(*content_, "player_name_editbox.png", kPlateAt);
    name_ =
        plate_->addChild(engine::Label::create(Computer_Player_name, "arial.ttf", kNameFontSize));
    name_->setPosition(kNameOnPlate);
    name_->setTextColor({255, 255, 255, 255});

    for (int c = 1; c <= kColours; ++c) {
        tokens_[c] =
            menus::addPicture(*content_, menus::numbered("cookery_%d.png", c), {kTokenX, kRowY[c]});
        colourButtons_[c] = menus::addPicture(*content_, menus::numbered("LV_C_Color1_%d.png", c),
                                              {kColourButtonX, kRowY[c]});
    }
    // Needs the colour buttons from the loop above, because it takes its place from the chosen
    // one.
    marker_ = menus::addPicture(*content_, menus::numbered("LV_C_Color2_%d.png", selectedColour),
                                colourButtons_[selectedColour]->position());
}

// nextAction 1 opens the match and -1 returns to the mode screen; with 0, its first value, nothing
// happens.
void LevelScreen_computer::goToLevel(float) {
    if (nextAction == 1) {
        engine::director().replaceScene(menus::computerMatchScene());
    } else if (nextAction == -1) {
        engine::director().replaceScene(LoadingScreen::createScene(shell::kModeScreen));
    }
}

void LevelScreen_computer::StartEditBox() {
    nameEditor_.open(Computer_Player_name);
}

void LevelScreen_computer::EndEditBox() {
    // Makes the call harmless when no name is being edited, so other methods can call it first
    // without asking.
    if (editingLabel == nullptr) return;
    // editingLabel is cleared before the editor closes, so an editingDidEnd that follows from the
    // closing stops at the check above.
    Computer_Player_name = std::exchange(editingLabel, nullptr)->text();
    name_->setText(Computer_Player_name);
    nameEditor_.close();
}

void LevelScreen_computer::textChanged(engine::EditBox*, const std::string& text) {
    // Text that arrives after editing has ended is dropped.
    if (editingLabel) editingLabel->setText(text);
}

void LevelScreen_computer::editingDidEnd(engine::EditBox*) {
    EndEditBox();
}

void LevelScreen_computer::buttonClickAction(engine::Node* sprite) {
    if (sprite) menus::buttonClickAction(*sprite);
}

void LevelScreen_computer::setToucheOff(float delay) {
    menus::setToucheOff(*this, delay);
}

void LevelScreen_computer::setToucheOn(float) {
    menus::setToucheOn();
}

// Takes 1 to kColours, the range the arrays are filled for. The seats are not touched yet;
// pressPlay assigns them from the last colour chosen.
void LevelScreen_computer::chooseColour(int colour) {
    selectedColour = colour;
    buttonClickAction(colourButtons_[colour]);
    marker_->setPicture(menus::numbered("LV_C_Color2_%d.png", colour));
    marker_->setPosition(colourButtons_[colour]->position());
}

void LevelScreen_computer::pressPlay() {
    // A name still being typed is the name the player means to play under.
    EndEditBox();
    // Has to come before goToLevel, which builds the match scene.
    menus::applyComputerSeats(selectedColour);
    // The name is written to the store only here, so leaving by the back button does not store an
    // edited name.
    CommanBridge::SetStringUserDefault("Computer_Player_name", Computer_Player_name);
    nextAction = 1;
    menus::pressAndLeave(*this, *play_, [this] { goToLevel(0); });
}

void LevelScreen_computer::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    const Vec2 at = touches.back().location;
    if (menus::isPressed(*back_, at)) {
        nextAction = -1;
        menus::pressAndLeave(*this, *back_, [this] { goToLevel(0); });
        return;
    }
    if (menus::isPressed(*play_, at)) {
        pressPlay();
        return;
    }
    // Asked before the colours, so a touch on OK cannot also pick a colour.
    if (nameEditor_.isOkTouched(at)) {
        EndEditBox();
        return;
    }
    for (int c = 1; c <= kColours; ++c) {
        if (menus::isPressed(*colourButtons_[c], at, 0)) {
            chooseColour(c);
            return;
        }
    }
}

void LevelScreen_computer::onTouchesEnded(const std::vector<engine::Touch>& touches) {
    if (touches.empty() || !menus::isTouched(*plate_, touches.back().location)) return;
    // Touching the plate again keeps what was typed so far.
    EndEditBox();
    // Set after EndEditBox, which would clear it again. The editor then opens with the name just
    // saved, so typing carries on from there.
    editingLabel = name_;
    StartEditBox();
}

void LevelScreen_computer::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    if (keyCode != engine::kKeyBack) return;
    engine::director().replaceScene(LoadingScreen::createScene(shell::kModeScreen));
}
