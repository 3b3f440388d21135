#pragma once
// The fold-out button bar a match scene lays over its board: a gear that unfolds, to its right,
// back to the match setup, the music and sound switch, and sharing a screenshot. A layer; the
// match scene adds it and, on the Ludo boards, keeps it at scale 0.
#include <array>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/widgets.h"

class SettingPanel final : public engine::Layer {
  public:
    static constexpr int kGearTag = 101;
    static constexpr int kSetupTag = 102;
    static constexpr int kSoundTag = 103;
    static constexpr int kShareTag = 104;

    SettingPanel();
    ~SettingPanel() override;
    SettingPanel(const SettingPanel&) = delete;
    SettingPanel& operator=(const SettingPanel&) = delete;

    void settingAction(engine::MenuItemImage* sender);
    void jellyEffect(engine::Node* node);
    void enablePanel();
    void disablePanel();
    void enableAll();
    void disableAll();
    void navigationLevel();
    void afterCaptured(bool succeeded, const std::string& path);

    [[nodiscard]] int isExpanded() const { return isExpanded_; }
    // Items by tag 101..104.
    [[nodiscard]] engine::MenuItemImage* item(int tag) const;

  private:
    void gear();
    void restartReEnable(float seconds);
    [[nodiscard]] float itemScaleX() const;
    [[nodiscard]] float itemScaleY() const;

    std::array<engine::MenuItemImage*, 5> items_{};  // [1..4]: gear, setup, sound, share
    engine::Sprite* soundIcon_ = nullptr;
    int isExpanded_ = 0;
    float rx_ = 1, ry_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
