#pragma once
// The autoplay bot: in a match scene it plays every seat a person would play, through the real
// touch path. Whenever input is on, no popup is open and a person has the turn, it taps the die
// when it can be rolled, or one of the pulsing tokens (chosen uniformly from its own generator).
// It never touches popups, the back button or menus. With the policy MostAdvanced it taps the
// pulsing token furthest along its way instead (the first of them on a tie).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/node.h"
#include "engine/random.h"
#include "engine/types.h"
#include "options.h"
#include "shell/match_inspector.h"

namespace automation {

class Bot {
  public:
    explicit Bot(uint64_t seed, BotPolicy policy = BotPolicy::Random) : policy_(policy) {
        random_.seed(seed);
    }
    void setEnabled(bool on);
    [[nodiscard]] bool enabled() const { return enabled_; }
    // Called before every frame: ends the touch it began a frame ago, or decides on a new one.
    void beforeFrame();
    // Taps the bot has made, for tests and the demo's progress.
    [[nodiscard]] uint64_t taps() const { return taps_; }

  private:
    [[nodiscard]] const engine::Node* pick(const shell::MatchInspector& match,
                                           const std::vector<const engine::Node*>& tokens);

    BotPolicy policy_;
    engine::Random random_;
    bool enabled_ = false;
    std::optional<engine::Vec2> held_;  // a touch began last frame, to end now
    uint64_t taps_ = 0;
};

}  // namespace automation
