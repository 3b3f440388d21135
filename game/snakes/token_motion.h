#pragma once
// The motions of a Snakes and Ladders token as engine actions: a hop onto a cell, the jumping
// climb of a ladder and the slide down a snake's waypoints. The scene chains them with its own
// steps (sounds, draw orders, layouts, the hand-over).
#include "engine/action.h"
#include "engine/types.h"
#include "tables/snakes_table.h"

namespace snakes {

struct TokenMotion {
    float diceSpeed = 0;
    float scaleCookery = 1;
    float base = 1;

    // One hop onto `to` in d, pulsing up and back.
    [[nodiscard]] engine::ActionPtr hopTo(engine::Vec2 to) const;
    // `jumps` hops of height 5 to the ladder's top in jumps x d, pulsing on each.
    [[nodiscard]] engine::ActionPtr climb(const tables::Ladder& ladder) const;
    // 0.1 s to each waypoint of the snake in order.
    [[nodiscard]] static engine::ActionPtr slide(const tables::Snake& snake);
};

}  // namespace snakes
