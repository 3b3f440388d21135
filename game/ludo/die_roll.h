#pragma once
// The roll of a die: "Dice_Run_1.png" .. "Dice_Run_8.png" at 0.05 s each (played once) while it
// grows to 1.2 times its base scale and back, 0.2 s each way; then it shows "Dice_%d.png" of the
// roll and `landed` runs.
#include <functional>

#include "engine/action.h"
#include "engine/node.h"

namespace ludo {

[[nodiscard]] engine::ActionPtr dieRoll(engine::Sprite& die, int roll, float base,
                                        std::function<void()> landed);

}  // namespace ludo
