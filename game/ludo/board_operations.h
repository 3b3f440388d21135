#pragma once
// The operations every Ludo board scene offers under the names the host, the tests and the trace
// speak, each a call into the scene's board core, and what the automation reads of a board. A
// scene derives from BoardOperations<itself>, keeps its core in `core_` and names this a friend;
// it adds its own operations and the inspector's board() and personOnTurn().
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ludo/board_core.h"
#include "ludo/match_state.h"
#include "ludo/popup_motion.h"
#include "ludo/result_popup.h"
#include "shell/match_inspector.h"

class SettingPanel;

namespace ludo {

// A scene with a new `Board` as its main layer, built.
template <class Board>
std::unique_ptr<engine::Scene> makeBoardScene() {
    auto scene = engine::Scene::create();
    Board* layer = scene->addChild(std::make_unique<Board>());
    scene->setMainLayer(layer);
    layer->boardCore().build();
    return scene;
}

template <class Scene>
class BoardOperations : public shell::MatchInspector {
  public:
    static std::unique_ptr<engine::Scene> createScene() { return makeBoardScene<Scene>(); }

    // --- a turn
    void clickOnDice() { core().clickOnDice(); }
    void checkCookeryIsReadyForRun() { core().checkCookeryIsReadyForRun(); }
    void moveCookery(int token) { core().moveCookery(token); }
    void checkCookeryEffect(int token, int type) { core().checkCookeryEffect(token, type); }
    // Token t of `seat`, caught on `cell`, walks back to its yard.
    void moveBackCookery(int token, int seat, int cell) {
        core().moveBackCookery(token, seat, cell);
    }
    void checkCookeryPosition(int cell) { core().checkCookeryPosition(cell); }
    void goNextPlayer() { core().goNextPlayer(); }
    void setToucheOff(float delay) { core().setToucheOff(delay); }
    void setToucheOn(float delay) { core().setToucheOn(delay); }
    // Steps of timed sequences.
    static void changeImage(engine::Sprite* node, const std::string& picture) {
        node->setPicture(picture);
    }
    static void changeZOrder(engine::Node* node, int z) { node->setLocalZOrder(z); }
    static void changeTag(engine::Node* node, int tag) { node->setTag(tag); }
    static void playSound(const char* file) { ludo::playSound(file); }

    // --- the end of a match and leaving
    void CreatePopup() { core().CreatePopup(); }
    void DisplayPopup() { core().DisplayPopup(); }
    void showAd() { core().showAd(); }
    void share() { core().share(); }
    void afterCaptured(bool succeeded, const std::string& path) {
        core().afterCaptured(succeeded, path);
    }
    void goToLevel(float delay) { core().goToLevel(delay); }
    void buttonClickAction(engine::Node* button) { core().buttonClickAction(button); }

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch>& touches) {
        core().onTouchesBegan(touches);
    }
    void onKeyReleased(int keyCode) { core().onKeyReleased(keyCode); }

    // --- what tests set up and read
    // A board that never resumes goes on from any position (BoardCore::setUpPosition).
    void setUpPosition(const MatchState& state) { core().setUpPosition(state); }
    [[nodiscard]] const MatchState& matchState() const { return core().matchState(); }
    [[nodiscard]] engine::Sprite* token(int seat, int k) const { return core().token(seat, k); }
    [[nodiscard]] engine::Sprite* dieSprite() const { return core().dieSprite(); }
    [[nodiscard]] engine::Node* boardLayer() const { return core().boardLayer(); }
    [[nodiscard]] engine::Sprite* crown(int seat) const { return core().crown(seat); }
    [[nodiscard]] SettingPanel* settingPanel() const { return core().settingPanel(); }
    [[nodiscard]] const ResultPopup& resultPopup() const { return core().resultPopup(); }
    [[nodiscard]] bool isHighlighted(int seat, int k) const { return core().isHighlighted(seat, k); }
    [[nodiscard]] int nextActionValue() const { return core().nextActionValue(); }

    // --- shell::MatchInspector, but for board() and personOnTurn()
    void writeMatchFields(shell::MatchFields& out) const override { core().writeMatchFields(out); }
    [[nodiscard]] const engine::Sprite* die() const override { return core().dieSprite(); }
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override { return core().tokens(); }
    [[nodiscard]] std::string openPopup() const override { return core().openPopup(); }
    [[nodiscard]] const engine::Node* rollableDie() const override { return core().rollableDie(); }
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override {
        return core().tappableTokens();
    }
    [[nodiscard]] int tokenAdvance(const engine::Node* token) const override {
        return core().tokenAdvance(token);
    }

    // The board's core, for tests that drive any board alike.
    [[nodiscard]] BoardCore& boardCore() { return core(); }
    [[nodiscard]] const BoardCore& boardCore() const { return core(); }

  private:
    BoardCore& core() { return static_cast<Scene&>(*this).core_; }
    const BoardCore& core() const { return static_cast<const Scene&>(*this).core_; }
};

}  // namespace ludo
