/*
 * Builds a fixed set of result rows and three buttons inside a hidden popup, then changes the
 * text, pictures and visibility of those rows as results come in. Rows can be filled singly
 * through fillRow, hideRow and makeLoserRow, or all at once through showRows. Each row remembers
 * its seat, with 0 for none, and shownRows reads the outcome back from the nodes themselves. All
 * of this relies on create having run, since it makes the nodes and sets rowCount_, the bound for
 * the row loops and checks.
 */
#include "ludo/result_popup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/action.h"
#include "ludo/popup_motion.h"

namespace ludo {

namespace {

const engine::Vec2 kCentre{384, 512};
const char* const kRankFont = "BD_Cartoon_Shout.ttf";
constexpr float kFontSize = 32;
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kMagenta{255, 0, 255, 255};

std::string tokenPicture(int seat) {
    char name[32];
    std::snprintf(name, sizeof name, "cookery_%d.png", seat);
    return name;
}

// The anchor lies at the left edge and half the height, so texts of different lengths start at the
// same x and centre on the row's y.
std::unique_ptr<engine::Label> rowLabel(const std::string& text, const char* font, engine::Vec2 at,
                                        engine::Color4B outline, int width) {
    auto label = engine::Label::create(text, font, kFontSize);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(at);
    label->setTextColor(kWhite);
    label->enableOutline(outline, width);
    return label;
}

// The mark is a child of the button, so it shares the 0.8 scale and follows the button's press
// motion.
engine::Node* addButton(engine::Node& picture, engine::Vec2 at, const char* icon) {
    auto button = engine::Sprite::create("MN_Button_4.png");
    button->setPosition(at);
    button->setScale(0.8f);
    auto mark = engine::Sprite::create(icon);
    mark->setPosition({61, 60});
    button->addChild(std::move(mark));
    return picture.addChild(std::move(button));
}

}  // namespace

void ResultPopup::create(engine::Node& parent, int rows,
                         const std::array<std::string, kSlots>& names, const ResultLayout& layout) {
    // The row array has a slot kSlots, but the names array ends at kSlots - 1, and the loop below
    // reads both with the same index.
    rowCount_ = std::min(rows, kSlots - 1);
    auto root = engine::Layer::create();
    root->setScale(0);
    auto background = engine::Sprite::create("BG_BLACK.png");
    background->setPosition(kCentre);
    root->addChild(std::move(background));
    auto inner = engine::Layer::create();
    inner->setScaleY(layout.innerScaleY);
    auto picture = engine::Sprite::create("PopUp_BG.png");
    picture->setPosition(kCentre);
    picture->setScale(0);
    engine::Sprite* pic = inner->addChild(std::move(picture));

    for (int r = 1; r <= rowCount_; ++r) {
        // Rank 1 is the top row: the default layout gives 470, 380, 290 and 200 for four rows.
        const float y = layout.firstRowY - layout.rowStep * static_cast<float>(r - 1);
        Row& row = rows_[r];

        auto crown = engine::Sprite::create("_sp_taj_4.png");
        crown->setPosition({85, y});
        crown->setScaleY(0.7f);
        auto rank = engine::Label::create(std::to_string(r), kRankFont, kFontSize);
        rank->setPosition({50, 20});
        rank->setTextColor(kWhite);
        rank->enableOutline(kBlack, 3);
        crown->addChild(std::move(rank));
        row.crown = pic->addChild(std::move(crown));

        // Row r starts with the token and name of seat r as placeholders; its stored seat stays 0
        // until the row is filled.
        auto icon = engine::Sprite::create(tokenPicture(r));
        icon->setPosition({170, y});
        icon->setScale(0.7f, 0.5f);
        row.icon = pic->addChild(std::move(icon));

        row.name = pic->addChild(rowLabel(names[r], layout.rowFont, {200, y}, kBlack, 3));
        row.verdict = pic->addChild(rowLabel("Winner", layout.rowFont, {420, y}, kMagenta, 2));
    }
    // A match ends with one seat unranked, so the last row starts as the loser's. This has to
    // follow the loop, which creates the verdict and crown it changes.
    makeLoserRow(rowCount_);

    home_ = addButton(*pic, {150, 80}, "setting_2.png");
    share_ = addButton(*pic, {345, 80}, "setting_4.png");
    replay_ = addButton(*pic, {540, 80}, "retry.png");

    picture_ = pic;
    root->addChild(std::move(inner));
    root_ = parent.addChild(std::move(root), kPopupZOrder);
}

// Replaces name, token and seat but leaves visibility, verdict and crown as they are. A row
// outside 1..rowCount_ is ignored.
void ResultPopup::fillRow(int row, int seat, const std::string& name) {
    if (row < 1 || row > rowCount_) return;
    rows_[row].name->setText(std::string(name.c_str()));  // as "%s" writes it
    rows_[row].icon->setPicture(tokenPicture(seat));
    rows_[row].seat = seat;
}

// Does not check the row number; callers must pass one within 1..rowCount_, as the nodes of other
// rows are null.
void ResultPopup::setRowShown(int row, bool shown, bool withCrown) {
    Row& r = rows_[row];
    r.verdict->setVisible(shown);
    r.crown->setVisible(shown && withCrown);
    r.icon->setVisible(shown);
    r.name->setVisible(shown);
}

void ResultPopup::hideRow(int row) {
    if (row < 1 || row > rowCount_) return;
    // The stored seat survives hiding; shownRows skips the row because its name is invisible.
    setRowShown(row, false, false);
}

void ResultPopup::makeLoserRow(int row) {
    if (row < 1 || row > rowCount_) return;
    rows_[row].verdict->setText("Loser");
    rows_[row].crown->setVisible(false);
}

void ResultPopup::showRows(const std::array<ResultRow, kSlots + 1>& rows,
                           const std::array<std::string, kSlots>& names, bool loserVerdictShown) {
    // Clearing first means a row without a result keeps no seat from an earlier call.
    for (int r = 1; r <= rowCount_; ++r) {
        setRowShown(r, false, false);
        rows_[r].seat = 0;
    }
    for (int r = 1; r <= rowCount_; ++r) {
        const ResultRow& result = rows[r];
        // Gaps are allowed: an empty entry leaves its row hidden and later ranks keep their own
        // rows.
        if (result.seat == 0) continue;
        Row& row = rows_[r];
        row.name->setText(names[result.seat]);
        row.icon->setPicture(tokenPicture(result.seat));
        row.seat = result.seat;
        if (!result.winner) row.verdict->setText("Loser");
        setRowShown(r, true, result.winner);
        // Must follow setRowShown, which has just made the verdict visible; here a loser's verdict
        // can be hidden again while its name and token stay.
        row.verdict->setVisible(result.winner || loserVerdictShown);
    }
}

void ResultPopup::open(float wait) {
    using namespace engine::act;
    // The root jumps to full size just as the picture begins its half second of growth; any
    // earlier part of the growth would be unseen.
    root_->runAction(seq(delay(wait), scaleTo(0, 1)));
    picture_->runAction(seq(delay(wait), easeBackIn(scaleTo(0.5f, 1))));
}

std::vector<ResultPopup::ShownRow> ResultPopup::shownRows() const {
    std::vector<ShownRow> out;
    for (int r = 1; r <= rowCount_; ++r) {
        const Row& row = rows_[r];
        if (row.seat == 0 || !row.name->isVisible()) continue;
        // The verdict's text is reported even when the verdict itself is hidden.
        out.push_back({row.seat, row.name->text(), row.verdict->text()});
    }
    return out;
}

}  // namespace ludo
