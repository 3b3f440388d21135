#pragma once
// The four-player Ludo board: two to four people on one device, from a fresh deal or a saved
// match to the result popup. The rules come from the components of this folder; the scene turns
// their results into actions, sounds and touches and holds the popups as components.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ludo/board_table.h"
#include "ludo/match_snapshot.h"
#include "ludo/match_state.h"
#include "ludo/quit_save_popups.h"
#include "ludo/remove_player_popup.h"
#include "ludo/result_popup.h"
#include "ludo/token_animator.h"
#include "shell/match_inspector.h"

class SettingPanel;

class PlayArea final : public engine::LayerColor, public shell::MatchInspector {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    PlayArea();
    ~PlayArea() override;
    PlayArea(const PlayArea&) = delete;
    PlayArea& operator=(const PlayArea&) = delete;

    // --- building and dealing
    void Create_PlayArea();
    void startPlayArea();

    // --- a turn
    void clickOnDice();
    void checkCookeryIsReadyForRun();
    void moveCookery(int token);
    void checkCookeryEffect(int token, int type);
    // Token t of `seat`, caught on `cell`, walks back to its yard.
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

    // --- what tests and the automation read
    [[nodiscard]] const ludo::MatchState& matchState() const { return state_; }
    [[nodiscard]] engine::Sprite* token(int seat, int k) const { return tokens_[seat][k]; }
    [[nodiscard]] engine::Sprite* dieSprite() const { return die_; }
    [[nodiscard]] engine::Node* boardLayer() const { return boardLayer_; }
    [[nodiscard]] engine::Node* backButton() const { return backButton_; }
    [[nodiscard]] engine::Node* removeButton() const { return removeButton_; }
    [[nodiscard]] engine::Sprite* panel(int seat) const { return panels_[seat]; }
    [[nodiscard]] engine::Label* nameLabel(int seat) const { return names_[seat]; }
    [[nodiscard]] engine::Sprite* character(int seat) const { return characters_[seat]; }
    [[nodiscard]] engine::Sprite* crown(int seat) const { return crowns_[seat]; }
    [[nodiscard]] SettingPanel* settingPanel() const { return settingPanel_; }
    [[nodiscard]] const ludo::ResultPopup& resultPopup() const { return result_; }
    [[nodiscard]] const ludo::RemovePlayerPopup& removePlayerPopup() const { return remove_; }
    [[nodiscard]] const ludo::QuitPopup& quitPopup() const { return quit_; }
    [[nodiscard]] const ludo::SavePopup& savePopup() const { return save_; }
    [[nodiscard]] bool isHighlighted(int seat, int k) const { return highlighted_[seat][k]; }
    [[nodiscard]] int nextActionValue() const { return nextAction; }

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Four; }
    void writeMatchFields(shell::MatchFields& out) const override;
    [[nodiscard]] const engine::Sprite* die() const override { return die_; }
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override;
    [[nodiscard]] std::string openPopup() const override;
    [[nodiscard]] bool personOnTurn() const override { return !matchOver; }
    [[nodiscard]] const engine::Node* rollableDie() const override;
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override;

  private:
    void build();
    void dealTokens();
    void restoreTokens();
    void seatFinishes(const ludo::TokenMove& move);
    void endHighlights(int seat, int movedToken);
    void addCrown(int seat, int rank, bool restored);
    void syncTag(int seat, int k) { tokens_[seat][k]->setTag(state_.cookeryTag[seat][k]); }
    [[nodiscard]] bool tokenTappable(int k) const;
    [[nodiscard]] bool removeButtonShown() const;
    [[nodiscard]] ludo::TokenViews tokenViews() const;
    void touchPopups(engine::Vec2 at);
    void leaveWithoutSaving();
    void touchBoard(engine::Vec2 at);

    const ludo::BoardTable& table_;
    const ludo::TokenAnimator animator_;
    ludo::MatchState state_;

    std::array<bool, ludo::kSlots> enabledAtStart{};
    int TotalNoPlayer_Original = 0;
    bool matchOver = false;
    int nextAction = 0;
    std::string saveGameTime;
    bool isResultShown = false;
    bool isQuitPopupOpen = false;
    bool isSavePopupOpen = false;
    bool isRemoveListOpen = false;
    bool isRemoveConfirmOpen = false;

    // This board plays a resumed saved match (restored in loadSaveGameData).
    bool resuming_ = false;
    ludo::RestoredMatch restored_;
    // Counts the rolls, so a walk back that ends after the next roll does not ready the die.
    int rolls_ = 0;
    std::array<std::array<bool, ludo::kSlots>, ludo::kSlots> highlighted_{};
    bool leaving_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    engine::Node* boardLayer_ = nullptr;
    engine::Sprite* boardPicture_ = nullptr;
    std::array<engine::Sprite*, ludo::kSlots> panels_{};
    std::array<engine::Label*, ludo::kSlots> names_{};
    std::array<engine::Sprite*, ludo::kSlots> characters_{};
    std::array<engine::Sprite*, ludo::kSlots> crowns_{};
    std::array<std::array<engine::Sprite*, ludo::kSlots>, ludo::kSlots> tokens_{};
    engine::Sprite* die_ = nullptr;
    engine::Sprite* backButton_ = nullptr;
    engine::Sprite* removeButton_ = nullptr;
    SettingPanel* settingPanel_ = nullptr;

    ludo::ResultPopup result_;
    ludo::RemovePlayerPopup remove_;
    ludo::QuitPopup quit_;
    ludo::SavePopup save_;
};
