#pragma once
// The match scene the multiplayer setup opens (Play, or resuming a saved match), chosen by
// GameMode and TotalNoPlayer. One line per board: a board that lands replaces its placeholder.
#include <memory>

#include "engine/node.h"

namespace menus {

[[nodiscard]] std::unique_ptr<engine::Scene> multiplayerMatchScene();

}  // namespace menus
