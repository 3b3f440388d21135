/*
 * Creates the board's sprites and labels. Each function sets its node up while still owning it,
 * then hands it to the layer with addChild and returns a bare pointer, so the layer is the owner
 * and the pointer lasts only as long as the node stays there. Whether a seat's panel or name shows
 * is settled once, from isPlayerEnable at the time of the call; a seat that leaves later has to be
 * hidden through the returned pointers.
 */
#include "ludo/board_layout.h"

#include <utility>

#include "ludo/board_core.h"
#include "shell/globals.h"

namespace ludo {

namespace {

constexpr float kPanelScale = 1.1f;
constexpr int kNameSize = 32;
constexpr engine::Vec2 kBoardCentre{384, 512};

}  // namespace

engine::Sprite* addSeatPanel(engine::Node& layer, const PanelPlace& place, bool shown) {
    auto panel = engine::Sprite::create("PA_Panel_0.png");
    panel->setAnchorPoint(place.anchor);
    panel->setFlippedX(place.flipX);
    panel->setFlippedY(place.flipY);
    panel->setPosition(place.position);
    panel->setScale(kPanelScale * kBaseScale);
    panel->setVisible(shown);
    return layer.addChild(std::move(panel));
}

std::array<engine::Sprite*, kSlots> addSeatPanels(engine::Node& layer, const BoardTable& table) {
    std::array<engine::Sprite*, kSlots> panels{};
    // Seats count from 1, so slot 0 and slots past table.seats stay null.
    for (int p = 1; p <= table.seats; ++p)
        panels[p] = addSeatPanel(layer, table.panel[p], isPlayerEnable[p]);
    return panels;
}

engine::Sprite* addBoardPicture(engine::Node& layer, const std::string& picture) {
    auto board = engine::Sprite::create(picture);
    board->setPosition(kBoardCentre);
    board->setScale(kBaseScale);
    return layer.addChild(std::move(board));
}

engine::Label* addNameLabel(engine::Node& layer, const BoardTable& table, int seat,
                            const std::string& text, const NameLook& look) {
    auto name = engine::Label::create(text, "arial.ttf", kNameSize);
    name->setScale(kBaseScale);
    // Has to follow setScale, which sets both axes and would undo the stretch.
    if (look.scaleX != 1) name->setScaleX(look.scaleX);
    name->setPosition(table.namePosition[seat]);
    name->setTextColor({255, 255, 255, 255});
    name->enableOutline(look.outline, look.outlineWidth);
    name->setVisible(isPlayerEnable[seat]);
    name->setRotation(table.nameRotation[seat]);
    return layer.addChild(std::move(name));
}

}  // namespace ludo
