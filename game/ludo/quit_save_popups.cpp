/*
 * Builds a picture with two buttons under a root of scale 0, then opens and closes it through the
 * shared popup motion. Each node is configured while still owned here, then moved into its parent,
 * which hands back the plain pointer that the class keeps. The create call must come before open
 * or close, since both dereference those pointers.
 */
#include "ludo/quit_save_popups.h"

#include <utility>

#include "ludo/popup_motion.h"
#include "shell/globals.h"

namespace ludo {

namespace {

constexpr float kButtonY = 100;

}  // namespace

void YesNoPopup::create(engine::Node& parent, engine::Vec2 backgroundAt, const char* picture) {
    auto root = engine::LayerColor::create({0, 0, 0, 0});
    root->setScale(0);
    auto background = engine::Sprite::create("BG_BLACK.png");
    background->setPosition(backgroundAt);
    background->setScale(BackgroundScale);
    root->addChild(std::move(background));

    auto pic = engine::Sprite::create(picture);
    pic->setPosition({384, 512});
    pic->setScale(0);
    // The buttons are children of the picture, so their places are measured in its unscaled width:
    // a width of 600 puts them at 150 and 450.
    const float w = pic->contentSize().width;
    auto no = engine::Sprite::create("removeplayer_no.png");
    no->setPosition({w * 0.25f, kButtonY});
    no_ = pic->addChild(std::move(no));
    auto yes = engine::Sprite::create("removeplayer_yes.png");
    yes->setPosition({w * 0.75f, kButtonY});
    yes_ = pic->addChild(std::move(yes));
    picture_ = root->addChild(std::move(pic));
    root_ = parent.addChild(std::move(root), kPopupZOrder);
}

void YesNoPopup::open() {
    openPopup(*root_, *picture_, kPopupOpenWait);
}

void YesNoPopup::close() {
    closePopup(*root_, *picture_);
}

void QuitPopup::create(engine::Node& parent) {
    YesNoPopup::create(parent, {320, 568}, "Quit_popup.png");
}

void SavePopup::create(engine::Node& parent) {
    YesNoPopup::create(parent, {384, 512}, "SaveGame_Popup.png");
    auto date = engine::Label::create("", "arial.ttf", 32);
    // Needs picture_, so the base create has to run first.
    date->setPosition({picture_->contentSize().width / 2, 190});
    date->setTextColor({255, 255, 255, 255});
    date_ = picture_->addChild(std::move(date));
}

void SavePopup::open(const std::string& saveGameTime) {
    // The text is set before the motion starts, so the popup never grows in with the time of an
    // earlier opening.
    date_->setText(saveGameTime);
    YesNoPopup::open();
}

}  // namespace ludo
