/*
 * Carries the application from launch to shutdown. Launch computes the screen metrics, stores
 * defaults if they were not stored before, loads names and switches from the user defaults into
 * the globals and then runs the splash scene; the metrics must be in the globals by then, because
 * the splash layout reads scale_y_dev while it is built. Pausing stops the animation, updates the
 * saved matches and turns the volumes down; resuming starts the animation again. The two switch
 * setters keep the global, the stored value and the audio volume in step.
 */
#include "shell/AppDelegate.h"

#include <string>

#include "bridge/CommanBridge.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/log.h"
#include "shell/SplashScreen.h"
#include "shell/globals.h"
#include "shell/loading_layout.h"
#include "shell/screen_metrics.h"

namespace {

constexpr int kStoredPlayers = 6;
constexpr float kMusicVolumeOn = 0.1f;
constexpr float kEffectsVolumeOn = 0.5f;
constexpr float kEffectsVolumeForeground = 1.0f;
constexpr float kEffectsVolumeSilent = 0.001f;
constexpr int kReviewReset = 2;

// Writing and reading share this helper, so their keys match: base "Player_Name_" with 3 gives
// "Player_Name_3".
std::string numbered(const char* base, int i) {
    return base + std::to_string(i);
}

// Despite its name, "isGameLaunchFirstTime" set to true means that the defaults have been stored:
// the launch calls this while the flag reads false, so later launches keep what the player
// changed.
void writeFirstLaunchDefaults() {
    CommanBridge::SetBoolUserDefault("isGameLaunchFirstTime", true);
    CommanBridge::SetBoolUserDefault("isMusicOn", true);
    CommanBridge::SetBoolUserDefault("isSoundOn", true);
    CommanBridge::SetIntUserDefault("isReviewCancle", 0);
    CommanBridge::SetStringUserDefault("Computer_Player_name", "You");
    // Player i gets the name "Player i" and colour i, so the six colours start out distinct.
    for (int i = 1; i <= kStoredPlayers; ++i) {
        CommanBridge::SetStringUserDefault(numbered("Player_Name_", i), numbered("Player ", i));
        CommanBridge::SetIntUserDefault(numbered("Player_Selected_Color_", i), i);
    }
}

// Must run after the defaults are stored, or a first launch would load values nobody has written.
// The index is the player number from 1; slot 0 of the arrays stays as it was.
void loadPlayers() {
    for (int i = 1; i <= kStoredPlayers; ++i) {
        Player_name[i] = CommanBridge::GetStringUserDefault(numbered("Player_Name_", i));
        _3_PlayerSelectedColor[i] =
            CommanBridge::GetIntUserDefault(numbered("Player_Selected_Color_", i));
    }
    Computer_Player_name = CommanBridge::GetStringUserDefault("Computer_Player_name");
}

}  // namespace

AppDelegate::~AppDelegate() {
    engine::Audio& audio = engine::director().audio();
    audio.stopMusic();
    audio.stopAllEffects();
}

std::vector<std::string> AppDelegate::firstPictures() const {
    return shell::loadingPictures();  // the splash's
}

void AppDelegate::initSurfaceAttributes(engine::SurfaceAttributes& attrs) {
    attrs = engine::SurfaceAttributes{8, 8, 8, 8, 24, 8, 0};
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::director();
    int width = director.backend().pixelWidth();
    int height = director.backend().pixelHeight();
    // computeScreenMetrics divides by both sides and requires them to be positive, so a window
    // without a size is laid out as 1080 x 1920 instead.
    if (width <= 0 || height <= 0) {
        engine::log("Launch: no window size (%dx%d); laying out for 1080x1920", width, height);
        width = 1080;
        height = 1920;
    }
    shell::applyScreenMetrics(shell::computeScreenMetrics(width, height));
    director.setFrameInterval(1.0f / 60);
    // The design resolution is the engine's own: 768 x 1024, stretched to the window.

    CommanBridge::SetFloatUserDefault("AdScaleRatio", 1.0f);
    if (!CommanBridge::GetBoolUserDefault("isGameLaunchFirstTime")) writeFirstLaunchDefaults();
    loadPlayers();
    // A stored 2 lasts until the next launch, which turns it back into 0; other values are left
    // alone.
    if (CommanBridge::GetIntUserDefault("isReviewCancle") == kReviewReset) {
        CommanBridge::SetIntUserDefault("isReviewCancle", 0);
    }

    isMusicOn = CommanBridge::GetBoolUserDefault("isMusicOn");
    // Going through the setter applies the volume to the audio engine as well; it also writes back
    // the value just read, which changes nothing in the store.
    setMusicStatus(isMusicOn ? 1.0f : 0.0f);
    isSoundOn = CommanBridge::GetBoolUserDefault("isSoundOn");
    setSoundStatus(isSoundOn ? 1.0f : 0.0f);

    // Has to come before the splash scene, whose setPackageName asks the bridge for the saved
    // matches one second in.
    CommanBridge::getInstance().forgetLoadedSavedGames();
    director.runWithScene(SplashScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::director().stopAnimation();
    // A paused app can be ended by the system without another callback, so the saved matches are
    // updated here rather than at shutdown.
    CommanBridge::getInstance().updateSavedGameData();
    engine::Audio& audio = engine::director().audio();
    audio.setMusicVolume(0.0f);
    audio.setEffectsVolume(kEffectsVolumeSilent);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::director().startAnimation();
    if (!isMusicOn) return;
    engine::Audio& audio = engine::director().audio();
    audio.setMusicVolume(kMusicVolumeOn);
    audio.setEffectsVolume(kEffectsVolumeForeground);
}

// Anything other than 0 counts as on. The global, the stored switch and the volume change
// together, so a caller need not touch isMusicOn itself.
void AppDelegate::setMusicStatus(float on) {
    isMusicOn = on != 0.0f;
    CommanBridge::SetBoolUserDefault("isMusicOn", isMusicOn);
    engine::director().audio().setMusicVolume(isMusicOn ? kMusicVolumeOn : 0.0f);
}

// Works as setMusicStatus does, except that switching off leaves a volume of 0.001 rather than 0.
void AppDelegate::setSoundStatus(float on) {
    isSoundOn = on != 0.0f;
    CommanBridge::SetBoolUserDefault("isSoundOn", isSoundOn);
    engine::director().audio().setEffectsVolume(isSoundOn ? kEffectsVolumeOn
                                                          : kEffectsVolumeSilent);
}

namespace shell {

std::unique_ptr<engine::Application> createApplication() {
    engine::log("main: creating the application");
    return std::make_unique<AppDelegate>();
}

}  // namespace shell
