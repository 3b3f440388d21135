#pragma once
// The board core: everything every Ludo board scene does, held by the scene as one component.
// It owns the match state, the tokens, the die, the crowns, the popups and the buttons, and runs
// the turn flow, finishing, leaving, snapshot and resume and what the automation reads. The scene
// builds its layout, answers the BoardScene callbacks and delegates its operations here.
// Implemented in board_core.cpp (building, dealing, the inspector), board_turn.cpp (a turn and
// finishing), board_popups.cpp (popups, leaving, touches and keys), board_resume.cpp.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/match_snapshot.h"
#include "ludo/match_state.h"
#include "ludo/quit_save_popups.h"
#include "ludo/remove_player_popup.h"
#include "ludo/result_popup.h"
#include "ludo/token_animator.h"
#include "shell/match_inspector.h"

class SettingPanel;

namespace ludo {

inline constexpr int kDieReady = 1;
inline constexpr int kDieRolling = 2;
inline constexpr float kBaseScale = 1;  // the mean of the layout factors, 1 in the design space

class BoardCore {
  public:
    // `owner` is the scene's main layer: popups, buttons and timers live on it.
    BoardCore(const BoardConfig& config, BoardScene& scene, engine::LayerColor& owner);
    ~BoardCore();
    BoardCore(const BoardCore&) = delete;
    BoardCore& operator=(const BoardCore&) = delete;

    // --- building and dealing
    // The whole scene: listeners, background, the saved match, the scene's board, the popups,
    // the buttons.
    void build();
    // The board layer the scene's Create_PlayArea made: scaled as the board wants, kept here.
    engine::Node* adoptBoardLayer(std::unique_ptr<engine::Node> layer);
    // Every token of seats 1..seats() on the board layer, hidden in its yard.
    void addTokens();
    void startPlayArea();
    // For tests of boards that never resume: the match goes on from `state`, every token where
    // the state puts it (shared cells laid out), the seat on turn to roll.
    void setUpPosition(const MatchState& state);

    // --- a turn
    void clickOnDice();
    void checkCookeryIsReadyForRun();
    void moveCookery(int token);
    void checkCookeryEffect(int token, int type);
    void moveBackCookery(int token, int seat, int cell);
    void checkCookeryPosition(int cell);
    void goNextPlayer();
    void setToucheOff(float delay);
    void setToucheOn(float delay);

    // --- the end of a match and leaving
    void CreatePopup();
    void DisplayPopup();
    void showAd();
    void share();
    void afterCaptured(bool succeeded, const std::string& path);
    void goToLevel(float delay);

    // --- remove-player, quit and save popups
    void CreateRemovePlayerPopup();
    void DisplayRemovePlayerPopup(int type, int seat);
    void CloseRemovePlayerPopup(int type);
    void RemovePlayer(int seat);
    void CreateQuitGamePopup();
    void DisplayQuitGamePopup();
    void CloseQuitGamePopup();
    void CreateSaveGamePopup();
    void DisplaySaveGamePopup();
    void buttonClickAction(engine::Node* button);

    // --- snapshot and resume
    void saveGameData();
    void loadSaveGameData();
    void updatePlayAreaInformation();

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onKeyReleased(int keyCode);

    // --- what scenes, tests and the automation read
    [[nodiscard]] const BoardConfig& config() const { return config_; }
    [[nodiscard]] int seats() const;
    [[nodiscard]] const MatchState& matchState() const { return state_; }
    [[nodiscard]] bool isMatchOver() const { return matchOver; }
    [[nodiscard]] engine::Sprite* token(int seat, int k) const { return tokens_[seat][k]; }
    [[nodiscard]] engine::Sprite* dieSprite() const { return die_; }
    [[nodiscard]] engine::Node* boardLayer() const { return boardLayer_; }
    [[nodiscard]] engine::Node* backButton() const { return backButton_; }
    [[nodiscard]] engine::Node* removeButton() const { return removeButton_; }
    [[nodiscard]] engine::Sprite* crown(int seat) const { return crowns_[seat]; }
    [[nodiscard]] SettingPanel* settingPanel() const { return settingPanel_; }
    [[nodiscard]] const ResultPopup& resultPopup() const { return result_; }
    [[nodiscard]] const RemovePlayerPopup& removePlayerPopup() const { return remove_; }
    [[nodiscard]] const QuitPopup& quitPopup() const { return quit_; }
    [[nodiscard]] const SavePopup& savePopup() const { return save_; }
    [[nodiscard]] bool isHighlighted(int seat, int k) const { return highlighted_[seat][k]; }
    [[nodiscard]] int nextActionValue() const { return nextAction; }
    [[nodiscard]] const TokenAnimator& animator() const { return animator_; }

    // --- shell::MatchInspector, for the scene to forward
    void writeMatchFields(shell::MatchFields& out) const;
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const;
    [[nodiscard]] std::string openPopup() const;
    [[nodiscard]] const engine::Node* rollableDie() const;
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const;
    [[nodiscard]] int tokenAdvance(const engine::Node* token) const;

  private:
    void dealTokens();
    void restoreTokens();
    void showTokens(int seat);
    void seatFinishes(const TokenMove& move);
    void endHighlights(int seat, int movedToken);
    void addCrown(int seat, int rank, bool restored);
    // True when the scene rolls again itself.
    bool dieReadyAgain(Reroll why);
    void showDieFace(int value);
    // The die's colour for its pictures, 0 for the plain ones.
    [[nodiscard]] int dieColour() const;
    void syncTag(int seat, int k) { tokens_[seat][k]->setTag(state_.cookeryTag[seat][k]); }
    [[nodiscard]] bool tokenTappable(int k) const;
    [[nodiscard]] std::vector<engine::Vec2> restingPlaces(int seat, int k) const;
    [[nodiscard]] bool removeButtonShown() const;
    [[nodiscard]] TokenViews tokenViews() const;
    void touchPopups(engine::Vec2 at);
    void touchResult(engine::Vec2 at);
    void touchBoard(engine::Vec2 at);
    void leaveUnsaved();
    void buildButtons();

    const BoardConfig& config_;
    const BoardTable& table_;
    BoardScene& scene_;
    engine::LayerColor& owner_;
    const TokenAnimator animator_;
    MatchState state_;

    std::array<bool, kSlots> enabledAtStart{};
    int TotalNoPlayer_Original = 0;
    bool matchOver = false;
    int nextAction = 0;
    std::string saveGameTime;
    bool isResultShown = false;
    bool isQuitPopupOpen = false;
    bool isSavePopupOpen = false;
    bool isRemoveListOpen = false;
    bool isRemoveConfirmOpen = false;

    // A saved match being resumed, from loadSaveGameData to startPlayArea.
    bool resuming_ = false;
    RestoredMatch restored_;
    // Counts the rolls, so a walk back that ends after the next roll does not ready the die.
    int rolls_ = 0;
    std::array<std::array<bool, kSlots>, kSlots> highlighted_{};
    bool leaving_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    engine::Node* boardLayer_ = nullptr;
    std::array<engine::Sprite*, kSlots> crowns_{};
    std::array<std::array<engine::Sprite*, kSlots>, kSlots> tokens_{};
    engine::Sprite* die_ = nullptr;
    engine::Sprite* backButton_ = nullptr;
    engine::Sprite* removeButton_ = nullptr;
    SettingPanel* settingPanel_ = nullptr;

    ResultPopup result_;
    RemovePlayerPopup remove_;
    QuitPopup quit_;
    SavePopup save_;
};

}  // namespace ludo
