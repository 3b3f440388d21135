#pragma once
// The frame loop of a scripted or demo run (headless, or in a window when a script is given):
// before each frame the script acts and the bot decides, then the director steps the frame.
#include <functional>
#include <optional>

#include "run_context.h"
#include "script_player.h"

namespace automation {

// Runs until the player ends the run (or the window is closed); returns the exit status.
// Headless, each frame first waits for every HTTP answer, so that an answer always lands in
// the frame after its request and a replay is exact. afterFrame, when given, runs after every
// frame; a value ends the run with that status.
int playFrames(ScriptPlayer& player, RunContext& ctx, bool headless,
               const std::function<std::optional<int>()>& afterFrame = nullptr);

}  // namespace automation
