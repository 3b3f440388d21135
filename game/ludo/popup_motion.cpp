/*
 * Scales nodes over time to open and close popups and to answer a press, and tests whether a node
 * can take one. A popup moves by two actions started together: the root switches between scale 0
 * and 1 at once while the picture eases over kGrow. Running actions make a node not idle, so
 * isPressed refuses a button until its motion has ended.
 */
#include "ludo/popup_motion.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"

namespace ludo {

namespace {

constexpr float kGrow = 0.5f;
constexpr float kShrinkWait = 0.2f;
constexpr float kPress = 0.2f;
constexpr float kPressScale = 1.1f;

}  // namespace

bool isTouched(const engine::Node& node, engine::Vec2 world) {
    const engine::Vec2 p = node.parent() ? node.parent()->convertToNodeSpace(world) : world;
    return node.boundingBox().contains(p);
}

bool isIdle(const engine::Node& node) {
    return node.numberOfRunningActions() == 0;
}

bool isPressed(const engine::Node& node, engine::Vec2 world) {
    return isTouched(node, world) && isIdle(node);
}

void playSound(const char* file) {
    engine::director().audio().playEffect(file, false, 1, 0, 1);
}

void buttonClickAction(engine::Node& button) {
    using namespace engine::act;
    playSound("Button_Click.mp3");
    // Call this on an idle button: the scales read here become the resting size, so 0.8 swells to
    // 0.88 and returns to 0.8.
    const float sx = button.scaleX(), sy = button.scaleY();
    button.runAction(
        seq(scaleTo(kPress, sx * kPressScale, sy * kPressScale), scaleTo(kPress, sx, sy)));
}

void openPopup(engine::Node& root, engine::Node& picture, float wait, float sx, float sy) {
    using namespace engine::act;
    root.runAction(seq(delay(wait), scaleTo(0, 1)));
    picture.runAction(seq(delay(wait), easeBackIn(scaleTo(kGrow, sx, sy))));
}

void closePopup(engine::Node& root, engine::Node& picture) {
    using namespace engine::act;
    // The wait of 0.2 + 0.5 = 0.7 s ends with the picture's shrinking; a shorter one would cut
    // that motion off.
    root.runAction(seq(delay(kShrinkWait + kGrow), scaleTo(0, 0)));
    shrinkPicture(picture, kShrinkWait);
}

void growPicture(engine::Node& picture, float sx, float sy) {
    picture.runAction(engine::act::easeBackIn(engine::act::scaleTo(kGrow, sx, sy)));
}

void shrinkPicture(engine::Node& picture, float wait) {
    using namespace engine::act;
    picture.runAction(seq(delay(wait), easeBackIn(scaleTo(kGrow, 0))));
}

}  // namespace ludo
