/*
 * Builds the home screen, runs its animations and turns touches into actions. The constructor lays
 * out the nodes first, because the icon rotation and the entry motion both work on pointers that
 * createLayout fills. A second later the endless idle motions take over from the entry. The app
 * button walks through a shuffled list of one-based numbers, and the same number selects both the
 * picture shown and the link opened. Presses lock touch input and defer the scene change or the
 * link to a scheduled call.
 */
#include "menus/MainScreen.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "bridge/CommanBridge.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "menus/menu_button.h"
#include "shell/AppDelegate.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

using engine::Vec2;

constexpr Vec2 kCentre{384, 512};
constexpr Vec2 kDecorations[] = {
    {210.284912f, 549.797119f}, {550.526001f, 329.314178f}, {384, 512}};
constexpr Vec2 kUpperTitleStart{208, 1395};
constexpr Vec2 kLowerTitleStart{484, -393};
// Applied downwards to the upper title and upwards to the lower one: 1395 - 500 rests at y 895,
// and -393 + 500 rests at y 107.
constexpr Vec2 kTitleTravel{0, 500};
constexpr Vec2 kPlayAt{385.197662f, 511.100037f};
constexpr Vec2 kSoundStart{488.228394f, 1961.065247f};
constexpr float kSoundEndY = 961.065247f;
constexpr Vec2 kMoreAppsStart{695.5f, 1961.065247f};
constexpr Vec2 kMoreAppsEnd{693.5f, 952};
// Measured in the button's own space, since the icons are children of the buttons and so turn, hop
// and scale with them.
constexpr Vec2 kIconOnButton{61, 60};
constexpr int kSoundIconTag = 1;

constexpr float kEntrySeconds = 1.0f;
constexpr float kSoundEntrySeconds = 1.2f;
constexpr float kMoreAppsEntrySeconds = 1.4f;
constexpr float kPlayTurn = 720;
constexpr float kWobble = 10;
constexpr float kWobbleStep = 0.5f;
// The negative height makes each hop dip 50 below the resting place and come back, instead of
// rising above it.
constexpr float kHopHeight = -50;
constexpr int kHops = 2;

// While it idles or makes its entry, the Play button and the sound switch each run two actions:
// their frame animation and that motion. A third is the click pulse.
constexpr int kMovingButtonActions = 2;

const char* soundPicture(bool on) {
    return on ? "MN_sound_on.png" : "MN_sound_off.png";
}

engine::ActionPtr eased(engine::ActionPtr motion) {
    return engine::act::easeBackInOut(std::move(motion));
}

// Wait, then -10, 0, 10 and 0 degrees in 0.5 s each.
std::vector<engine::ActionPtr> wobble(float wait) {
    using namespace engine::act;
    std::vector<engine::ActionPtr> steps;
    steps.push_back(delay(wait));
    for (const float angle : {-kWobble, 0.0f, kWobble, 0.0f})
        steps.push_back(rotateTo(kWobbleStep, angle));
    return steps;
}

}  // namespace

std::unique_ptr<engine::Scene> MainScreen::createScene() {
    auto scene = engine::Scene::create();
    // The scene takes ownership of the layer; setMainLayer receives only the plain pointer that
    // addChild hands back.
    scene->setMainLayer(scene->addChild(std::make_unique<MainScreen>()));
    return scene;
}

MainScreen::MainScreen() {
    setClassName("MainScreen");
    engine::Audio& audio = engine::director().audio();
    audio.stopAllEffects();

    createLayout();
    menus::listen(
        *this, [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); },
        [this](int keyCode) { onKeyReleased(keyCode); });

    // The order must exist before showIcon reads it, and the index must be back at 0 to fit the
    // new list.
    Rendom_generated();
    iconIndex = 0;
    showIcon();
    schedule([this](float) { Icon_Change_Method(); }, kIconInterval, kIconChanges, kIconFirstChange,
             "Icon_Change_Method");

    startEntryMotion();
    scheduleOnce([this] { Entery_Effect(); }, kEntryEffectDelay, "Entery_Effect");

    audio.preloadEffect(menus::kClickSound);
    audio.playMusic("bg_music.mp3", true);
}

