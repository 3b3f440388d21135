#pragma once
// The remove-player popup: a list with one row per seat (covered when the seat is not in play)
// and a confirmation for the seat chosen. Built hidden; the scene routes touches and flags.
#include <array>
#include <string>

#include "engine/node.h"
#include "ludo/board_table.h"
#include "ludo/match_state.h"

namespace ludo {

// Where the list's rows lie; the four-player board's values.
struct RemoveListLayout {
    float firstRowY = 600;
    float rowStep = 110;
};

class RemovePlayerPopup {
  public:
    // At draw order 200 on `parent`, at scale 0; rows for seats 1..seats.
    void create(engine::Node& parent, int seats, const std::array<std::string, kSlots>& names,
                const RemoveListLayout& layout = {});

    // The list comes up; a row is covered exactly when its seat is not in play.
    void openList(SeatFlags isPlayerEnable);
    // From the list to the confirmation for `seat`, whose number the yes button keeps as tag.
    void openConfirmation(int seat);
    void closeList();
    void closeConfirmation();

    [[nodiscard]] engine::Node* listPanel() const { return list_; }
    [[nodiscard]] engine::Node* confirmPanel() const { return confirm_; }
    [[nodiscard]] engine::Node* closeButton() const { return close_; }
    [[nodiscard]] engine::Node* rowButton(int seat) const { return rows_[seat].button; }
    [[nodiscard]] engine::Node* rowCover(int seat) const { return rows_[seat].cover; }
    [[nodiscard]] engine::Node* noButton() const { return no_; }
    [[nodiscard]] engine::Node* yesButton() const { return yes_; }
    [[nodiscard]] int seatToRemove() const;
    [[nodiscard]] engine::Node* root() const { return root_; }

  private:
    struct Row {
        engine::Node* button = nullptr;
        engine::Node* cover = nullptr;
    };
    std::array<Row, kSlots> rows_{};
    int seats_ = 0;
    engine::Node* root_ = nullptr;
    engine::Node* list_ = nullptr;
    engine::Node* confirm_ = nullptr;
    engine::Sprite* confirmToken_ = nullptr;
    engine::Node* close_ = nullptr;
    engine::Node* no_ = nullptr;
    engine::Node* yes_ = nullptr;
};

}  // namespace ludo
