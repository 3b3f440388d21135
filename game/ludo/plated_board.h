#pragma once
// The five- and six-player boards are one program with other numbers: one board picture, a
// blinking highlight of the colour on turn instead of seat panels, a rotated name plate per
// colour and the not-playing pictures. PlatedBoard builds and runs that layout, PlatedScene
// makes a board scene of it; a board states its PlatedBoardKind (platedBoardConfig gives the
// knobs both boards share).
#include <array>
#include <memory>
#include <string_view>

#include "engine/node.h"
#include "ludo/board_config.h"
#include "ludo/board_core.h"
#include "ludo/board_operations.h"
#include "ludo/board_table.h"
#include "ludo/saved_match_operations.h"
#include "shell/destinations.h"
#include "shell/match_inspector.h"

namespace ludo {

// The pictures of one plated board, each "%d" the colour number.
struct PlatedBoardLook {
    const char* boardPicture;  // "PA_GameBoard_6_PL.png"
    const char* highlight;     // "PA_GameBoard_6_%d.png"
    const char* plate;         // "name_plate_6_%d.png"
    const char* character;     // "PA_Char_6_%d.png"
};

// The knobs of a plated board: everything but its table and its layer's factors is alike.
constexpr BoardConfig platedBoardConfig(const BoardTable& table, std::string_view traceBoard,
                                        float layerScaleIPhone5, float layerScaleIPhoneX,
                                        float layerScaleX) {
    BoardConfig c;
    c.table = &table;
    c.traceBoard = traceBoard;
    c.seatsFromOriginal = true;
    c.layerScaleIPhone5 = layerScaleIPhone5;
    c.layerScaleIPhoneX = layerScaleIPhoneX;
    c.layerScaleX = layerScaleX;
    c.dieByColour = true;
    c.tokens = {.finishedScale = 0.5f,
                .walkBackZOrder = 50,
                .walkBackFullSize = true,
                .yardOrderByToken = true};
    c.crown = CrownStyle::RankLabel;
    c.result = {.firstRowY = 470, .rowStep = 60, .rowFont = "Marker Felt.ttf"};
    c.removeList = {.firstRowY = 620, .rowStep = 90};
    c.homeDestination = shell::kMultiplayerSetup;
    return c;
}

// All a plated board states: its knobs, its pictures and its class name.
struct PlatedBoardKind {
    BoardConfig config;
    PlatedBoardLook look;
    const char* className;
};

// The layout of a plated board, the callbacks it answers and its operations; it holds the
// board's core.
class PlatedBoard : public BoardOperations<PlatedBoard>,
                    public SavedMatchOperations<PlatedBoard>,
                    public BoardScene {
  public:
    // `kind` lives as long as the program (the core keeps its config).
    PlatedBoard(const PlatedBoardKind& kind, engine::LayerColor& owner)
        : kind_(kind), core_(kind.config, *this, owner) {}
    PlatedBoard(const PlatedBoard&) = delete;
    PlatedBoard& operator=(const PlatedBoard&) = delete;

    [[nodiscard]] engine::Sprite* boardPicture() const { return boardPicture_; }
    [[nodiscard]] engine::Sprite* highlight(int seat) const { return highlights_[seat]; }
    [[nodiscard]] engine::Sprite* plate(int seat) const { return plates_[seat]; }
    [[nodiscard]] engine::Label* nameLabel(int seat) const { return names_[seat]; }
    [[nodiscard]] engine::Sprite* character(int seat) const { return characters_[seat]; }

    // --- shell::MatchInspector: a plated board is named by its seat count, and every seat is
    // played by a person
    [[nodiscard]] shell::MatchBoard board() const override {
        return kind_.config.table->seats == 5 ? shell::MatchBoard::Five : shell::MatchBoard::Six;
    }
    [[nodiscard]] bool personOnTurn() const override { return !core_.isMatchOver(); }

    // --- ludo::BoardScene
    // The layout, then the tokens are dealt or restored.
    void createBoard() override;
    void showOnTurn(int seat, bool onTurn) override { highlights_[seat]->setVisible(onTurn); }
    void showSeatLeft(int seat) override { characters_[seat]->setVisible(true); }

  protected:
    friend class BoardOperations<PlatedBoard>;
    friend class SavedMatchOperations<PlatedBoard>;
    const PlatedBoardKind& kind_;
    BoardCore core_;

  private:
    engine::Sprite* boardPicture_ = nullptr;
    std::array<engine::Sprite*, kSlots> highlights_{};
    std::array<engine::Sprite*, kSlots> plates_{};
    std::array<engine::Label*, kSlots> names_{};
    std::array<engine::Sprite*, kSlots> characters_{};
};

// A plated board's scene class `Board` (constructed from its kind).
template <class Board>
class PlatedScene : public engine::LayerColor, public PlatedBoard {
  public:
    static std::unique_ptr<engine::Scene> createScene() { return makeBoardScene<Board>(); }
    explicit PlatedScene(const PlatedBoardKind& kind)
        : engine::LayerColor({255, 255, 255, 255}), PlatedBoard(kind, *this) {
        setClassName(kind.className);
    }
    [[nodiscard]] std::unique_ptr<engine::Scene> againScene() override { return createScene(); }
};

}  // namespace ludo
