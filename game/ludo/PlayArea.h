#pragma once
// The four-player Ludo board: two to four people on one device, from a fresh deal or a saved
// match to the result popup. The board core runs the match; this scene states the board's
// knobs (kPlayAreaConfig), builds its layout (panels, pictures, names) and shows the seat on turn.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/board_core.h"
#include "ludo/board_table.h"
#include "ludo/match_snapshot.h"
#include "ludo/match_state.h"
#include "ludo/quit_save_popups.h"
#include "ludo/remove_player_popup.h"
#include "ludo/result_popup.h"
#include "ludo/token_animator.h"
#include "shell/match_inspector.h"

class SettingPanel;

class PlayArea final : public engine::LayerColor,
                       public shell::MatchInspector,
                       public ludo::BoardScene {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    PlayArea();
    PlayArea(const PlayArea&) = delete;
    PlayArea& operator=(const PlayArea&) = delete;

    // --- building and dealing
    void Create_PlayArea();
    void startPlayArea() { core_.startPlayArea(); }

    // --- a turn
    void clickOnDice() { core_.clickOnDice(); }
    void checkCookeryIsReadyForRun() { core_.checkCookeryIsReadyForRun(); }
    void moveCookery(int token) { core_.moveCookery(token); }
    void checkCookeryEffect(int token, int type) { core_.checkCookeryEffect(token, type); }
    // Token t of `seat`, caught on `cell`, walks back to its yard.
    void moveBackCookery(int token, int seat, int cell) {
        core_.moveBackCookery(token, seat, cell);
    }
    void checkCookeryPosition(int cell) { core_.checkCookeryPosition(cell); }
    void goNextPlayer() { core_.goNextPlayer(); }
    void setToucheOff(float delay) { core_.setToucheOff(delay); }
    void setToucheOn(float delay) { core_.setToucheOn(delay); }

    // --- the end of a match and leaving
    void CreatePopup() { core_.CreatePopup(); }
    void DisplayPopup() { core_.DisplayPopup(); }
    void showAd() { core_.showAd(); }
    void share() { core_.share(); }
    void afterCaptured(bool succeeded, const std::string& path) {
        core_.afterCaptured(succeeded, path);
    }
    void goToLevel(float delay) { core_.goToLevel(delay); }

    // --- remove-player, quit and save popups
    void CreateRemovePlayerPopup() { core_.CreateRemovePlayerPopup(); }
    void DisplayRemovePlayerPopup(int type, int seat) {
        core_.DisplayRemovePlayerPopup(type, seat);
    }
    void CloseRemovePlayerPopup(int type) { core_.CloseRemovePlayerPopup(type); }
    void RemovePlayer(int seat) { core_.RemovePlayer(seat); }
    void CreateQuitGamePopup() { core_.CreateQuitGamePopup(); }
    void DisplayQuitGamePopup() { core_.DisplayQuitGamePopup(); }
    void CloseQuitGamePopup() { core_.CloseQuitGamePopup(); }
    void CreateSaveGamePopup() { core_.CreateSaveGamePopup(); }
    void DisplaySaveGamePopup() { core_.DisplaySaveGamePopup(); }
    void buttonClickAction(engine::Node* button) { core_.buttonClickAction(button); }

    // --- snapshot and resume
    void saveGameData() { core_.saveGameData(); }
    void loadSaveGameData() { core_.loadSaveGameData(); }
    void updatePlayAreaInformation() { core_.updatePlayAreaInformation(); }

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch>& touches) {
        core_.onTouchesBegan(touches);
    }
    void onKeyReleased(int keyCode) { core_.onKeyReleased(keyCode); }

    // --- what tests and the automation read
    [[nodiscard]] const ludo::MatchState& matchState() const { return core_.matchState(); }
    [[nodiscard]] engine::Sprite* token(int seat, int k) const { return core_.token(seat, k); }
    [[nodiscard]] engine::Sprite* dieSprite() const { return core_.dieSprite(); }
    [[nodiscard]] engine::Node* boardLayer() const { return core_.boardLayer(); }
    [[nodiscard]] engine::Node* backButton() const { return core_.backButton(); }
    [[nodiscard]] engine::Node* removeButton() const { return core_.removeButton(); }
    [[nodiscard]] engine::Sprite* panel(int seat) const { return panels_[seat]; }
    [[nodiscard]] engine::Label* nameLabel(int seat) const { return names_[seat]; }
    [[nodiscard]] engine::Sprite* character(int seat) const { return characters_[seat]; }
    [[nodiscard]] engine::Sprite* crown(int seat) const { return core_.crown(seat); }
    [[nodiscard]] SettingPanel* settingPanel() const { return core_.settingPanel(); }
    [[nodiscard]] const ludo::ResultPopup& resultPopup() const { return core_.resultPopup(); }
    [[nodiscard]] const ludo::RemovePlayerPopup& removePlayerPopup() const {
        return core_.removePlayerPopup();
    }
    [[nodiscard]] const ludo::QuitPopup& quitPopup() const { return core_.quitPopup(); }
    [[nodiscard]] const ludo::SavePopup& savePopup() const { return core_.savePopup(); }
    [[nodiscard]] bool isHighlighted(int seat, int k) const { return core_.isHighlighted(seat, k); }
    [[nodiscard]] int nextActionValue() const { return core_.nextActionValue(); }

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Four; }
    void writeMatchFields(shell::MatchFields& out) const override { core_.writeMatchFields(out); }
    [[nodiscard]] const engine::Sprite* die() const override { return core_.dieSprite(); }
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override { return core_.tokens(); }
    [[nodiscard]] std::string openPopup() const override { return core_.openPopup(); }
    [[nodiscard]] bool personOnTurn() const override { return !core_.isMatchOver(); }
    [[nodiscard]] const engine::Node* rollableDie() const override { return core_.rollableDie(); }
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override {
        return core_.tappableTokens();
    }
    [[nodiscard]] int tokenAdvance(const engine::Node* token) const override {
        return core_.tokenAdvance(token);
    }

    // --- ludo::BoardScene
    void createBoard() override { Create_PlayArea(); }
    void showOnTurn(int seat, bool onTurn) override;
    void showSeatLeft(int seat) override { characters_[seat]->setVisible(true); }
    [[nodiscard]] std::unique_ptr<engine::Scene> againScene() override { return createScene(); }

  private:
    ludo::BoardCore core_;

    engine::Sprite* boardPicture_ = nullptr;
    std::array<engine::Sprite*, ludo::kSlots> panels_{};
    std::array<engine::Label*, ludo::kSlots> names_{};
    std::array<engine::Sprite*, ludo::kSlots> characters_{};
};
