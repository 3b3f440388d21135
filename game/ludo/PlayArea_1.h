#pragma once
// Ludo against the computer on the four-player board: the human's colour always sits in the
// bottom-left corner and the computer's, the opposite colour, in the top-right one. The board
// core runs the match; this scene seats the two roles, shows their names and plays the
// computer's turns through the one-shot timers "clickOnDice" and "moveCookery". Nothing of it
// is ever saved. The operations every board has come from BoardOperations.
#include <array>
#include <memory>
#include <string>

#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/board_core.h"
#include "ludo/board_operations.h"
#include "ludo/board_table.h"
#include "shell/match_inspector.h"

class PlayArea_1 final : public engine::LayerColor,
                         public ludo::BoardOperations<PlayArea_1>,
                         public ludo::BoardScene {
  public:
    PlayArea_1();  // not copied: it holds its board core

    // --- building and dealing
    void Create_PlayArea_1();
    void startPlayArea_1() { core_.startPlayArea(); }

    // --- what tests and the automation read
    [[nodiscard]] int humanColour() const { return human_; }
    [[nodiscard]] int computerColour() const { return computer_; }
    [[nodiscard]] const ludo::BoardTable& table() const { return table_; }
    [[nodiscard]] engine::Sprite* boardPicture() const { return boardPicture_; }
    [[nodiscard]] engine::Sprite* panel(int colour) const { return panels_[colour]; }
    [[nodiscard]] engine::Label* nameLabel(int colour) const { return names_[colour]; }

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Computer; }
    [[nodiscard]] bool personOnTurn() const override;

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
    friend class ludo::BoardOperations<PlayArea_1>;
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
