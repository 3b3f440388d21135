#pragma once
// Where the loading screen leads, by its destination number (sceneName), and the main menu the
// splash screen opens. Screens that are not built yet open a placeholder under their class name.
#include <memory>

#include "engine/node.h"

namespace shell {

inline constexpr int kMainMenu = 1;
inline constexpr int kGameSelection = 2;
inline constexpr int kModeScreen = 3;
inline constexpr int kComputerSetup = 4;
inline constexpr int kMultiplayerSetup = 5;
inline constexpr int kFourPlayerBoard = 6;
inline constexpr int kPopBack = 7;  // the loading screen pops itself instead

// A new scene for sceneName; every value without a screen of its own gives the mode screen.
[[nodiscard]] std::unique_ptr<engine::Scene> sceneForDestination(int sceneName);
[[nodiscard]] std::unique_ptr<engine::Scene> mainMenuScene();

}  // namespace shell
