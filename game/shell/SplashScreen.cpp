/*
 * Shows the loading layout for three seconds while start-up work runs on two timers. One second
 * in, setPackageName sets up the bridge's package name, requests the saved matches and fills the
 * advertised links; at three seconds gotoHome starts the ads and opens the main menu. The links
 * are therefore in place before the menu is built.
 */
#include "shell/SplashScreen.h"

#include <string>
#include <string_view>

#include "bridge/CommanBridge.h"
#include "engine/director.h"
#include "shell/advertised_apps.h"
#include "shell/destinations.h"
#include "shell/globals.h"
#include "shell/loading_layout.h"

std::unique_ptr<engine::Scene> SplashScreen::createScene() {
    auto scene = engine::Scene::create();
    scene->setMainLayer(scene->addChild(std::make_unique<SplashScreen>()));
    return scene;
}

SplashScreen::SplashScreen() {
    setClassName("SplashScreen");
    bar_ = shell::addLoadingLayout(*this, kFillSeconds).bar;
    scheduleOnce([this] { setPackageName(); }, kPackageNameDelay, "setPackageName");
    scheduleOnce([this] { gotoHome(); }, kGotoHomeDelay, "gotoHome");
}

void SplashScreen::setPackageName() {
    CommanBridge& bridge = CommanBridge::getInstance();
    bridge.setPackageName();
    bridge.getSavedGameData();
    // This appends to the global list, so it relies on the list being empty when the launch
    // begins.
    for (const std::string_view link : shell::kAdvertisedAppLinks) More_App_Link.emplace_back(link);
}

void SplashScreen::gotoHome() {
    CommanBridge& bridge = CommanBridge::getInstance();
    bridge.initAdPlugin();
    bridge.loadAdPlugin();
    engine::director().replaceScene(shell::mainMenuScene());
}
