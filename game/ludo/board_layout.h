#pragma once
// The furniture the four-player table's boards lay on their board layer: seat panels, the
// board pictures and the name labels. The scenes choose what goes on them.
#include <array>
#include <string>

#include "engine/node.h"
#include "ludo/board_table.h"

namespace ludo {

// A seat panel ("PA_Panel_0.png", 1.1 x base scale) at its place, anchor and flips.
engine::Sprite* addSeatPanel(engine::Node& layer, const PanelPlace& place, bool shown);
// The table's seat panels, shown for the seats in play.
std::array<engine::Sprite*, kSlots> addSeatPanels(engine::Node& layer, const BoardTable& table);

// A picture of the whole board, centred at base scale.
engine::Sprite* addBoardPicture(engine::Node& layer, const std::string& picture);

struct NameLook {
    float scaleX = 1;  // a horizontal stretch over the base scale
    engine::Color4B outline{255, 255, 255, 255};
    int outlineWidth = 1;
};

// The seat's name in white "arial.ttf" 32 at the table's place and turn, shown while it plays.
engine::Label* addNameLabel(engine::Node& layer, const BoardTable& table, int seat,
                            const std::string& text, const NameLook& look);

}  // namespace ludo
