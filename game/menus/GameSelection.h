#pragma once
// Chooses the game: Ludo or Snakes and Ladders (GameMode), then on to the mode screen through
// the loading screen. The home button and the back key go straight back to the main menu.
#include <memory>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "menus/choice_screen.h"

class GameSelection final : public engine::Layer {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    GameSelection();

    void goToLevel(float delay);
    void buttonClickAction(engine::Node* sprite);
    void setToucheOff(float delay);
    void setToucheOn(float delay);

    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onKeyReleased(int keyCode);

    [[nodiscard]] const menus::ChoiceButtons& buttons() const { return buttons_; }
    [[nodiscard]] int nextActionValue() const { return nextAction; }

  private:
    int nextAction = 0;
    menus::ChoiceButtons buttons_;
};
