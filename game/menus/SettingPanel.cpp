/*
 * Runs a small bar of four menu items: a gear, and three more that lie hidden beneath it until it
 * unfolds them to the right. All presses arrive in settingAction, which picks the action by tag.
 * Most actions disable the three outer items and start one shared timer that enables them again,
 * while the gear stays usable. Sharing also hides the whole bar during the screen capture, and
 * afterCaptured brings it back.
 */
#include "menus/SettingPanel.h"

#include <cstdio>
#include <utility>

#include "bridge/CommanBridge.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ludo/share_capture.h"
#include "shell/AppDelegate.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

constexpr float kItemScale = 0.85f;
constexpr float kJellySquash = 0.75f;
constexpr float kJellyStep = 0.1f;
constexpr float kUnfoldStep = 0.1f;
constexpr float kUnfoldReEnable = 0.5f;
constexpr float kPressReEnable = 0.3f;
constexpr float kNavigationDelay = 0.5f;
const char* const kReEnableKey = "enablePanel";

void tap() {
    engine::director().audio().playEffect("tap button.mp3", false, 1, 0, 1);
}

// The format must take exactly one int. A result longer than 63 characters is cut off.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

const char* soundIconPicture() {
    return isMusicOn ? "setting_3.png" : "Setting_3_off.png";
}

}  // namespace

SettingPanel::SettingPanel() {
    // The layout factors of the design size; before launch has measured the screen they are 1.
    const bool portrait = screenSize.width < screenSize.height;
    // The design size is 768 by 1024 in portrait and the reverse in landscape. A 1536 by 2048
    // screen therefore gives 2 for both factors.
    if (screenSize.width > 0 && screenSize.height > 0) {
        rx_ = screenSize.width / (portrait ? 768.0f : 1024.0f);
        ry_ = screenSize.height / (portrait ? 1024.0f : 768.0f);
    }

    // Holds ownership until the menu takes the items over, while items_ keeps plain pointers for
    // later use. Slot 0 stays empty so that the index matches the picture number.
    std::array<std::unique_ptr<engine::MenuItemImage>, 5> made;
    for (int i = 1; i <= 4; ++i) {
        const std::string picture = numbered("MN_Button_%d.png", i);
        auto item = engine::MenuItemImage::create(
            picture, picture, [this](engine::MenuItemImage* sender) { settingAction(sender); });
        item->setTag(100 + i);
        item->setScale(kItemScale * rx_, itemScaleY());
        item->setPosition({384 * rx_, 512 * ry_});
        auto icon =
            engine::Sprite::create(i == 3 ? soundIconPicture() : numbered("setting_%d.png", i));
        icon->setPosition({61, 60});
        engine::Sprite* placed = item->addChild(std::move(icon), 0, 1);
        if (i == 3) soundIcon_ = placed;
        // The outer items start at the gear's position, hidden and disabled, so they can neither
        // be seen nor pressed before the first unfolding.
        if (i > 1) {
            item->setVisible(false);
            item->setEnabled(false);
        }
        items_[i] = item.get();
        made[i] = std::move(item);
    }
    auto menu = engine::Menu::create();
    menu->setPosition({0, 0});
    // Added in reverse so that the gear comes last and lies over the items folded beneath it.
    for (const int i : {4, 3, 2, 1}) menu->addChild(std::move(made[i]));
    addChild(std::move(menu));
}

SettingPanel::~SettingPanel() {
    *alive_ = false;
}

float SettingPanel::itemScaleX() const {
    return kItemScale * rx_;
}

// The vertical scale carries the extra device factor scale_y_dev, which the horizontal one lacks.
// jellyEffect must end on this same pair.
float SettingPanel::itemScaleY() const {
    return kItemScale * ry_ * scale_y_dev;
}

// Tag 102 gives items_[2]. Tags outside 101 to 104 give null, so callers must check the result.
engine::MenuItemImage* SettingPanel::item(int tag) const {
    return tag >= 101 && tag <= 104 ? items_[tag - 100] : nullptr;
}

