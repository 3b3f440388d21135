/*
 * Builds one hidden root holding two panels, a seat list and a confirmation, and moves between
 * them by scaling. Opening the list raises the root; choosing a seat swaps the panels while the
 * root stays up; either close call shrinks its own panel and then drops the root. The chosen seat
 * is stored as the yes button's tag, which seatToRemove reads back.
 */
#include "ludo/remove_player_popup.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ludo/popup_motion.h"
#include "shell/globals.h"

namespace ludo {

namespace {

const engine::Vec2 kCentre{384, 512};
constexpr float kPanelScaleY = 0.8f;

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Positions a node, gives it to the parent and returns a typed pointer that does not own it.
template <class T>
T* place(engine::Node& parent, std::unique_ptr<T> node, engine::Vec2 at) {
    node->setPosition(at);
    return parent.addChild(std::move(node));
}

}  // namespace

void RemovePlayerPopup::create(engine::Node& parent, int seats,
                               const std::array<std::string, kSlots>& names,
                               const RemoveListLayout& layout) {
    // Slot 0 of the row and name arrays is unused, so the highest seat they can hold is kSlots -
    // 1.
    seats_ = std::min(seats, kSlots - 1);
    auto root = engine::LayerColor::create({0, 0, 0, 235});
    root->setScale(0);
    auto inner = engine::Layer::create();
    // This vertical scale reaches the list panel alone; the confirmation hangs directly from the
    // root.
    inner->setScale(1, scale_y_dev);
    auto list = engine::Sprite::create("removeplayer_panel_1.png");
    list->setScale(0);
    engine::Sprite* panel = place(*inner, std::move(list), kCentre);
    const float w = panel->contentSize().width;

    for (int p = 1; p <= seats_; ++p) {
        // Rows run downwards from seat 1: the default layout gives 600, 490, 380 and 270 for four
        // seats.
        const float y = layout.firstRowY - layout.rowStep * static_cast<float>(p - 1);
        place(*panel, engine::Sprite::create(numbered("removeplayer_box_%d.png", p)), {w / 2, y});
        auto token = engine::Sprite::create(numbered("cookery_%d.png", p));
        token->setScale(0.9f);
        place(*panel, std::move(token), {130, y});
        auto name = engine::Label::create(names[p], "angrybirds_regular.ttf", 32);
        name->setAnchorPoint({0, 0.5f});
        name->setTextColor({255, 255, 255, 255});
        name->enableOutline({0, 0, 0, 255}, 3);
        place(*panel, std::move(name), {160, y - 3});
        rows_[p].button =
            place(*panel, engine::Sprite::create("removeplayer_closed.png"), {438, y});
        auto cover = engine::Sprite::create("removeplayer_black_box.png");
        cover->setVisible(false);
        rows_[p].cover = place(*panel, std::move(cover), {w / 2, y});
    }
    close_ = place(*panel, engine::Sprite::create("removeplayer_back.png"), {w / 2, 80});
    list_ = panel;
    root->addChild(std::move(inner));

    auto confirm = engine::Sprite::create("removeplayer_panel_2.png");
    confirm->setScale(0);
    engine::Sprite* second = place(*root, std::move(confirm), kCentre);
    const float w2 = second->contentSize().width;
    confirmToken_ = place(*second, engine::Sprite::create("cookery_1.png"), {290, 155});
    no_ = place(*second, engine::Sprite::create("removeplayer_no.png"), {w2 * 0.25f, 80});
    yes_ = place(*second, engine::Sprite::create("removeplayer_yes.png"), {w2 * 0.75f, 80});
    // Tag 0 stands for no seat, since seats count from 1; it holds until the first confirmation
    // opens.
    yes_->setTag(0);
    confirm_ = second;
    root_ = parent.addChild(std::move(root), kPopupZOrder);
}

void RemovePlayerPopup::openList(SeatFlags isPlayerEnable) {
    // Covers are worked out anew at each opening, so a seat that has left since the last one is
    // covered now.
    for (int p = 1; p <= seats_; ++p) rows_[p].cover->setVisible(!isPlayerEnable[p]);
    openPopup(*root_, *list_, kPopupOpenWait, 1, kPanelScaleY);
}

void RemovePlayerPopup::openConfirmation(int seat) {
    // The token picture and the tag change together, before the panel grows, so the seat shown is
    // the one seatToRemove reports.
    confirmToken_->setPicture(numbered("cookery_%d.png", seat));
    yes_->setTag(seat);
    // Both panels move at once without a wait, because the root is already at full size.
    shrinkPicture(*list_);
    growPicture(*confirm_, 1, kPanelScaleY);
}

void RemovePlayerPopup::closeList() {
    closePopup(*root_, *list_);
}

void RemovePlayerPopup::closeConfirmation() {
    // The list was shrunk when the confirmation opened, so the confirmation is the panel to shrink
    // here. The tag is left alone, and seatToRemove still answers after closing.
    closePopup(*root_, *confirm_);
}

int RemovePlayerPopup::seatToRemove() const {
    return yes_->tag();
}

}  // namespace ludo
