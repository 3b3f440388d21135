#include "menus/match_scenes.h"

#include "engine/director.h"
#include "ludo/PlayArea.h"
#include "shell/LoadingScreen.h"
#include "shell/PlaceholderScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"
#include "snakes/PlayArea_Snack.h"

namespace menus {

namespace {

// A board that is not built yet: its back key leads back to the multiplayer setup.
std::unique_ptr<engine::Scene> boardToCome(const char* board) {
    return shell::PlaceholderScreen::createScene(board, [] {
        engine::director().replaceScene(LoadingScreen::createScene(shell::kMultiplayerSetup));
    });
}

}  // namespace

std::unique_ptr<engine::Scene> multiplayerMatchScene() {
    if (GameMode == 2) return PlayArea_Snack::createScene();
    if (TotalNoPlayer == 5) return boardToCome("PlayArea_5_PL");
    if (TotalNoPlayer == 6) return boardToCome("PlayArea_6_PL");
    return PlayArea::createScene();
}

}  // namespace menus
