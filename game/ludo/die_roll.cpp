/*
 * Builds picture names for a die and one action that plays the tumble and the scaling side by
 * side, then sets the face, then calls back.
 */
#include "ludo/die_roll.h"

#include <string>
#include <utility>
#include <vector>

namespace ludo {

namespace {

constexpr float kFrame = 0.05f;
constexpr float kGrowth = 1.2f;
constexpr float kHalf = 0.2f;
constexpr int kFrames = 8;

}  // namespace

std::string dieFace(int value, int colour) {
    const std::string n = std::to_string(value);
    return colour == 0 ? "Dice_" + n + ".png" : "Dice_" + std::to_string(colour) + "_" + n + ".png";
}

engine::ActionPtr dieRoll(engine::Sprite& die, int roll, float base, int colour,
                          std::function<void()> landed) {
    using namespace engine::act;
    const std::string prefix =
        colour == 0 ? "Dice_Run_" : "Dice_Run_" + std::to_string(colour) + "_";
    std::vector<std::string> frames;
    for (int i = 1; i <= kFrames; ++i) frames.push_back(prefix + std::to_string(i) + ".png");
    // The callback keeps a plain pointer, so the sprite has to outlive the action; the face name
    // is captured by value.
    engine::Sprite* self = &die;
    const std::string face = dieFace(roll, colour);
    // Both parallel parts last 0.4 s (8 x 0.05 and 0.2 + 0.2), so the face appears just as the die
    // is back at its base scale.
    return seq(together(animate(std::move(frames), kFrame),
                        seq(scaleTo(kHalf, kGrowth * base), scaleTo(kHalf, base))),
               callFunc([self, face] { self->setPicture(face); }), callFunc(std::move(landed)));
}

}  // namespace ludo
