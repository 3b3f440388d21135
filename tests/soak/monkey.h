#pragma once
// The soak's monkey: a seeded stream of script commands (taps, drags, back keys, typing,
// background and foreground, the bot switched on and off, waits), decided one at a time from
// what the running scene shows. Most taps land on shown interactive nodes, so it gets deep into
// every screen without knowing any of them. Every command is kept as its script line, so a run
// replays through `ludo-ladders --headless --seed N --script`.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "command_source.h"
#include "engine/random.h"
#include "engine/types.h"

namespace soak {

struct MonkeyCounts {
    uint64_t taps = 0, drags = 0, backKeys = 0, typedBytes = 0, erases = 0, returns = 0,
             backgrounds = 0, autoplays = 0;
};

class Monkey final : public automation::CommandSource {
  public:
    // Ends the run (status 0) once the director's clock has passed `frames` frames.
    Monkey(uint64_t seed, uint64_t frames);
    automation::NextCommand next() override;

    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] const MonkeyCounts& counts() const { return counts_; }

  private:
    void decide();
    void tapNear(engine::Vec2 at);
    void drag(engine::Vec2 from);
    void typeSomething();
    [[nodiscard]] engine::Vec2 anywhere();
    [[nodiscard]] std::string text();
    void queue(std::string line) { pending_.push_back(std::move(line)); }

    engine::Random random_;
    uint64_t frames_;
    std::deque<std::string> pending_;
    std::vector<std::string> lines_;
    MonkeyCounts counts_;
    bool autoplay_ = false;
};

// A shown node the monkey may aim at, with its weight: widgets and the die and tokens a touch
// would move now weigh most, animated sprites (the menus' buttons) more than still pictures.
struct Target {
    engine::Vec2 at;
    engine::Size size;  // of its box in design space
    int weight = 1;
};
[[nodiscard]] std::vector<Target> shownTargets();

}  // namespace soak
