/*
 * Maps the global match settings to a newly created scene, which the caller owns; the globals must
 * be set before the call, as they are read at that moment.
 */
#include "menus/match_scenes.h"

#include "ludo/PlayArea.h"
#include "ludo/PlayArea_1.h"
#include "ludo/PlayArea_5_PL.h"
#include "ludo/PlayArea_6_PL.h"
#include "shell/globals.h"
#include "snakes/PlayArea_Snack.h"

namespace menus {

namespace {

// One scene for both setups: it reads isComputerEnable for a computer seat.
std::unique_ptr<engine::Scene> snakesMatchScene() {
    return PlayArea_Snack::createScene();
}

}  // namespace

std::unique_ptr<engine::Scene> multiplayerMatchScene() {
    if (GameMode == 2) return snakesMatchScene();
    if (TotalNoPlayer == 5) return PlayArea_5_PL::createScene();
    if (TotalNoPlayer == 6) return PlayArea_6_PL::createScene();
    // Any count other than 5 or 6 ends here, so 2, 3 and 4 share one board.
    return PlayArea::createScene();
}

std::unique_ptr<engine::Scene> computerMatchScene() {
    if (GameMode == 2) return snakesMatchScene();
    return PlayArea_1::createScene();
}

}  // namespace menus
