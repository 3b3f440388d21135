#pragma once
// The four-player Ludo board: two to four people on one device, from a fresh deal or a saved
// match to the result popup. The board core runs the match; this scene states the board's
// knobs (kPlayAreaConfig), builds its layout (panels, pictures, names) and shows the seat on turn.
// The operations come from BoardOperations (every board) and SavedMatchOperations (the boards
// that save).
#include <array>
#include <memory>
#include <string>

#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/board_core.h"
#include "ludo/board_operations.h"
#include "ludo/board_table.h"
#include "ludo/saved_match_operations.h"
#include "shell/match_inspector.h"

class PlayArea final : public engine::LayerColor,
                       public ludo::BoardOperations<PlayArea>,
                       public ludo::SavedMatchOperations<PlayArea>,
                       public ludo::BoardScene {
  public:
    PlayArea();
    PlayArea(const PlayArea&) = delete;
    PlayArea& operator=(const PlayArea&) = delete;

    // --- building and dealing
    void Create_PlayArea();
    void startPlayArea() { core_.startPlayArea(); }

    // --- what tests and the automation read
    [[nodiscard]] engine::Sprite* panel(int seat) const { return panels_[seat]; }
    [[nodiscard]] engine::Label* nameLabel(int seat) const { return names_[seat]; }
    [[nodiscard]] engine::Sprite* character(int seat) const { return characters_[seat]; }

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Four; }
    [[nodiscard]] bool personOnTurn() const override { return !core_.isMatchOver(); }

    // --- ludo::BoardScene
    void createBoard() override { Create_PlayArea(); }
    void showOnTurn(int seat, bool onTurn) override;
    void showSeatLeft(int seat) override { characters_[seat]->setVisible(true); }
    [[nodiscard]] std::unique_ptr<engine::Scene> againScene() override { return createScene(); }

  private:
    friend class ludo::BoardOperations<PlayArea>;
    friend class ludo::SavedMatchOperations<PlayArea>;
    ludo::BoardCore core_;

    engine::Sprite* boardPicture_ = nullptr;
    std::array<engine::Sprite*, ludo::kSlots> panels_{};
    std::array<engine::Label*, ludo::kSlots> names_{};
    std::array<engine::Sprite*, ludo::kSlots> characters_{};
};
