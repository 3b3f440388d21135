#include "menus/match_scenes.h"

#include "engine/director.h"
#include "ludo/PlayArea.h"
#include "ludo/PlayArea_1.h"
#include "shell/LoadingScreen.h"
#include "shell/PlaceholderScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"
#include "snakes/PlayArea_Snack.h"

namespace menus {

namespace {

// A board that is not built yet: its back key leads back to the setup it came from.
std::unique_ptr<engine::Scene> boardToCome(const char* board, int setup) {
    return shell::PlaceholderScreen::createScene(
        board, [setup] { engine::director().replaceScene(LoadingScreen::createScene(setup)); });
}

// One scene for both setups: it reads isComputerEnable for a computer seat.
std::unique_ptr<engine::Scene> snakesMatchScene() {
    return PlayArea_Snack::createScene();
}

}  // namespace

std::unique_ptr<engine::Scene> multiplayerMatchScene() {
    if (GameMode == 2) return snakesMatchScene();
    if (TotalNoPlayer == 5) return boardToCome("PlayArea_5_PL", shell::kMultiplayerSetup);
    if (TotalNoPlayer == 6) return boardToCome("PlayArea_6_PL", shell::kMultiplayerSetup);
    return PlayArea::createScene();
}

std::unique_ptr<engine::Scene> computerMatchScene() {
    if (GameMode == 2) return snakesMatchScene();
    return PlayArea_1::createScene();
}

}  // namespace menus
