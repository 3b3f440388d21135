#pragma once
// The match scene a setup screen opens (Play, or resuming a saved match), chosen by GameMode and
// TotalNoPlayer. Snakes and Ladders is one scene after either setup: it reads isComputerEnable.
// One line per board: a board that lands replaces its placeholder.
#include <memory>

#include "engine/node.h"

namespace menus {

// Play on the multiplayer setup, or resuming a saved match.
[[nodiscard]] std::unique_ptr<engine::Scene> multiplayerMatchScene();
// Play on the computer-match setup.
[[nodiscard]] std::unique_ptr<engine::Scene> computerMatchScene();

}  // namespace menus