void SettingPanel::settingAction(engine::MenuItemImage* sender) {
    if (sender == nullptr) return;
    switch (sender->tag()) {
        case kGearTag:
            gear();
            break;
        case kSetupTag:
            tap();
            disablePanel();
            restartReEnable(kPressReEnable);
            jellyEffect(sender);
            scheduleOnce([this] { navigationLevel(); }, kNavigationDelay, "navigationLevel");
            break;
        case kSoundTag:
            jellyEffect(sender);
            if (isMusicOn) {
                // The tap is started before the sound status goes to 0. Switching on plays no tap.
                tap();
                soundIcon_->setPicture("Setting_3_off.png");
                AppDelegate::setMusicStatus(0);
                AppDelegate::setSoundStatus(0);
            } else {
                soundIcon_->setPicture("setting_3.png");
                AppDelegate::setMusicStatus(1);
                AppDelegate::setSoundStatus(1);
            }
            disablePanel();
            restartReEnable(kPressReEnable);
            break;
        case kShareTag: {
            // Leaves before any sound, lock or hiding, so a second press during a share changes
            // nothing.
            if (isShareRunning) return;
            tap();
            jellyEffect(sender);
            disablePanel();
            restartReEnable(kPressReEnable);
            // The bar is hidden before the capture is requested, to keep it out of the picture.
            setVisible(false);
            // The callback holds a bare this. The alive_ flag, which the destructor sets to false,
            // goes along to tell whether the panel still exists.
            ludo::captureForSharing(
                alive_, [this](bool ok, const std::string& path) { afterCaptured(ok, path); });
            isShareRunning = true;
            break;
        }
        default:
            break;
    }
}

void SettingPanel::gear() {
    using namespace engine::act;
    engine::MenuItemImage* gearItem = items_[1];
    tap();
    jellyEffect(gearItem);
    if (isExpanded_ == 1) {
        isExpanded_ = 0;
        disablePanel();
        // Each item returns to the gear and hides only on arrival. Stopping its earlier actions
        // first keeps an unfinished unfolding from pulling against the return.
        for (int k = 1; k <= 3; ++k) {
            engine::MenuItemImage* it = items_[k + 1];
            it->stopAllActions();
            it->runAction(
                seq(moveTo(static_cast<float>(k) * kUnfoldStep, gearItem->position()), hide()));
        }
        return;
    }
    tap();
    isExpanded_ = 1;
    disablePanel();
    // The farthest item travels for 3 * 0.1 = 0.3 s, so the 0.5 s delay enables the items after
    // they have landed.
    restartReEnable(kUnfoldReEnable);
    for (int k = 1; k <= 3; ++k) {
        engine::MenuItemImage* it = items_[k + 1];
        // Without this, a fold still under way would reach its final hide and make the item vanish
        // after unfolding.
        it->stopAllActions();
        const engine::Vec2 at = it->position();
        // Item k moves k scaled widths to the right: a picture 100 wide with rx_ at 1 gives 85,
        // 170 and 255. Time grows with k as well, so the three travel at equal speed.
        const float step = static_cast<float>(k) * kItemScale * it->contentSize().width * rx_;
        it->runAction(
            seq(show(), moveTo(static_cast<float>(k) * kUnfoldStep, {at.x + step, at.y})));
    }
}

// Squashes the width, then the height, then returns to the resting scale, in 0.3 s. The targets
// are absolute, so repeated presses do not build up. It suits only nodes that rest at the item
// scale.
void SettingPanel::jellyEffect(engine::Node* node) {
    using namespace engine::act;
    if (node == nullptr) return;
    const float sx = itemScaleX(), sy = itemScaleY();
    node->runAction(seq(scaleTo(kJellyStep, kJellySquash * rx_, sy),
                        scaleTo(kJellyStep, sx, kJellySquash * ry_ * scale_y_dev),
                        scaleTo(kJellyStep, sx, sy)));
}

void SettingPanel::restartReEnable(float seconds) {
    unschedule(kReEnableKey);
    scheduleOnce([this] { enablePanel(); }, seconds, kReEnableKey);
}

void SettingPanel::enablePanel() {
    for (int i = 2; i <= 4; ++i) items_[i]->setEnabled(true);
}

// Starts at 2 to leave the gear out, so the bar can still be folded while the others are locked.
void SettingPanel::disablePanel() {
    for (int i = 2; i <= 4; ++i) items_[i]->setEnabled(false);
}

void SettingPanel::enableAll() {
    for (int i = 1; i <= 4; ++i) items_[i]->setEnabled(true);
}

void SettingPanel::disableAll() {
    for (int i = 1; i <= 4; ++i) items_[i]->setEnabled(false);
}

// The setup screen follows the current game type; a value other than 1 or 2 leaves the scene as it
// is.
void SettingPanel::navigationLevel() {
    if (GameType == 1) {
        engine::director().replaceScene(LoadingScreen::createScene(shell::kComputerSetup));
    } else if (GameType == 2) {
        engine::director().replaceScene(LoadingScreen::createScene(shell::kMultiplayerSetup));
    }
}

void SettingPanel::afterCaptured(bool succeeded, const std::string& path) {
    if (!succeeded) {
        // No share sheet opens, so the host will not report one closing: give the bar back.
        engine::log("Share: the screen could not be captured into %s", path.c_str());
        isShareRunning = false;
        setVisible(true);
        return;
    }
    engine::log(" screen shot%s", path.c_str());
    // On success isShareRunning stays true here, so further share presses are ignored until it is
    // cleared elsewhere.
    ludo::openShareSheet(path);
    setVisible(true);
}
