#include "ludo/PlayArea.h"

#include <cstdio>
#include <utility>

#include "ludo/boards.h"
#include "ludo/match_trace.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

constexpr ludo::BoardConfig kPlayAreaConfig = [] {
    ludo::BoardConfig c;
    c.table = &ludo::board4;
    c.traceBoard = ludo::trace::kBoard4;
    c.layerScaleIPhone5 = 0.76f;
    c.layerScaleIPhoneX = 0.68f;
    c.homeDestination = shell::kMultiplayerSetup;
    return c;
}();

}  // namespace

std::unique_ptr<engine::Scene> PlayArea::createScene() {
    return ludo::createBoardScene<PlayArea>();
}

PlayArea::PlayArea() : engine::LayerColor({255, 255, 255, 255}), BoardHost(kPlayAreaConfig, *this) {
    setClassName("PlayArea");
}

void PlayArea::Create_PlayArea() {
    const ludo::BoardTable& table = *kPlayAreaConfig.table;
    engine::Node* layer = core_.adoptBoardLayer(engine::Layer::create());
    for (int p = 1; p <= table.seats; ++p) {
        const ludo::PanelPlace& place = table.panel[p];
        auto panel = engine::Sprite::create("PA_Panel_0.png");
        panel->setAnchorPoint(place.anchor);
        panel->setFlippedX(place.flipX);
        panel->setFlippedY(place.flipY);
        panel->setPosition(place.position);
        panel->setScale(1.1f * ludo::kBaseScale);
        panel->setVisible(isPlayerEnable[p]);
        panels_[p] = layer->addChild(std::move(panel));
    }
    auto under = engine::Sprite::create("PA_GameBoard1.png");
    under->setPosition({384, 512});
    under->setScale(ludo::kBaseScale);
    layer->addChild(std::move(under));
    auto board = engine::Sprite::create("PA_GameBoard.png");
    board->setPosition({384, 512});
    board->setScale(ludo::kBaseScale);
    boardPicture_ = layer->addChild(std::move(board));

    const engine::Size boardSize = boardPicture_->contentSize();
    for (int p = 1; p <= table.seats; ++p) {
        auto name = engine::Label::create(Player_name_color_wice[p], "arial.ttf", 32);
        name->setScale(ludo::kBaseScale);
        name->setScaleX(1.3f);
        name->setPosition(table.namePosition[p]);
        name->setTextColor({255, 255, 255, 255});
        name->enableOutline({255, 255, 255, 255}, 1);
        name->setVisible(isPlayerEnable[p]);
        name->setRotation(table.nameRotation[p]);
        names_[p] = layer->addChild(std::move(name));

        auto character = engine::Sprite::create(ludo::numberedPicture("PA_Char_4_%d.png", p));
        character->setPosition({boardSize.width / 2, boardSize.height / 2});
        character->setVisible(false);
        characters_[p] = boardPicture_->addChild(std::move(character));
    }
    core_.addTokens();
    startPlayArea();
}

void PlayArea::showOnTurn(int seat, bool onTurn) {
    panels_[seat]->setPicture(onTurn ? "PA_Panel_1.png" : "PA_Panel_0.png");
}
