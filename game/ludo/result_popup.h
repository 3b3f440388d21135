#pragma once
// The result popup of a Ludo match (CreatePopup): one row per rank with a crown, the seat's
// token, its name and a verdict, and the home, share and play-again buttons. Built hidden; the
// scene fills rows as seats finish and opens it when the match is over.
#include <array>
#include <string>
#include <vector>

#include "engine/node.h"
#include "ludo/board_table.h"
#include "ludo/ranking.h"

namespace ludo {

// Where the rows lie and the font of their name and verdict; the four-player board's values.
struct ResultLayout {
    float firstRowY = 470;
    float rowStep = 90;
    const char* rowFont = "angrybirds_regular.ttf";
    float innerScaleY = 1;  // the layer holding the popup picture
};

class ResultPopup {
  public:
    // At draw order 200 on `parent`, at scale 0; rows 1..rows (the seat count of the match).
    void create(engine::Node& parent, int rows, const std::array<std::string, kSlots>& names,
                const ResultLayout& layout = {});

    // The row of a rank as its seat finishes: its name ("%s") and token picture.
    void fillRow(int row, int seat, const std::string& name);
    // The row's verdict, crown, token and name are hidden.
    void hideRow(int row);
    // The row reads "Loser" and has no crown.
    void makeLoserRow(int row);
    // Every row hidden, then those of `rows` shown with the names and tokens of their seats. A
    // loser's row shows its verdict unless `loserVerdictShown` is false.
    void showRows(const std::array<ResultRow, kSlots + 1>& rows,
                  const std::array<std::string, kSlots>& names, bool loserVerdictShown = true);
    // The popup comes up after `wait`.
    void open(float wait);

    struct ShownRow {
        int seat = 0;
        std::string name, verdict;
    };
    // The rows shown, in row order.
    [[nodiscard]] std::vector<ShownRow> shownRows() const;

    [[nodiscard]] engine::Node* root() const { return root_; }
    [[nodiscard]] engine::Node* picture() const { return picture_; }
    [[nodiscard]] engine::Node* homeButton() const { return home_; }
    [[nodiscard]] engine::Node* shareButton() const { return share_; }
    [[nodiscard]] engine::Node* replayButton() const { return replay_; }

  private:
    struct Row {
        engine::Sprite* crown = nullptr;
        engine::Sprite* icon = nullptr;
        engine::Label* name = nullptr;
        engine::Label* verdict = nullptr;
        int seat = 0;
    };
    void setRowShown(int row, bool shown, bool withCrown);

    std::array<Row, kSlots + 1> rows_{};
    int rowCount_ = 0;
    engine::Node* root_ = nullptr;
    engine::Node* picture_ = nullptr;
    engine::Node* home_ = nullptr;
    engine::Node* share_ = nullptr;
    engine::Node* replay_ = nullptr;
};

}  // namespace ludo