void MainScreen::createLayout() {
    menus::addPicture(*this, "MN_bg.png", kCentre);
    // Everything except the background hangs under this layer, which is added after the background
    // picture.
    content_ = addChild(engine::Layer::create());

    for (int i = 0; i < 3; ++i)
        menus::addPicture(*content_, menus::numbered("MN_Object_%d.png", i), kDecorations[i]);

    titleUpper_ = menus::addIdleButton(*content_, "Title_1_1.png",
                                       menus::framePictures("Title_1_%d.png", {1, 2, 3, 4}),
                                       kUpperTitleStart, 1, 1, 2);
    titleLower_ = menus::addIdleButton(*content_, "Title_2_1.png",
                                       menus::framePictures("Title_2_%d.png", {1, 2, 3, 4}),
                                       kLowerTitleStart, 1, 1, 2);

    play_ = menus::addIdleButton(*content_, "MN_Button_1.png",
                                 menus::framePictures("MN_Button_%d.png", {1, 2, 3, 4}), kPlayAt, 0,
                                 0, 1);
    menus::addPicture(*play_, "MN_play.png", kIconOnButton);

    sound_ = menus::addIdleButton(*content_, "MN_Button_3.png",
                                  menus::framePictures("MN_Button_%d.png", {3, 2, 1, 4}),
                                  kSoundStart, 1, scale_y_dev);
    soundIcon_ =
        menus::addPicture(*sound_, soundPicture(isMusicOn), kIconOnButton, 0, kSoundIconTag);

    moreApps_ = menus::addPicture(*content_, "More_App_Icon_0.png", kMoreAppsStart);
    moreApps_->setScale(1, scale_y_dev);
    const engine::Size base = moreApps_->contentSize();
    // The icon starts with the picture of its base. showIcon then gives it an advertised app's
    // picture, or hides it if there is none. As a child of the base it shares the entry motion and
    // the vertical scale.
    moreAppsIcon_ = menus::addPicture(*moreApps_, "More_App_Icon_0.png",
                                      {0.5f * base.width, 0.57f * base.height}, -1);
}

void MainScreen::startEntryMotion() {
    using namespace engine::act;
    // The pulse and the entry move can run side by side because one changes the scale and the
    // other the position. One round of the pulse lasts 1 + 0.3 + 1 + 5 = 7.3 s.
    titleUpper_->runAction(
        repeatForever(seq(delay(1), eased(scaleTo(0.3f, 0.7f)), eased(scaleTo(1, 1)), delay(5))));
    titleUpper_->runAction(eased(moveBy(kEntrySeconds, kTitleTravel * -1)));
    titleLower_->runAction(eased(moveBy(kEntrySeconds, kTitleTravel)));
    // 720 degrees is two full turns, so the button ends upright, which is the angle the later
    // wobble swings around.
    play_->runAction(
        together(eased(scaleTo(kEntrySeconds, 1)), eased(rotateBy(kEntrySeconds, kPlayTurn))));
    // The end height is lowered by LongdeviceScaleYDiff, as it is for the app button below. With a
    // difference of 0 the switch stops at y 961.07.
    sound_->runAction(
        eased(moveTo(kSoundEntrySeconds, {kSoundStart.x, kSoundEndY - LongdeviceScaleYDiff})));
    moreApps_->runAction(eased(
        moveTo(kMoreAppsEntrySeconds, {kMoreAppsEnd.x, kMoreAppsEnd.y - LongdeviceScaleYDiff})));
}

// Runs kEntryEffectDelay, 1 s, after the constructor schedules it, when the Play button's 1 s
// entry has had its time; starting sooner would set two rotations against each other. A round of
// the Play wobble takes 0.5 + 4 * 0.5 = 2.5 s.
void MainScreen::Entery_Effect() {
    using namespace engine::act;
    menus::playEffect("Title.mp3");
    play_->runAction(repeatForever(sequence(wobble(0.5f))));
    std::vector<engine::ActionPtr> hopThenWobble;
    // The sound switch needs 1.2 s to arrive, but this begins after 1 s. The leading wait puts the
    // first hop at about 2 s, so it does not disturb the entry move.
    hopThenWobble.push_back(delay(1));
    hopThenWobble.push_back(jumpBy(1, {0, 0}, kHopHeight, kHops));
    for (engine::ActionPtr& step : wobble(0)) hopThenWobble.push_back(std::move(step));
    sound_->runAction(repeatForever(sequence(std::move(hopThenWobble))));
}

int MainScreen::myrandom(int n) {
    return engine::crand() % n;
}

