#include "shell/destinations.h"

#include "bridge/CommanBridge.h"
#include "engine/director.h"
#include "ludo/PlayArea.h"
#include "shell/LoadingScreen.h"
#include "shell/PlaceholderScreen.h"

namespace shell {

namespace {

// What each screen does on the back key, until the screen itself is built.
void backToExitPrompt() {
    CommanBridge::getInstance().showExitDialog();
}
void backToMainMenu() {
    engine::director().replaceScene(mainMenuScene());
}
void backThroughLoading(int destination) {
    engine::director().replaceScene(LoadingScreen::createScene(destination));
}

}  // namespace

std::unique_ptr<engine::Scene> mainMenuScene() {
    return PlaceholderScreen::createScene("MainScreen", backToExitPrompt);
}

// One line per screen: a screen that lands replaces its placeholder here.
std::unique_ptr<engine::Scene> sceneForDestination(int sceneName) {
    switch (sceneName) {
        case kMainMenu:
            return mainMenuScene();
        case kGameSelection:
            return PlaceholderScreen::createScene("GameSelection", backToMainMenu);
        case kComputerSetup:
            return PlaceholderScreen::createScene("LevelScreen_computer",
                                                  [] { backThroughLoading(kModeScreen); });
        case kMultiplayerSetup:
            return PlaceholderScreen::createScene("LevelScreen_multiplayer",
                                                  [] { backThroughLoading(kModeScreen); });
        case kFourPlayerBoard:
            return PlayArea::createScene();
        default:
            return PlaceholderScreen::createScene("LevelScreen",
                                                  [] { backThroughLoading(kGameSelection); });
    }
}

}  // namespace shell
