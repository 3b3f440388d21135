#pragma once
// The roll of a die: "Dice_Run_1.png" .. "Dice_Run_8.png" at 0.05 s each (played once) while it
// grows to 1.2 times its base scale and back, 0.2 s each way; then it shows "Dice_%d.png" of the
// roll and `landed` runs. A die of a colour (not 0) has that colour's pictures ("Dice_Run_%d_%d.png",
// "Dice_%d_%d.png", the colour first).
#include <functional>
#include <string>

#include "engine/action.h"
#include "engine/node.h"

namespace ludo {

[[nodiscard]] engine::ActionPtr dieRoll(engine::Sprite& die, int roll, float base, int colour,
                                        std::function<void()> landed);
// The face of `value`, plain or of a colour (not 0).
[[nodiscard]] std::string dieFace(int value, int colour);

}  // namespace ludo
