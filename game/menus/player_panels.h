#pragma once
// The count panels of the multiplayer setup: one layer per player count, each with its rows of
// name box, token and name label; the two colour pairs of the two-player panel and the four
// colour tokens per row of the three-player panel.
#include <array>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/types.h"

namespace menus {

inline constexpr int kMaxPlayers = 6;

struct NameRow {
    int player = 0;
    int pair = 0;  // in the two-player panel: the pair the row belongs to (1 or 2)
    engine::Sprite* box = nullptr;
    engine::Label* label = nullptr;
};

struct PairBlock {
    engine::Sprite* highlight = nullptr;
    engine::Sprite* cover = nullptr;
    engine::Sprite* emptyTick = nullptr;
    engine::Sprite* filledTick = nullptr;
};

class PlayerPanels {
  public:
    // Panels for 2 .. maxPlayers on `content`, every one at scale 0; names from Player_name,
    // three-player colours from _3_PlayerSelectedColor (which must be valid).
    void create(engine::Node& content, int maxPlayers);

    // Only the panel of `count` at scale 1.
    void show(int count);
    [[nodiscard]] engine::Node* panel(int count) const { return panels_[count]; }
    [[nodiscard]] const std::vector<NameRow>& rows(int count) const { return rows_[count]; }

    // The first row of the panel whose name box the touch lies on; in the two-player panel only
    // the rows of `activePair`. Null when there is none.
    [[nodiscard]] const NameRow* rowAt(int count, engine::Vec2 world, int activePair) const;
    // Every name label of the player shows `name`.
    void setName(int player, const std::string& name);

    // Two-player panel: the active pair shows its highlight and filled tick, the other its cover.
    void showPair(int combination);
    // The pair whose visible cover the touch lies on, or 0.
    [[nodiscard]] int pairCoverAt(engine::Vec2 world) const;
    [[nodiscard]] const PairBlock& pair(int combination) const { return pairs_[combination]; }

    // Three-player panel: row (1..3), colour (1..4) of the token the touch lies on, or {0, 0}.
    [[nodiscard]] std::array<int, 2> colourTokenAt(engine::Vec2 world) const;
    // The row's frame goes onto its colour's token and its name box takes the colour.
    void showThreePlayerColour(int row, int colour);
    [[nodiscard]] engine::Sprite* colourToken(int row, int colour) const {
        return colourTokens_[row][colour];
    }
    [[nodiscard]] engine::Sprite* selectedFrame(int row) const { return frames_[row]; }

  private:
    void createTwoPlayerPanel();
    void createThreePlayerPanel();
    void createListPanel(int count);
    NameRow addRow(int count, int player, int boxPicture, engine::Vec2 boxAt, float labelY);

    int maxPlayers_ = 0;
    std::array<engine::Node*, kMaxPlayers + 1> panels_{};
    std::array<std::vector<NameRow>, kMaxPlayers + 1> rows_{};
    std::array<PairBlock, 3> pairs_{};
    std::array<std::array<engine::Sprite*, 5>, 4> colourTokens_{};
    std::array<engine::Sprite*, 4> frames_{};
};

}  // namespace menus
