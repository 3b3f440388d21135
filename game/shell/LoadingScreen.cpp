/*
 * Shows the loading layout for one second and then leaves for the destination held in the global
 * sceneName. createScene stores the number, the constructor starts two timers, and gotoHome reads
 * the global when its timer fires, so a write to sceneName in between changes where the screen
 * leads.
 */
#include "shell/LoadingScreen.h"

#include "bridge/CommanBridge.h"
#include "engine/director.h"
#include "engine/log.h"
#include "shell/destinations.h"
#include "shell/globals.h"
#include "shell/loading_layout.h"

std::unique_ptr<engine::Scene> LoadingScreen::createScene(int destination) {
    sceneName = destination;
    auto scene = engine::Scene::create();
    scene->setMainLayer(scene->addChild(std::make_unique<LoadingScreen>()));
    return scene;
}

LoadingScreen::LoadingScreen() {
    setClassName("LoadingScreen");
    bar_ = shell::addLoadingLayout(*this, kFillSeconds).bar;
    scheduleOnce([this] { showAd(); }, kShowAdDelay, "showAd");
    // The delay equals the bar's fill time, so the screen changes as the bar becomes full.
    scheduleOnce([this] { gotoHome(); }, kGotoHomeDelay, "gotoHome");
}

void LoadingScreen::showAd() {
    CommanBridge::getInstance().showFullAd();
}

void LoadingScreen::gotoHome() {
    engine::Director& director = engine::director();
    if (sceneName == shell::kPopBack) {
        // This screen counts as one entry of the stack, so two are needed for a scene to lie below
        // it.
        if (director.sceneStack().size() >= 2) {
            director.popScene();
            return;
        }
        // Nothing to return to: staying here would leave the player on this screen for good.
        engine::log("LoadingScreen: destination 7 with no scene below; opening the mode screen");
        director.replaceScene(shell::sceneForDestination(0));
        return;
    }
    director.replaceScene(shell::sceneForDestination(sceneName));
}
