#pragma once
// What every Ludo board scene is besides its own layout: the holder of its BoardCore, with the
// match's operations under their public names as one-line calls into the core, and the
// automation's MatchInspector answered by the core. A scene derives from engine::LayerColor and
// this, builds its layout in createBoard and names its board (scenes never derive from scenes).
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/board_core.h"
#include "shell/match_inspector.h"

class SettingPanel;

namespace ludo {

class BoardHost : public shell::MatchInspector, public BoardScene {
  public:
    // `owner` is the scene's main layer (the object deriving from this).
    BoardHost(const BoardConfig& config, engine::LayerColor& owner) : core_(config, *this, owner) {}
    BoardHost(const BoardHost&) = delete;
    BoardHost& operator=(const BoardHost&) = delete;

    // The whole scene (createBoardScene calls it once the layer is on its scene).
    void buildBoard() { core_.build(); }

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
    [[nodiscard]] const BoardCore& core() const { return core_; }
    [[nodiscard]] const MatchState& matchState() const { return core_.matchState(); }
    [[nodiscard]] engine::Sprite* token(int seat, int k) const { return core_.token(seat, k); }
    [[nodiscard]] engine::Sprite* dieSprite() const { return core_.dieSprite(); }
    [[nodiscard]] engine::Node* boardLayer() const { return core_.boardLayer(); }
    [[nodiscard]] engine::Node* backButton() const { return core_.backButton(); }
    [[nodiscard]] engine::Node* removeButton() const { return core_.removeButton(); }
    [[nodiscard]] engine::Sprite* crown(int seat) const { return core_.crown(seat); }
    [[nodiscard]] SettingPanel* settingPanel() const { return core_.settingPanel(); }
    [[nodiscard]] const ResultPopup& resultPopup() const { return core_.resultPopup(); }
    [[nodiscard]] const RemovePlayerPopup& removePlayerPopup() const {
        return core_.removePlayerPopup();
    }
    [[nodiscard]] const QuitPopup& quitPopup() const { return core_.quitPopup(); }
    [[nodiscard]] const SavePopup& savePopup() const { return core_.savePopup(); }
    [[nodiscard]] bool isHighlighted(int seat, int k) const { return core_.isHighlighted(seat, k); }
    [[nodiscard]] int nextActionValue() const { return core_.nextActionValue(); }

    // --- shell::MatchInspector (the scene names its board())
    void writeMatchFields(shell::MatchFields& out) const override { core_.writeMatchFields(out); }
    [[nodiscard]] const engine::Sprite* die() const override { return core_.dieSprite(); }
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override { return core_.tokens(); }
    [[nodiscard]] std::string openPopup() const override { return core_.openPopup(); }
    // Every seat of a board of people is played by a person (MatchInspector and BoardScene).
    [[nodiscard]] bool personOnTurn() const override { return !core_.isMatchOver(); }
    [[nodiscard]] const engine::Node* rollableDie() const override { return core_.rollableDie(); }
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override {
        return core_.tappableTokens();
    }

  protected:
    BoardCore core_;
};

// The scene of a board: `Board` as its main layer, built.
template <class Board>
std::unique_ptr<engine::Scene> createBoardScene() {
    auto scene = engine::Scene::create();
    Board* layer = scene->addChild(std::make_unique<Board>());
    scene->setMainLayer(layer);
    layer->buildBoard();
    return scene;
}

}  // namespace ludo
