#pragma once
// The home screen: an animated title, Play (towards the game selection), the music-and-sound
// switch and a button advertising one of the maker's other apps, which rotates through them in a
// shuffled order. The back key asks the host for its exit prompt.
#include <memory>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"

class MainScreen final : public engine::Layer {
  public:
    static constexpr float kEntryEffectDelay = 1.0f;
    static constexpr float kIconFirstChange = 5.0f;
    static constexpr float kIconInterval = 6.0f;
    static constexpr unsigned kIconChanges = 10000;
    static constexpr float kOpenLinkDelay = 0.4f;
    static constexpr float kTitleLock = 1.5f;

    static std::unique_ptr<engine::Scene> createScene();
    MainScreen();

    void Entery_Effect();
    void Rendom_generated();
    void Icon_Change_Method();
    void openLink();
    void goToLevel(float delay);
    void buttonClickAction(engine::Node* sprite);
    void setToucheOff(float delay);
    void setToucheOn(float delay);
    // The next value of the C-style generator, modulo n.
    [[nodiscard]] static int myrandom(int n);

    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onKeyReleased(int keyCode);

    // --- what tests read
    [[nodiscard]] const std::vector<int>& iconOrderList() const { return iconOrder; }
    [[nodiscard]] int currentIconIndex() const { return iconIndex; }
    [[nodiscard]] engine::Sprite* upperTitle() const { return titleUpper_; }
    [[nodiscard]] engine::Sprite* lowerTitle() const { return titleLower_; }
    [[nodiscard]] engine::Sprite* playButton() const { return play_; }
    [[nodiscard]] engine::Sprite* soundSwitch() const { return sound_; }
    [[nodiscard]] engine::Sprite* soundIcon() const { return soundIcon_; }
    [[nodiscard]] engine::Sprite* moreAppsButton() const { return moreApps_; }
    [[nodiscard]] engine::Sprite* moreAppsIcon() const { return moreAppsIcon_; }

  private:
    void createLayout();
    void startEntryMotion();
    void showIcon();
    void switchSound();

    int nextAction = 0;
    std::vector<int> iconOrder;
    int iconIndex = 0;

    engine::Node* content_ = nullptr;
    engine::Sprite* titleUpper_ = nullptr;
    engine::Sprite* titleLower_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* sound_ = nullptr;
    engine::Sprite* soundIcon_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;
    engine::Sprite* moreAppsIcon_ = nullptr;
};
