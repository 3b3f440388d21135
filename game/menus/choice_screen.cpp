/*
 * Puts two large choice buttons and a corner button on a screen and turns a touch into the action
 * of the button it lands on. create has to run before choose, because the hit tests dereference
 * the three sprites it stores. Those sprites are children of the screen and are held here as plain
 * pointers, so a ChoiceButtons must not be used once its screen is gone.
 */
#include "menus/choice_screen.h"

#include <vector>

#include "engine/node.h"
#include "menus/menu_button.h"
#include "shell/globals.h"

namespace menus {

namespace {

constexpr engine::Vec2 kCentre{384, 512};
constexpr engine::Vec2 kIconAt{115, 115};
constexpr float kCaptionX = 110;
constexpr engine::Vec2 kCornerAt{65, 962};
constexpr float kCornerScale = 0.85f;
constexpr engine::Vec2 kCornerIconAt{61, 60};

std::vector<std::string> frames(const char* pattern, const std::array<int, 4>& order) {
    return framePictures(pattern, {order[0], order[1], order[2], order[3]});
}

engine::Sprite* addChoiceButton(engine::Node& screen, const ChoiceButtonLook& look) {
    engine::Sprite* button =
        addIdleButton(screen, "LV_Button_1.png", frames("LV_Button_%d.png", look.frames), look.at,
                      1, scale_y_dev);
    addPicture(*button, look.icon, kIconAt);
    // The caption idles through its own action, not one on the button. The button therefore still
    // counts one running action, which isPressed expects by default.
    addIdleButton(*button, numbered(look.captionPattern, 1),
                  frames(look.captionPattern, look.captionFrames), {kCaptionX, look.captionY}, 1,
                  1);
    return button;
}

}  // namespace

engine::Sprite* addCornerButton(engine::Node& screen, const char* icon) {
    engine::Sprite* corner =
        addIdleButton(screen, "MN_Button_4.png", framePictures("MN_Button_%d.png", {4, 3, 1, 2}),
                      {kCornerAt.x, kCornerAt.y - LongdeviceScaleYDiff}, kCornerScale,
                      kCornerScale * scale_y_dev);
    addPicture(*corner, icon, kCornerIconAt);
    return corner;
}

void ChoiceButtons::create(engine::Node& screen, const ChoiceScreenLook& look) {
    addPicture(screen, look.background, kCentre);
    screen.addChild(engine::LayerColor::create({0, 0, 0, look.dimming}));
    left_ = addChoiceButton(screen, look.left);
    right_ = addChoiceButton(screen, look.right);
    corner_ = addCornerButton(screen, look.cornerIcon);
}

Choice ChoiceButtons::choose(engine::Vec2 world) const {
    if (isPressed(*corner_, world)) return {kChoiceBack, corner_};
    if (isPressed(*left_, world)) return {kChoiceLeft, left_};
    if (isPressed(*right_, world)) return {kChoiceRight, right_};
    // A miss gives action 0 and a null button, so test the action before touching the button.
    return {};
}

}  // namespace menus
