#pragma once
// The four-player Ludo board: two to four people on one device, from a fresh deal or a saved
// match to the result popup. The board core runs the match; this scene states the board's
// knobs (kPlayAreaConfig), builds its layout (panels, pictures, names) and shows the seat on turn.
#include <array>
#include <memory>

#include "engine/node.h"
#include "ludo/board_host.h"
#include "ludo/board_table.h"

class PlayArea final : public engine::LayerColor, public ludo::BoardHost {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    PlayArea();

    void Create_PlayArea();
    void startPlayArea() { core_.startPlayArea(); }

    [[nodiscard]] engine::Sprite* panel(int seat) const { return panels_[seat]; }
    [[nodiscard]] engine::Label* nameLabel(int seat) const { return names_[seat]; }
    [[nodiscard]] engine::Sprite* character(int seat) const { return characters_[seat]; }

    // --- shell::MatchInspector
    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Four; }

    // --- ludo::BoardScene
    void createBoard() override { Create_PlayArea(); }
    void showOnTurn(int seat, bool onTurn) override;
    void showSeatLeft(int seat) override { characters_[seat]->setVisible(true); }
    [[nodiscard]] std::unique_ptr<engine::Scene> againScene() override { return createScene(); }

  private:
    engine::Sprite* boardPicture_ = nullptr;
    std::array<engine::Sprite*, ludo::kSlots> panels_{};
    std::array<engine::Label*, ludo::kSlots> names_{};
    std::array<engine::Sprite*, ludo::kSlots> characters_{};
};
