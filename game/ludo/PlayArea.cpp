/*
 * Builds the four-player scene on top of the board core. The core calls createBoard, which runs
 * Create_PlayArea; that hands a layer to the core, adds panels, pictures and names, and then lets
 * the core add tokens and start the match. During play the core calls back to switch panels or
 * reveal a removed seat's picture.
 */
#include "ludo/PlayArea.h"

#include <cstdio>
#include <utility>

#include "ludo/board_layout.h"
#include "ludo/boards.h"
#include "ludo/match_trace.h"
#include "menus/menu_button.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

constexpr ludo::BoardConfig kPlayAreaConfig = [] {
    ludo::BoardConfig c = ludo::kFourPlayerTable;
    c.traceBoard = ludo::trace::kBoard4;
    c.homeDestination = shell::kMultiplayerSetup;
    return c;
}();

// Stretched names outlined in their own white.
constexpr ludo::NameLook kNameLook{.scaleX = 1.3f};

}  // namespace

// The core receives this object twice, as its scene and as the layer it adds nodes to.
PlayArea::PlayArea()
    : engine::LayerColor({255, 255, 255, 255}), core_(kPlayAreaConfig, *this, *this) {
    setClassName("PlayArea");
}

void PlayArea::Create_PlayArea() {
    const ludo::BoardTable& table = *kPlayAreaConfig.table;
    engine::Node* layer = core_.adoptBoardLayer(engine::Layer::create());
    panels_ = ludo::addSeatPanels(*layer, table);
    ludo::addBoardPicture(*layer, "PA_GameBoard1.png");
    boardPicture_ = ludo::addBoardPicture(*layer, "PA_GameBoard.png");

    const engine::Size boardSize = boardPicture_->contentSize();
    for (int p = 1; p <= table.seats; ++p) {
        names_[p] = ludo::addNameLabel(*layer, table, p, Player_name_color_wice[p], kNameLook);
        auto character = engine::Sprite::create(menus::numbered("PA_Char_4_%d.png", p));
        character->setPosition({boardSize.width / 2, boardSize.height / 2});
        // Stays hidden until showSeatLeft reveals it for a removed seat. Slots are numbered from
        // 1, like the seats.
        character->setVisible(false);
        characters_[p] = boardPicture_->addChild(std::move(character));
    }
    core_.addTokens();
    // Must come last: it shows tokens through the pointers addTokens stored and calls showOnTurn,
    // which needs panels_ filled.
    startPlayArea();
}

void PlayArea::showOnTurn(int seat, bool onTurn) {
    panels_[seat]->setPicture(onTurn ? "PA_Panel_1.png" : "PA_Panel_0.png");
}
