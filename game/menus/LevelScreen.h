#pragma once
// The mode screen: against the computer or other people on this device (isComputerEnable),
// then on to the matching setup screen through the loading screen. The back button and the
// back key return to the game selection.
#include <memory>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "menus/choice_screen.h"

class LevelScreen final : public engine::Layer {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    LevelScreen();

    void goToLevel(float delay);
    void buttonClickAction(engine::Node* sprite);
    void setToucheOff(float delay);
    void setToucheOn(float delay);

    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onKeyReleased(int keyCode);

    [[nodiscard]] const menus::ChoiceButtons& buttons() const { return buttons_; }
    [[nodiscard]] engine::Sprite* title() const { return title_; }
    [[nodiscard]] int nextActionValue() const { return nextAction; }

  private:
    int nextAction = 0;
    menus::ChoiceButtons buttons_;
    engine::Sprite* title_ = nullptr;
};
