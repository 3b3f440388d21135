#pragma once
// Plays commands against the running game, frame by frame: before every frame it carries out
// what the current command does in that frame (a tap's beginning, one typed character, ...).
// Commands that take no frame (dumps, autoplay, background) run back to back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_source.h"
#include "engine/types.h"
#include "run_context.h"

namespace automation {

class ScriptPlayer {
  public:
    ScriptPlayer(CommandSource& source, RunContext& context) : source_(source), ctx_(context) {}
    // Acts before the next frame; a value ends the run with that exit status.
    std::optional<int> beforeFrame();

  private:
    struct Active {
        Command cmd;
        long framesLeft = 0;  // wait, until
        size_t step = 0;      // tap stages, characters typed, backspaces sent
        uint64_t seenBefore = 0;
        engine::Vec2 at;
        std::vector<std::string> characters;
    };
    // Starts a command; a value ends the run. Leaves active_ set when it needs frames.
    std::optional<int> start(Command cmd);
    // Carries on the active command for one frame; true when it posted work for the frame.
    bool proceed();
    std::optional<int> runInstant(const Command& cmd);

    CommandSource& source_;
    RunContext& ctx_;
    std::optional<Active> active_;
    bool warnedNoEditBox_ = false;
};

}  // namespace automation
