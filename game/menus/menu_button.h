#pragma once
// What every menu button shares: a four-frame idle animation that repeats for ever, the touch
// test, the rule that a button acts only while its idle motions are all that run on it (never in
// the middle of its click pulse), the click feedback and the input lock around a press.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/types.h"

namespace menus {

inline constexpr float kIdleFrameDelay = 0.4f;
inline constexpr float kPressLock = 0.5f;
inline constexpr float kGoToLevelDelay = 0.5f;
inline constexpr const char* kGoToLevelKey = "goToLevel";
inline constexpr const char* kClickSound = "Button_Click.mp3";

// The picture pattern ("MN_Button_%d.png") filled with each number, in order.
[[nodiscard]] std::vector<std::string> framePictures(const char* pattern,
                                                     std::initializer_list<int> numbers);
[[nodiscard]] std::string numbered(const char* pattern, int n);

// Runs the idle animation on sprite: each frame 0.4 s, for ever.
void runIdleAnimation(engine::Sprite& sprite, std::vector<std::string> frames);

// A button sprite showing `picture`, idling through `frames`, placed at `at` with scale (sx, sy).
engine::Sprite* addIdleButton(engine::Node& parent, const std::string& picture,
                              std::vector<std::string> frames, engine::Vec2 at, float sx, float sy,
                              int z = 0);
// A child picture at a point of its parent's content (a button's icon, at (61, 60)).
engine::Sprite* addPicture(engine::Node& parent, const std::string& picture, engine::Vec2 at,
                           int z = 0, int tag = -1);

// The touch point (design space), converted into the node's parent's space, is in its box.
[[nodiscard]] bool isTouched(const engine::Node& node, engine::Vec2 world);
// Exactly `idleActions` run on it: its idle motions and no click pulse.
[[nodiscard]] bool isIdle(const engine::Node& button, int idleActions = 1);
[[nodiscard]] bool isPressed(const engine::Node& button, engine::Vec2 world, int idleActions = 1);

// "Button_Click.mp3" once, then 1.1 times the current scales and back, 0.2 s each way.
void buttonClickAction(engine::Node& button);
void playEffect(const char* file);

// setToucheOff: input off now and, unless delay is 0, on again after it (one pending re-enable,
// a timer of owner, so it ends with the screen). setToucheOn: input on.
void setToucheOff(engine::Node& owner, float delay);
void setToucheOn();

// Registers a screen's touch and key handlers and switches input dispatching on (the screen
// before may have left it off).
using TouchHandler = std::function<void(const std::vector<engine::Touch>&)>;
void listen(engine::Node& screen, TouchHandler began, std::function<void(int)> keyReleased,
            TouchHandler ended = {});

// A press that leaves the screen: input locked 0.5 s, click feedback, and goToLevel once 0.5 s
// later (a pending call is replaced).
void pressAndLeave(engine::Node& owner, engine::Node& button, std::function<void()> goToLevel);

}  // namespace menus
