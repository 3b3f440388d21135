#pragma once
// The look and the buttons the game selection and the mode screen share: a background, a dimming
// layer, two large animated choice buttons and a corner button that goes one screen back.
#include <array>
#include <cstdint>
#include <string>

#include "engine/node.h"
#include "engine/types.h"

namespace menus {

struct ChoiceButtonLook {
    engine::Vec2 at;
    std::array<int, 4> frames;         // of "LV_Button_%d.png"
    const char* icon;                  // at (115, 115)
    const char* captionPattern;        // "LV_ludo_%d.png"; the caption starts on picture 1
    std::array<int, 4> captionFrames;  // of the caption pattern
    float captionY;                    // the caption sits at (110, captionY)
};

struct ChoiceScreenLook {
    std::string background;
    uint8_t dimming;         // alpha of the black layer
    const char* cornerIcon;  // "home.png" or "back.png"
    ChoiceButtonLook left, right;
};

// nextAction values of a choice: the corner button goes back, the others forward.
inline constexpr int kChoiceBack = -1;
inline constexpr int kChoiceLeft = 1;
inline constexpr int kChoiceRight = 2;

struct Choice {
    int action = 0;  // 0: nothing was pressed
    engine::Sprite* button = nullptr;
};

class ChoiceButtons {
  public:
    // Adds the look to the screen layer.
    void create(engine::Node& screen, const ChoiceScreenLook& look);
    // The button a touch presses: the corner first, then left, then right; a button takes the
    // touch only while its idle animation is the only action on it.
    [[nodiscard]] Choice choose(engine::Vec2 world) const;

    [[nodiscard]] engine::Sprite* corner() const { return corner_; }
    [[nodiscard]] engine::Sprite* left() const { return left_; }
    [[nodiscard]] engine::Sprite* right() const { return right_; }

  private:
    engine::Sprite* corner_ = nullptr;
    engine::Sprite* left_ = nullptr;
    engine::Sprite* right_ = nullptr;
};

// The corner button of the menu screens: "MN_Button_4.png" idling through 4, 3, 1, 2 at
// (65, 962 - LongdeviceScaleYDiff), scale (0.85, 0.85 x scale_y_dev), with its icon.
engine::Sprite* addCornerButton(engine::Node& screen, const char* icon);

}  // namespace menus
