/*
 * Turns a destination number into a newly created scene, so the loading and splash screens need
 * not know the menu and board classes. Each call builds a new scene and passes its ownership to
 * the caller.
 */
#include "shell/destinations.h"

#include "ludo/PlayArea.h"
#include "menus/GameSelection.h"
#include "menus/LevelScreen.h"
#include "menus/LevelScreen_computer.h"
#include "menus/LevelScreen_multiplayer.h"
#include "menus/MainScreen.h"

namespace shell {

std::unique_ptr<engine::Scene> mainMenuScene() {
    return MainScreen::createScene();
}

// One line per screen: a screen that lands replaces its placeholder here.
std::unique_ptr<engine::Scene> sceneForDestination(int sceneName) {
    switch (sceneName) {
        case kMainMenu:
            return mainMenuScene();
        case kGameSelection:
            return GameSelection::createScene();
        case kComputerSetup:
            return LevelScreen_computer::createScene();
        case kMultiplayerSetup:
            return LevelScreen_multiplayer::createScene();
        case kFourPlayerBoard:
            return PlayArea::createScene();
        // kModeScreen comes here, and so does 0, which LoadingScreen passes when it has nothing to
        // pop back to.
        default:
            return LevelScreen::createScene();
    }
}

}  // namespace shell
