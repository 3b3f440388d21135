#include "menus/match_scenes.h"

#include "engine/director.h"
#include "ludo/PlayArea.h"
#include "ludo/PlayArea_5_PL.h"
#include "ludo/PlayArea_6_PL.h"
#include "shell/LoadingScreen.h"
#include "shell/PlaceholderScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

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
    if (GameMode == 2) return boardToCome("PlayArea_Snack");
    if (TotalNoPlayer == 5) return PlayArea_5_PL::createScene();
    if (TotalNoPlayer == 6) return PlayArea_6_PL::createScene();
    return PlayArea::createScene();
}

}  // namespace menus