// Fills the list with 1 to n in random order. The seed is the calendar time in whole seconds, so
// two calls within one second give the same order for the same n. With no links the list stays
// empty and both loops are skipped.
void MainScreen::Rendom_generated() {
    const auto seconds = static_cast<int64_t>(std::floor(engine::director().calendarTime()));
    engine::crandSeed(static_cast<uint32_t>(seconds));
    const int n = static_cast<int>(More_App_Link.size());
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    // The standard random shuffle on the C-style generator, then a second swap pass.
    for (int i = 1; i < n; ++i) std::swap(order[i], order[engine::crand() % (i + 1)]);
    // Position p swaps only with itself or a later one: for n = 4 and p = 1 the offset is 0 to 2,
    // which reaches index 3 at most.
    for (int p = 0; p + 1 < n; ++p) std::swap(order[p], order[p + myrandom(n - p)]);
    iconOrder = std::move(order);
}

void MainScreen::showIcon() {
    // Without any advertised app the button shows its base alone and opens nothing.
    if (iconOrder.empty()) {
        moreAppsIcon_->setVisible(false);
        return;
    }
    moreAppsIcon_->setPicture(menus::numbered("More_App_Icon_%d.png", iconOrder[iconIndex]));
}

// After the last icon the list is shuffled again and the index set to -1, so that the shared
// increment lands on 0. With three apps the index runs 0, 1, 2, then 0 in a new order. With a
// single app every call reshuffles.
void MainScreen::Icon_Change_Method() {
    const int n = static_cast<int>(iconOrder.size());
    if (n == 0) return;
    if (iconIndex == n - 1) {
        Rendom_generated();
        iconIndex = -1;
    }
    ++iconIndex;
    showIcon();
}

void MainScreen::openLink() {
    if (iconOrder.empty()) return;
    // List entries count from 1 and links from 0: entry 3 shows More_App_Icon_3.png and opens
    // More_App_Link[2]. The bound is checked against the global list as it is now, which need not
    // have the length it had at the shuffle.
    const size_t link = static_cast<size_t>(iconOrder[iconIndex] - 1);
    if (link >= More_App_Link.size()) return;
    CommanBridge::getInstance().openLink(More_App_Link[link]);
}

// Does nothing unless a press has set nextAction to 1, so the Play branch sets it before
// scheduling this call.
void MainScreen::goToLevel(float) {
    if (nextAction == 1)
        engine::director().replaceScene(LoadingScreen::createScene(shell::kGameSelection));
}

void MainScreen::buttonClickAction(engine::Node* sprite) {
    if (sprite) menus::buttonClickAction(*sprite);
}

void MainScreen::setToucheOff(float delay) {
    menus::setToucheOff(*this, delay);
}

void MainScreen::setToucheOn(float) {
    menus::setToucheOn();
}

// The music flag alone decides the direction, and music and sound effects are then set to the same
// state. The icon is chosen by literal true or false, so it does not depend on when isMusicOn
// changes.
void MainScreen::switchSound() {
    if (isMusicOn) {
        soundIcon_->setPicture(soundPicture(false));
        AppDelegate::setMusicStatus(0);
        AppDelegate::setSoundStatus(0);
    } else {
        soundIcon_->setPicture(soundPicture(true));
        AppDelegate::setMusicStatus(1);
        AppDelegate::setSoundStatus(1);
    }
}

// Only the last touch of the batch counts, and the else-if chain lets it trigger one control at
// most. The titles are tested first, so they win where areas overlap.
void MainScreen::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    using namespace engine::act;
    if (touches.empty()) return;
    const engine::Vec2 at = touches.back().location;
    if (menus::isTouched(*titleUpper_, at) || menus::isTouched(*titleLower_, at)) {
        // Tested again because the condition above accepts either title; where both are hit, the
        // upper one responds.
        const bool upper = menus::isTouched(*titleUpper_, at);
        engine::Sprite* title = upper ? titleUpper_ : titleLower_;
        setToucheOff(kTitleLock);
        menus::playEffect(upper ? "Title.mp3" : "Title1.mp3");
        title->runAction(seq(scaleTo(0.2f, 0.9f), scaleTo(0.2f, 1)));
    } else if (menus::isPressed(*play_, at, kMovingButtonActions)) {
        nextAction = 1;
        setToucheOff(0);
        buttonClickAction(play_);
        scheduleOnce([this] { goToLevel(0); }, menus::kGoToLevelDelay, menus::kGoToLevelKey);
    } else if (menus::isPressed(*sound_, at, kMovingButtonActions)) {
        setToucheOff(menus::kPressLock);
        switchSound();
        buttonClickAction(sound_);
    } else if (menus::isPressed(*moreApps_, at, 0)) {
        buttonClickAction(moreApps_);
        setToucheOff(menus::kPressLock);
        scheduleOnce([this] { openLink(); }, kOpenLinkDelay, "openLink");
    }
}

void MainScreen::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    if (keyCode == engine::kKeyBack) CommanBridge::getInstance().showExitDialog();
}
