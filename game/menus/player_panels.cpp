/*
 * Builds a layer for each player count on one content node and switches between them by scale.
 * create fills the tables of rows, pairs and colour tokens that the later calls index, so it comes
 * first and runs once. The hit tests report what was touched and change nothing; the caller then
 * passes its decision to showPair, showThreePlayerColour or setName, which update the pictures.
 * Players, pairs, colours and counts are numbered from 1, while the row vectors start at 0.
 */
#include "menus/player_panels.h"

#include "menus/menu_button.h"
#include "shell/globals.h"

namespace menus {

namespace {

using engine::Vec2;

constexpr Vec2 kPanelAt{0, -40};
constexpr float kNameFontSize = 30;
constexpr float kLabelX = 10;
constexpr float kLabelY = 27;
constexpr float kTwoPlayerLabelY = 31.5f;

// Panels with one row per player, top to bottom.
struct ListPanelLook {
    float boxX;
    float tokenX;
    float tokenScale;
    std::array<float, kMaxPlayers> rowY;  // rows 1 .. count
};
// Indexed by player count. The entries for 0 to 3 are blank because the panels for two and three
// players have their own layouts. Row 3 of five players, for example, is rowY[2] = 435.
constexpr ListPanelLook kListPanels[kMaxPlayers + 1] = {
    {},
    {},
    {},
    {},
    {455, 220, 1.0f, {600, 500, 400, 300}},
    {455, 220, 0.64f, {615, 525, 435, 345, 255}},
    {455, 220, 0.64f, {645, 565, 485, 405, 325, 245}},
};

// Two-player rows: name box picture, token colour, player and pair.
struct TwoPlayerRow {
    float y;
    int boxPicture;
    int tokenColour;
    int player;
    int pair;
};
constexpr float kTwoPlayerBoxX = 490;
constexpr float kTwoPlayerTokenX = 300;
constexpr float kTwoPlayerTokenScale = 0.8f;
// Each player has a row in both pairs: player 1 uses token 4 in pair 1 and token 1 in pair 2.
constexpr TwoPlayerRow kTwoPlayerRows[] = {
    {605, 1, 4, 1, 1}, {525, 2, 2, 2, 1}, {394, 3, 1, 1, 2}, {314, 4, 3, 2, 2}};
// Index 0 is unused. Each centre is midway between the rows of its pair: (605 + 525) / 2 = 565 and
// (394 + 314) / 2 = 354.
constexpr float kPairCentreY[3] = {0, 565, 354};
constexpr float kPairBoxX = 384;
constexpr float kTickX = 180;
// Rows and tokens sit at order 0, so the cover of the inactive pair is drawn over them.
constexpr int kCoverZ = 5;

constexpr float kThreePlayerBoxX = 540;
constexpr float kThreePlayerRowY[4] = {0, 615, 475, 335};
constexpr float kColourTokenX[5] = {0, 125, 200, 275, 350};
constexpr float kColourTokenScale = 0.9f;
constexpr int kThreePlayers = 3;
constexpr int kBoardColours = 4;

std::string nameBoxPicture(int n) {
    return numbered("LV_C_player_name_box_%d.png", n);
}

engine::Sprite* addToken(engine::Node& panel, int colour, Vec2 at, float scale, int z = 0) {
    engine::Sprite* token = addPicture(panel, numbered("cookery_%d.png", colour), at, z);
    token->setScale(scale);
    return token;
}

}  // namespace

void PlayerPanels::create(engine::Node& content, int maxPlayers) {
    // maxPlayers must lie between 3 and 6: the panels for two and three players are built in any
    // case, and the arrays end at index 6.
    maxPlayers_ = maxPlayers;
    for (int n = 2; n <= maxPlayers_; ++n) {
        panels_[n] = content.addChild(engine::Layer::create());
        panels_[n]->setPosition(kPanelAt);
        panels_[n]->setScale(0);
    }
    createTwoPlayerPanel();
    createThreePlayerPanel();
    for (int n = 4; n <= maxPlayers_; ++n) createListPanel(n);
}

NameRow PlayerPanels::addRow(int count, int player, int boxPicture, Vec2 boxAt, float labelY) {
    NameRow row;
    row.player = player;
    row.box = addPicture(*panels_[count], nameBoxPicture(boxPicture), boxAt);
    row.label =
        row.box->addChild(engine::Label::create(Player_name[player], "arial.ttf", kNameFontSize));
    // Anchored at its left edge, so names of different lengths start at the same x.
    row.label->setAnchorPoint({0, 0.5f});
    row.label->setPosition(kLabelX, labelY);
    return row;
}

void PlayerPanels::createTwoPlayerPanel() {
    engine::Node& panel = *panels_[2];
    for (int pair = 1; pair <= 2; ++pair) {
        const float y = kPairCentreY[pair];
        PairBlock& block = pairs_[pair];
        block.highlight = addPicture(panel, "choice_box_1.png", {kPairBoxX, y}, -1);
        block.cover = addPicture(panel, "choice_box_2_cover.png", {kPairBoxX, y}, kCoverZ);
        block.emptyTick = addPicture(panel, "color_green_no_selected.png", {kTickX, y});
        block.filledTick = addPicture(panel, "color_green_selected.png", {kTickX, y});
    }
    for (const TwoPlayerRow& r : kTwoPlayerRows) {
        NameRow row = addRow(2, r.player, r.boxPicture, {kTwoPlayerBoxX, r.y}, kTwoPlayerLabelY);
        // The pair has to be set before push_back copies the row, since rowAt filters on the
        // stored copy.
        row.pair = r.pair;
        rows_[2].push_back(row);
        addToken(panel, r.tokenColour, {kTwoPlayerTokenX, r.y}, kTwoPlayerTokenScale);
    }
}

void PlayerPanels::createThreePlayerPanel() {
    engine::Node& panel = *panels_[3];
    for (int p = 1; p <= kThreePlayers; ++p) {
        const float y = kThreePlayerRowY[p];
        // The colour picks both the name box picture and the frame's x, so it must be 1 to 4.
        // Colour 3 in row 1 puts the frame at (275, 615).
        const int colour = _3_PlayerSelectedColor[p];
        rows_[3].push_back(addRow(3, p, colour, {kThreePlayerBoxX, y}, kLabelY));
        // Order -1 keeps the frame behind the colour tokens.
        frames_[p] = addPicture(panel, "selected_frame.png", {kColourTokenX[colour], y}, -1);
        for (int c = 1; c <= kBoardColours; ++c)
            colourTokens_[p][c] = addToken(panel, c, {kColourTokenX[c], y}, kColourTokenScale);
    }
}

void PlayerPanels::createListPanel(int count) {
    const ListPanelLook& look = kListPanels[count];
    for (int p = 1; p <= count; ++p) {
        const float y = look.rowY[p - 1];
        rows_[count].push_back(addRow(count, p, p, {look.boxX, y}, kLabelY));
        addToken(*panels_[count], p, {look.tokenX, y}, look.tokenScale);
    }
}

void PlayerPanels::show(int count) {
    for (int n = 2; n <= maxPlayers_; ++n) panels_[n]->setScale(n == count ? 1 : 0);
}

const NameRow* PlayerPanels::rowAt(int count, Vec2 world, int activePair) const {
    // The check comes before any indexing, so an unsupported count is a plain miss.
    if (count < 2 || count > maxPlayers_) return nullptr;
    for (const NameRow& row : rows_[count]) {
        if (count == 2 && row.pair != activePair) continue;
        // The result points into rows_, so it stays usable as long as create adds no further rows.
        if (isTouched(*row.box, world)) return &row;
    }
    return nullptr;
}

void PlayerPanels::setName(int player, const std::string& name) {
    // Each panel has labels of its own, and the two-player panel has two for each player, so the
    // search doesn't stop at the first match.
    for (int n = 2; n <= maxPlayers_; ++n)
        for (const NameRow& row : rows_[n])
            if (row.player == player) row.label->setText(name);
}

// The empty tick needs no switching: the filled one was added after it at the same point and lies
// over it when visible. Any value other than 1 or 2 leaves both pairs covered.
void PlayerPanels::showPair(int combination) {
    for (int pair = 1; pair <= 2; ++pair) {
        const bool active = pair == combination;
        pairs_[pair].highlight->setVisible(active);
        pairs_[pair].filledTick->setVisible(active);
        pairs_[pair].cover->setVisible(!active);
    }
}

int PlayerPanels::pairCoverAt(Vec2 world) const {
    for (int pair = 1; pair <= 2; ++pair) {
        const engine::Sprite& cover = *pairs_[pair].cover;
        // After showPair(1) the cover of pair 2 is the visible one, so the answer is 2 or 0. A
        // touch on the active pair gives 0.
        if (cover.isVisible() && isTouched(cover, world)) return pair;
    }
    return 0;
}

// The token a row already uses is reported like the others, and so is a colour that another row
// holds; no such check is made here.
std::array<int, 2> PlayerPanels::colourTokenAt(Vec2 world) const {
    for (int p = 1; p <= kThreePlayers; ++p)
        for (int c = 1; c <= kBoardColours; ++c)
            if (isTouched(*colourTokens_[p][c], world)) return {p, c};
    return {0, 0};
}

void PlayerPanels::showThreePlayerColour(int row, int colour) {
    frames_[row]->setPosition(colourTokens_[row][colour]->position());
    // Rows are stored from 0, frames and tokens from 1. Row 2 with colour 4 moves frames_[2] to
    // (350, 475) and gives rows_[3][1] the fourth box picture. The global colour selection is not
    // written here.
    rows_[3][static_cast<size_t>(row - 1)].box->setPicture(nameBoxPicture(colour));
}

}  // namespace menus
