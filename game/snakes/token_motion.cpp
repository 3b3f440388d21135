/*
 * Builds token moves as actions that the caller runs. The move and the size pulse start together
 * on the same diceSpeed.
 */
#include "snakes/token_motion.h"

#include <vector>

#include "ludo/token_animator.h"
#include "snakes/rules.h"

namespace snakes {

namespace {

constexpr float kJumpHeight = 5;

}  // namespace

engine::ActionPtr TokenMotion::hopTo(engine::Vec2 to) const {
    using namespace engine::act;
    return together(moveTo(diceSpeed, to), ludo::hopPulse(diceSpeed, scaleCookery, base, scaleCookery));
}

// With 3 jumps and a diceSpeed of 0.2 the climb takes 0.6 s, and the pulse repeats 3 times, one to
// a jump.
engine::ActionPtr TokenMotion::climb(const tables::Ladder& ladder) const {
    using namespace engine::act;
    const auto jumps = static_cast<unsigned>(ladder.jumps);
    return together(jumpTo(static_cast<float>(ladder.jumps) * diceSpeed, cellPosition(ladder.top),
                           kJumpHeight, ladder.jumps),
                    repeat(ludo::hopPulse(diceSpeed, scaleCookery, base, scaleCookery), jumps));
}

// Each waypoint takes equally long, so the token moves faster over wider gaps.
engine::ActionPtr TokenMotion::slide(const tables::Snake& snake) {
    using namespace engine::act;
    std::vector<engine::ActionPtr> steps;
    for (const engine::Vec2 point : snakePath(snake)) steps.push_back(moveTo(kSlideStep, point));
    return sequence(std::move(steps));
}

}  // namespace snakes
