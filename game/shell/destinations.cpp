#include "shell/destinations.h"

#include "engine/director.h"
#include "ludo/PlayArea.h"
#include "menus/GameSelection.h"
#include "menus/LevelScreen.h"
#include "menus/LevelScreen_multiplayer.h"
#include "menus/MainScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/PlaceholderScreen.h"

namespace shell {

namespace {

// What each screen does on the back key, until the screen itself is built.
void backThroughLoading(int destination) {
    engine::director().replaceScene(LoadingScreen::createScene(destination));
}

}  // namespace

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
            return PlaceholderScreen::createScene("LevelScreen_computer",
                                                  [] { backThroughLoading(kModeScreen); });
        case kMultiplayerSetup:
            return LevelScreen_multiplayer::createScene();
        case kFourPlayerBoard:
            return PlayArea::createScene();
        default:
            return LevelScreen::createScene();
    }
}

}  // namespace shell
