#pragma once
// The built-in demo of "--headless" without a script: it goes by touch through the menus to a
// four-player Ludo match, lets the bot play it to the result popup, and ends. The route is a
// table of steps; where the game does not have a step's screen yet, the demo ends there after a
// bounded wait, having shown what exists.
#include <cstdint>
#include <string>

#include "command_source.h"
#include "run_context.h"

namespace automation {

struct DemoStep {
    const char* screen;   // wait until this screen runs (the main layer's class)
    double settle;        // then let its entry motion play for this long
    const char* picture;  // then tap the first shown node with this picture or text
};

class DemoRoute final : public CommandSource {
  public:
    // Screenshots of the match and of its result go into dataDir.
    DemoRoute(RunContext& context, std::string dataDir);
    NextCommand next() override;

  private:
    enum class Phase { Route, Match, Result, Done };
    Command wait(double seconds) const;
    Command screenshot(const char* name) const;
    NextCommand route();
    NextCommand match();

    RunContext& ctx_;
    std::string dataDir_;
    Phase phase_ = Phase::Route;
    size_t step_ = 0;
    bool settled_ = false;
    double waited_ = 0;
    uint64_t resultsBefore_ = 0;
};

}  // namespace automation
