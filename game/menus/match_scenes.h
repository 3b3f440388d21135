#pragma once
// The match scenes the setup screens open, chosen by GameMode (and TotalNoPlayer for a local
// match). One line per board: a board that lands replaces its placeholder.
#include <memory>

#include "engine/node.h"

namespace menus {

// Play on the multiplayer setup, or resuming a saved match.
[[nodiscard]] std::unique_ptr<engine::Scene> multiplayerMatchScene();
// Play on the computer-match setup.
[[nodiscard]] std::unique_ptr<engine::Scene> computerMatchScene();

}  // namespace menus
