#include "ludo/plated_board.h"

#include <utility>

#include "engine/action.h"
#include "ludo/board_layout.h"
#include "menus/menu_button.h"
#include "shell/globals.h"

namespace ludo {

constexpr float kHighlightFade = 0.5f;
constexpr float kNameSize = 30;
// A name keeps this much of its plate free at the ends.
constexpr float kPlateMargin = 5;

// The board layer with the board picture, highlights, plates and names and the not-playing
// pictures of the colours 1 to TotalNoPlayer_Original, then their tokens.
void PlatedBoard::createBoard() {
    using namespace engine::act;
    const PlatedBoardLook& look = kind_.look;
    const BoardTable& table = *core_.config().table;
    engine::Node* layer = core_.adoptBoardLayer(engine::Layer::create());
    boardPicture_ = addBoardPicture(*layer, look.boardPicture);
    const engine::Size boardSize = boardPicture_->contentSize();
    const engine::Vec2 boardCentre{boardSize.width / 2, boardSize.height / 2};

    for (int p = 1; p <= core_.seats(); ++p) {
        auto highlight = engine::Sprite::create(menus::numbered(look.highlight, p));
        highlight->setPosition(boardCentre);
        highlight->runAction(repeatForever(seq(fadeOut(kHighlightFade), fadeIn(kHighlightFade))));
        highlight->setVisible(false);
        highlights_[p] = boardPicture_->addChild(std::move(highlight));

        auto plate = engine::Sprite::create(menus::numbered(look.plate, p));
        plate->setPosition(table.platePosition[p]);
        plate->setScale(kBaseScale);
        plate->setRotation(table.plateRotation[p]);
        plates_[p] = layer->addChild(std::move(plate));
        const engine::Size plateSize = plates_[p]->contentSize();
        auto name = engine::Label::create(Player_name_color_wice[p], "arial.ttf", kNameSize);
        name->setPosition({plateSize.width / 2, plateSize.height / 2});
        name->setTextColor({255, 255, 255, 255});
        name->setVisible(isPlayerEnable[p]);
        // A long name is narrowed to its plate rather than running over the board.
        const float room = plateSize.width - 2 * kPlateMargin;
        if (const float width = name->contentSize().width; width > room)
            name->setScale(room / width);
        names_[p] = plates_[p]->addChild(std::move(name));

        auto character = engine::Sprite::create(menus::numbered(look.character, p));
        character->setPosition(boardCentre);
        character->setVisible(false);
        characters_[p] = boardPicture_->addChild(std::move(character));
    }
    core_.addTokens();
    core_.startPlayArea();
}

}  // namespace ludo
