#pragma once
// Snakes and Ladders: two to four people on one device, or one against the computer, from the
// deal to the result popup. The rules are snakes/rules.h; the scene turns them into actions,
// sounds and touches and holds the result popup and the settings bar.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "ludo/result_popup.h"
#include "shell/match_inspector.h"
#include "snakes/rules.h"
#include "snakes/seat_places.h"
#include "snakes/token_motion.h"

class SettingPanel;

class PlayArea_Snack final : public engine::LayerColor, public shell::MatchInspector {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    PlayArea_Snack();
    ~PlayArea_Snack() override;
    PlayArea_Snack(const PlayArea_Snack&) = delete;
    PlayArea_Snack& operator=(const PlayArea_Snack&) = delete;

    // --- building and dealing
    void Create_PlayArea_Snack();
    void startPlayArea_Snack();

    // --- a turn
    void clickOnDice();
    void checkCookeryIsReadyForRun();
    void moveCookery(int seat);
    // What the cell where the seat's move ended does: climb, slide, win or hand over.
    void checkCookeryEffect(int seat);
    void checkCookeryPosition(int cell);
    void goNextPlayer();
    void setToucheOff(float delay);
    void setToucheOn(float delay);

    // --- the end of a match and leaving
    void CreatePopup();
    void DisplayPopup();
    void share();
    void afterCaptured(bool succeeded, const std::string& path);
    void goToLevel(float delay);
    void changeZOrder(engine::Node* sprite, int z);

    // --- input
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onKeyReleased(int keyCode);

    // Tests and tools start from a given state: tokens stand where it puts them and the die
    // waits for the seat on turn.
    void setMatchState(const snakes::MatchState& state);

    // --- what tests read
    [[nodiscard]] const snakes::MatchState& matchState() const { return state_; }
    [[nodiscard]] engine::Sprite* token(int seat) const { return tokens_[seat]; }
    [[nodiscard]] engine::Sprite* dieSprite() const { return die_; }
    [[nodiscard]] engine::Node* boardLayer() const { return boardLayer_; }
    [[nodiscard]] engine::Sprite* boardPicture() const { return boardPicture_; }
    [[nodiscard]] engine::Sprite* boardSwitchButton() const { return boardSwitchButton_; }
    [[nodiscard]] engine::Sprite* panel(int seat) const { return seatPanel_[seat]; }
    [[nodiscard]] engine::Label* nameLabel(int seat) const { return seatLabel_[seat]; }
    [[nodiscard]] SettingPanel* settingPanel() const { return settingPanel_; }
    [[nodiscard]] const ludo::ResultPopup& resultPopup() const { return result_; }
    [[nodiscard]] int nextActionValue() const { return nextAction; }
    [[nodiscard]] bool computerOnTurn() const;

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Snakes; }
    void writeMatchFields(shell::MatchFields& out) const override;
    [[nodiscard]] const engine::Sprite* die() const override { return die_; }
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override;
    [[nodiscard]] std::string openPopup() const override;
    [[nodiscard]] bool personOnTurn() const override;
    [[nodiscard]] const engine::Node* rollableDie() const override;
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override;

  private:
    void build();
    void buildSeat(int seat);
    void ride(int seat, const snakes::Effect& effect);
    void win(int seat);
    void touchPopup(engine::Vec2 at);
    void switchBoard();
    [[nodiscard]] const snakes::SeatPlace& placeOf(int seat) const;
    [[nodiscard]] std::array<std::string, ludo::kSlots> seatNames() const;

    const snakes::TokenMotion motion_;
    snakes::MatchState state_;

    std::array<bool, ludo::kSlots> enabledAtStart{};
    bool matchOver = false;
    bool isResultShown = false;
    int nextAction = 0;
    bool leaving_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    engine::Node* boardLayer_ = nullptr;
    engine::Sprite* boardPicture_ = nullptr;
    engine::Sprite* boardSwitchButton_ = nullptr;
    std::array<engine::Sprite*, ludo::kSlots> seatPanel_{};
    std::array<engine::Label*, ludo::kSlots> seatLabel_{};
    std::array<engine::Sprite*, ludo::kSlots> tokens_{};
    engine::Sprite* die_ = nullptr;
    SettingPanel* settingPanel_ = nullptr;
    ludo::ResultPopup result_;
};
