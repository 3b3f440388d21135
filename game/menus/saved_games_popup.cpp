/*
 * Shows saved matches in a scrolling popup, the last record on top, and reports taps on an entry's
 * delete and play buttons by record index. create builds the hidden popup and stores the two
 * callbacks, reload ties the list to a vector of records, and entries are then made on demand from
 * that vector. The index travels in each button's tag, so removeEntry can renumber entries that
 * already exist. The vector is borrowed, not copied: it must stay alive and in step with the list.
 */
#include "menus/saved_games_popup.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "ludo/popup_motion.h"
#include "menus/menu_button.h"
#include "shell/globals.h"

namespace menus {

namespace {

using engine::Vec2;

constexpr Vec2 kPopupCentre{368, 512};
constexpr float kCornerInset = 15;
constexpr engine::Size kListSize{520, 757};
constexpr Vec2 kListAt{305, 30};
constexpr float kItemsMargin = 20;
constexpr float kTopPadding = 10;
constexpr float kButtonScaleY = 0.8f;
constexpr const char* kEntryPicture = "SG_Panel.png";

constexpr Vec2 kDateAt{258, 150};
constexpr Vec2 kGameTypeAt{258, 123};
constexpr Vec2 kDeleteAt{42, 135};
constexpr Vec2 kResumeAt{475, 135};
constexpr float kDateFontSize = 26;
constexpr float kGameTypeFontSize = 22;
constexpr float kPlateFontSize = 26;
constexpr float kPlateMargin = 5;

constexpr int kMaxPlates = 6;
// Plate positions are in the entry picture's space, and places past count stay at zero.
struct PlateLayout {
    int count;
    std::array<Vec2, kMaxPlates> at;
};
// By TotalNoPlayer_Original, 2 to 6.
constexpr PlateLayout kPlates[] = {
    {2, {{{129, 45}, {387, 45}}}},
    {3, {{{100, 45}, {258, 45}, {416, 45}}}},
    {4, {{{129, 65}, {387, 65}, {129, 25}, {387, 25}}}},
    {5, {{{129, 85}, {387, 85}, {258, 55}, {129, 25}, {387, 25}}}},
    {6, {{{129, 85}, {387, 85}, {129, 55}, {387, 55}, {129, 25}, {387, 25}}}},
};
constexpr int kFewPlayers = 3;  // up to here only the enabled colours get a plate
constexpr int kBoardColours = 4;

engine::Label* addText(engine::Node& parent, const std::string& text, float size, Vec2 at) {
    engine::Label* label = parent.addChild(engine::Label::create(text, "arial.ttf", size));
    label->setPosition(at);
    return label;
}

}  // namespace

// Pairs each colour that gets a plate with its place in the layout. Two players on colours 1 and 3
// give colour 1 at (129, 45) and colour 3 at (387, 45).
std::vector<NamePlate> namePlatesOf(const playareaInfo& record) {
    const int count = record.TotalNoPlayer_Original;
    const auto layout = std::find_if(std::begin(kPlates), std::end(kPlates),
                                     [count](const PlateLayout& l) { return l.count == count; });
    // A count outside 2 to 6 yields no plates, and the entry then shows just its texts and
    // buttons.
    if (layout == std::end(kPlates)) return {};
    std::vector<NamePlate> plates;
    if (count <= kFewPlayers) {
        // Stopping at count keeps the index inside the layout even if more colours are enabled.
        // With fewer enabled, fewer plates come back.
        for (int c = 1; c <= kBoardColours && plates.size() < static_cast<size_t>(count); ++c)
            if (record.isPlayerEnable[c]) plates.push_back({c, layout->at[plates.size()]});
        return plates;
    }
    // From four players on, colours 1 to count are all used and isPlayerEnable is not consulted.
    for (int c = 1; c <= count; ++c) plates.push_back({c, layout->at[static_cast<size_t>(c - 1)]});
    return plates;
}

void SavedGamesPopup::create(engine::Node& screen, EntryAction onDelete, EntryAction onPlay) {
    onDelete_ = std::move(onDelete);
    onPlay_ = std::move(onPlay);
    root_ = screen.addChild(engine::Layer::create(), ludo::kPopupZOrder);
    // Root and panel are both scaled to 0, so the popup stays hidden until it is opened.
    root_->setScale(0);
    engine::Sprite* dimming = addPicture(*root_, "BG_BLACK.png", kPopupCentre);
    dimming->setScale(BackgroundScale);
    panel_ = addPicture(*root_, "SG_Popup.png", kPopupCentre);
    panel_->setScale(0);
    const engine::Size size = panel_->contentSize();
    close_ =
        addPicture(*panel_, "Close.png", {size.width - kCornerInset, size.height - kCornerInset});
    close_->setScale(1, kButtonScaleY);
    list_ = panel_->addChild(engine::ListView::create(kListSize));
    // With this anchor kListAt is the middle of the list's bottom edge: the list spans x 45 to 565
    // and y 30 to 787 in the panel.
    list_->setAnchorPoint({0.5f, 0});
    list_->setPosition(kListAt);
    list_->setItemsMargin(kItemsMargin);
    list_->setTopPadding(kTopPadding);
}

void SavedGamesPopup::open() {
    // Its large pictures are decoded during the wait, not in the frame it appears.
    engine::director().preparePictures(*root_);
    ludo::openPopup(*root_, *panel_, ludo::kPopupOpenWait);
}

void SavedGamesPopup::close() {
    ludo::closePopup(*root_, *panel_);
}

void SavedGamesPopup::reload(const std::vector<playareaInfo>& records) {
    // Keeps the address, because rows are made later while scrolling. A temporary vector must not
    // be passed.
    records_ = &records;
    // Forgets the buttons of the former entries, so removeEntry can't retag nodes of an earlier
    // list.
    built_.clear();
    // Every entry is a panel picture; only those in view are made, as they scroll in.
    const float rowHeight = engine::Sprite::create(kEntryPicture)->contentSize().height;
    list_->setRows(static_cast<int>(records.size()), rowHeight,
                   [this](int row) { return makeEntry(row); });
}

// Takes a record index and changes the list alone. The vector behind records_ has to lose the same
// record, or rows made afterwards would show the wrong match.
void SavedGamesPopup::removeEntry(int index) {
    const int rows = list_->rowCount();
    if (index < 0 || index >= rows) return;
    // Rows run opposite to records: with five rows, record 1 is row 3.
    list_->removeRow(rows - 1 - index);
    // Entries above it stand for records that moved down one place in the list.
    for (int row = 0; row < list_->rowCount(); ++row) {
        const auto it = built_.find(list_->rowNode(row));
        // A row without a built entry has no buttons to retag; makeEntry works out its index when
        // it is made.
        if (it == built_.end()) continue;
        // In that example four rows remain: row 2 held record 2 and now gets 4 - 1 - 2 = 1, while
        // the row below the gap keeps record 0.
        const int now = list_->rowCount() - 1 - row;
        it->second.remove->setTag(now);
        it->second.resume->setTag(now);
    }
}

std::unique_ptr<engine::Node> SavedGamesPopup::makeEntry(int row) {
    const int index = list_->rowCount() - 1 - row;
    // Guards against a list that was never loaded or holds more rows than there are records; such
    // a row gets no node.
    if (records_ == nullptr || index < 0 || static_cast<size_t>(index) >= records_->size())
        return nullptr;
    const playareaInfo& record = (*records_)[static_cast<size_t>(index)];
    auto made = engine::Sprite::create(kEntryPicture);
    engine::Sprite& entry = *made;
    addText(entry, record.saveGameTime, kDateFontSize, kDateAt);
    char gameType[64];
    std::snprintf(gameType, sizeof gameType, "Game Type : %d Players",
                  record.TotalNoPlayer_Original);
    addText(entry, gameType, kGameTypeFontSize, kGameTypeAt);
    for (const NamePlate& p : namePlatesOf(record)) {
        engine::Sprite* plate = addPicture(entry, numbered("name_plate_6_%d.png", p.colour), p.at);
        const engine::Size plateSize = plate->contentSize();
        engine::Label* name = addText(*plate, record.name[static_cast<size_t>(p.colour)],
                                      kPlateFontSize, {plateSize.width / 2, plateSize.height / 2});
        const float room = plateSize.width - kPlateMargin;
        const float width = name->contentSize().width;
        // Long names shrink evenly in both directions to fit, and short ones are never enlarged.
        // With room for 200, a name 250 wide gets scale 0.8.
        if (width > room) name->setScale(room / width);
    }
    engine::Node* remove = addButton(entry, "SG_close.png", kDeleteAt, index, onDelete_);
    engine::Node* resume = addButton(entry, "SG_play.png", kResumeAt, index, onPlay_);
    // Keyed by the node's address, which stays the same when ownership passes to the list through
    // the returned pointer.
    built_[&entry] = {remove, resume};
    return made;
}

engine::Node* SavedGamesPopup::addButton(engine::Sprite& entry, const char* picture, Vec2 at,
                                         int index, const EntryAction& action) {
    engine::Sprite* button = addPicture(entry, picture, at, 0, index);
    button->setScale(1, kButtonScaleY);
    // The handler reads the tag at the time of the tap instead of capturing index, which would be
    // out of date after a removal. action is captured by copy, but picture as a bare pointer, so
    // it must be a string literal or live as long as the handler.
    list_->setTapHandler(button, [action, picture](engine::Node* node, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began) {
            engine::log("Saved game %s touched, entry %d", picture, node->tag());
        } else if (phase == engine::TouchPhase::Ended) {
            playEffect(kClickSound);
            if (action) action(node->tag());
        }
    });
    return button;
}

}  // namespace menus
