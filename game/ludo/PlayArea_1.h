#pragma once
// Ludo against the computer on the four-player board: the human's colour always sits in the
// bottom-left corner and the computer's, the opposite colour, in the top-right one. The board
// core runs the match; this scene seats the two roles, shows their names and plays the
// computer's turns through the one-shot timers "clickOnDice" and "moveCookery". Nothing of it
// is ever saved.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/board_core.h"
#include "ludo/board_table.h"
#include "ludo/match_state.h"
#include "ludo/popup_motion.h"
#include "ludo/result_popup.h"
#include "shell/match_inspector.h"

class SettingPanel;

class PlayArea_1 final : public engine::LayerColor,
                         public shell::MatchInspector,
                         public ludo::BoardScene {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    PlayArea_1();
    PlayArea_1(const PlayArea_1&) = delete;
    PlayArea_1& operator=(const PlayArea_1&) = delete;

    // --- building and dealing
    void Create_PlayArea_1();
    void startPlayArea_1() { core_.startPlayArea(); }
    void CreatePopup() { core_.CreatePopup(); }

    // --- a turn, the computer's too
    void clickOnDice() { core_.clickOnDice(); }
    void checkCookeryIsReadyForRun() { core_.checkCookeryIsReadyForRun(); }
    void moveCookery(int token) { core_.moveCookery(token); }
    void checkCookeryEffect(int token, int type) { core_.checkCookeryEffect(token, type); }
    // Token t of `colour`, caught on `cell`, walks back to its yard.
    void moveBackCookery(int token, int colour, int cell) {
        core_.moveBackCookery(token, colour, cell);
    }
    void checkCookeryPosition(int cell) { core_.checkCookeryPosition(cell); }
    void goNextPlayer() { core_.goNextPlayer(); }
    void setToucheOn(float delay) { core_.setToucheOn(delay); }
    void setToucheOff(float delay) { core_.setToucheOff(delay); }

    // --- small helpers the operations are written with
    static void changeImage(engine::Sprite* node, const std::string& picture) {
        node->setPicture(picture);
    }
    static void changeZOrder(engine::Node* node, int z) { node->setLocalZOrder(z); }
    static void changeTag(engine::Node* node, int tag) { node->setTag(tag); }
    static void playSound(const char* file) { ludo::playSound(file); }

    // --- the result and leaving
    void DisplayPopup() { core_.DisplayPopup(); }
    void goToLevel(float delay) { core_.goToLevel(delay); }
    void showAd() { core_.showAd(); }
    void share() { core_.share(); }
    void buttonClickAction(engine::Node* button) { core_.buttonClickAction(button); }
    void afterCaptured(bool succeeded, const std::string& path) {
        core_.afterCaptured(succeeded, path);
    }

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch>& touches) {
        core_.onTouchesBegan(touches);
    }
    void onKeyReleased(int keyCode) { core_.onKeyReleased(keyCode); }

    // --- what tests set up and read
    void setUpPosition(const ludo::MatchState& state) { core_.setUpPosition(state); }
    [[nodiscard]] int humanColour() const { return human_; }
    [[nodiscard]] int computerColour() const { return computer_; }
    [[nodiscard]] const ludo::BoardTable& table() const { return table_; }
    [[nodiscard]] const ludo::MatchState& matchState() const { return core_.matchState(); }
    [[nodiscard]] engine::Sprite* token(int colour, int k) const { return core_.token(colour, k); }
    [[nodiscard]] engine::Sprite* dieSprite() const { return core_.dieSprite(); }
    [[nodiscard]] engine::Sprite* boardPicture() const { return boardPicture_; }
    [[nodiscard]] engine::Sprite* panel(int colour) const { return panels_[colour]; }
    [[nodiscard]] engine::Label* nameLabel(int colour) const { return names_[colour]; }
    [[nodiscard]] engine::Sprite* crown(int colour) const { return core_.crown(colour); }
    [[nodiscard]] SettingPanel* settingPanel() const { return core_.settingPanel(); }
    [[nodiscard]] const ludo::ResultPopup& resultPopup() const { return core_.resultPopup(); }
    [[nodiscard]] bool isHighlighted(int colour, int k) const {
        return core_.isHighlighted(colour, k);
    }

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Computer; }
    void writeMatchFields(shell::MatchFields& out) const override { core_.writeMatchFields(out); }
    [[nodiscard]] const engine::Sprite* die() const override { return core_.dieSprite(); }
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override { return core_.tokens(); }
    [[nodiscard]] std::string openPopup() const override { return core_.openPopup(); }
    [[nodiscard]] bool personOnTurn() const override;
    [[nodiscard]] const engine::Node* rollableDie() const override { return core_.rollableDie(); }
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override {
        return core_.tappableTokens();
    }
    [[nodiscard]] int tokenAdvance(const engine::Node* token) const override {
        return core_.tokenAdvance(token);
    }

    // --- ludo::BoardScene
    void createBoard() override { Create_PlayArea_1(); }
    void showOnTurn(int colour, bool onTurn) override;
    [[nodiscard]] std::unique_ptr<engine::Scene> againScene() override { return createScene(); }
    [[nodiscard]] int notFirstSeat() const override { return computer_; }
    bool playsTurn(int colour) override;
    bool choosesToken(const ludo::MovableTokens& movable) override;
    bool rollsAgain(ludo::Reroll why) override;
    [[nodiscard]] std::string seatName(int colour) const override;
    [[nodiscard]] ludo::Roles roles() const override { return {human_, computer_}; }

  private:
    [[nodiscard]] bool computersTurn() const {
        return core_.matchState().currentPlayer == computer_;
    }

    // Read from UserPlayerNo and ComputerPlayer once, checked; the table seats them.
    const int human_;
    const int computer_;
    const ludo::BoardTable table_;
    const ludo::BoardConfig config_;
    ludo::BoardCore core_;

    engine::Sprite* boardPicture_ = nullptr;
    std::array<engine::Sprite*, ludo::kSlots> panels_{};
    std::array<engine::Label*, ludo::kSlots> names_{};
};
