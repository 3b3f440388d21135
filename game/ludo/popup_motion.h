#pragma once
// What every popup and button of a match scene shares: the touch test, the idle test, the press
// feedback and the open and close motion of a popup (a root that jumps to full size and a
// picture that grows in with an ease-back-in curve).
#include "engine/node.h"
#include "engine/types.h"

namespace ludo {

// The touch point, converted into the node's parent's space, lies inside its bounding box.
[[nodiscard]] bool isTouched(const engine::Node& node, engine::Vec2 world);
[[nodiscard]] bool isIdle(const engine::Node& node);
// The button acts: touched and idle.
[[nodiscard]] bool isPressed(const engine::Node& node, engine::Vec2 world);

// buttonClickAction: "Button_Click.mp3", then 1.1 times the current scales and back, 0.2 s each.
void buttonClickAction(engine::Node& button);

// Plays a sound effect once: pitch 1, pan 0, gain 1.
void playSound(const char* file);

// Opening: the root waits `wait` and jumps to scale 1; the picture waits as long and grows to
// (sx, sy) in 0.5 s.
void openPopup(engine::Node& root, engine::Node& picture, float wait, float sx = 1, float sy = 1);
// Closing: the picture shrinks to 0 in 0.5 s after 0.2 s; the root jumps to 0 after 0.7 s.
void closePopup(engine::Node& root, engine::Node& picture);
// A picture grows to (sx, sy) or shrinks to 0 in 0.5 s, now.
void growPicture(engine::Node& picture, float sx, float sy);
void shrinkPicture(engine::Node& picture, float wait = 0);

inline constexpr float kPopupOpenWait = 0.5f;
inline constexpr float kPopupOpenInput = 1.0f;   // input stays off while a popup opens
inline constexpr float kPopupCloseInput = 0.7f;  // and while it closes
inline constexpr int kPopupZOrder = 200;

}  // namespace ludo
