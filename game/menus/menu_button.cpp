/*
 * Gives menu screens their button sprites, press test, click feedback and input wiring. A button
 * carries one endless idle action, and the press test counts running actions to tell a resting
 * button from one that is busy. Touch tests, sounds and the input lock are passed on to the ludo
 * helpers, so menus and boards behave alike. A screen calls listen once its handlers are ready,
 * and a press that leaves it goes through pressAndLeave.
 */
#include "menus/menu_button.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/action.h"
#include "engine/director.h"
#include "ludo/input_switch.h"
#include "ludo/popup_motion.h"

namespace menus {

std::string numbered(const char* pattern, int n) {
    // The pattern must hold exactly one int conversion. A result longer than 95 characters is cut,
    // not overflowed.
    char name[96];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

std::vector<std::string> framePictures(const char* pattern, std::initializer_list<int> numbers) {
    std::vector<std::string> frames;
    frames.reserve(numbers.size());
    for (const int n : numbers) frames.push_back(numbered(pattern, n));
    return frames;
}

void runIdleAnimation(engine::Sprite& sprite, std::vector<std::string> frames) {
    using namespace engine::act;
    // The repeat wraps the whole frame sequence into one action, which is the 1 that isIdle takes
    // as its default.
    sprite.runAction(repeatForever(animate(std::move(frames), kIdleFrameDelay)));
}

engine::Sprite* addIdleButton(engine::Node& parent, const std::string& picture,
                              std::vector<std::string> frames, engine::Vec2 at, float sx, float sy,
                              int z) {
    engine::Sprite* button = parent.addChild(engine::Sprite::create(picture), z);
    button->setPosition(at);
    button->setScale(sx, sy);
    runIdleAnimation(*button, std::move(frames));
    return button;
}

engine::Sprite* addPicture(engine::Node& parent, const std::string& picture, engine::Vec2 at, int z,
                           int tag) {
    engine::Sprite* sprite = parent.addChild(engine::Sprite::create(picture), z, tag);
    sprite->setPosition(at);
    return sprite;
}

bool isTouched(const engine::Node& node, engine::Vec2 world) {
    return ludo::isTouched(node, world);
}

bool isIdle(const engine::Node& button, int idleActions) {
    // The match is exact: a button with no idle animation counts 0 and is refused under the
    // default of 1, just as one with an extra action is.
    return button.numberOfRunningActions() == idleActions;
}

bool isPressed(const engine::Node& button, engine::Vec2 world, int idleActions) {
    return isTouched(button, world) && isIdle(button, idleActions);
}

void buttonClickAction(engine::Node& button) {
    ludo::buttonClickAction(button);
}

void playEffect(const char* file) {
    ludo::playSound(file);
}

void setToucheOff(engine::Node& owner, float delay) {
    ludo::touchesOff(owner, delay);
}

void setToucheOn() {
    ludo::touchesOn();
}

void listen(engine::Node& screen, TouchHandler began, std::function<void(int)> keyReleased,
            TouchHandler ended) {
    auto touches = std::make_shared<engine::TouchListener>();
    touches->began = std::move(began);
    touches->ended = std::move(ended);
    screen.addTouchListener(std::move(touches));
    auto keys = std::make_shared<engine::KeyListener>();
    keys->released = std::move(keyReleased);
    screen.addKeyListener(std::move(keys));
    setToucheOn();
}

void pressAndLeave(engine::Node& owner, engine::Node& button, std::function<void()> goToLevel) {
    setToucheOff(owner, kPressLock);
    buttonClickAction(button);
    // The pulse lasts 0.4 s, 0.2 s each way, so it finishes within this 0.5 s delay. The timer
    // belongs to owner, not to the button.
    owner.scheduleOnce(std::move(goToLevel), kGoToLevelDelay, kGoToLevelKey);
}

}  // namespace menus
