#pragma once
// The setup of a match of one person against the computer, for Ludo or Snakes and Ladders: the
// person's name and colour (the computer takes the opposite one), and Play, which opens the
// match. The back button and the back key return to the mode screen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/widgets.h"
#include "menus/name_edit_box.h"

class LevelScreen_computer final : public engine::Layer, public engine::EditBoxDelegate {
  public:
    static constexpr int kNameLength = 9;
    static constexpr int kColours = 4;

    static std::unique_ptr<engine::Scene> createScene();
    LevelScreen_computer();

    void goToLevel(float delay);
    void StartEditBox();
    void EndEditBox();
    void buttonClickAction(engine::Node* sprite);
    void setToucheOff(float delay);
    void setToucheOn(float delay);

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);
    void onKeyReleased(int keyCode);

    // --- engine::EditBoxDelegate
    void textChanged(engine::EditBox* box, const std::string& text) override;
    void editingDidEnd(engine::EditBox* box) override;

    // --- what tests read
    [[nodiscard]] int selected() const { return selectedColour; }
    [[nodiscard]] bool isEditing() const { return editingLabel != nullptr; }
    [[nodiscard]] engine::Sprite* backButton() const { return back_; }
    [[nodiscard]] engine::Sprite* playButton() const { return play_; }
    [[nodiscard]] engine::Sprite* namePlate() const { return plate_; }
    [[nodiscard]] engine::Label* nameLabel() const { return name_; }
    [[nodiscard]] engine::Sprite* colourButton(int c) const { return colourButtons_[c]; }
    [[nodiscard]] engine::Sprite* colourToken(int c) const { return tokens_[c]; }
    [[nodiscard]] engine::Sprite* marker() const { return marker_; }
    [[nodiscard]] engine::EditBox* editBox() const { return nameEditor_.box(); }
    [[nodiscard]] engine::Label* okLabel() const { return nameEditor_.okLabel(); }

  private:
    void createLayout();
    void chooseColour(int colour);
    void pressPlay();

    int selectedColour = 1;
    int nextAction = 0;
    engine::Label* editingLabel = nullptr;

    engine::Node* content_ = nullptr;
    engine::Sprite* back_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Label* name_ = nullptr;
    std::array<engine::Sprite*, kColours + 1> colourButtons_{};
    std::array<engine::Sprite*, kColours + 1> tokens_{};
    engine::Sprite* marker_ = nullptr;
    menus::NameEditBox nameEditor_;
};
