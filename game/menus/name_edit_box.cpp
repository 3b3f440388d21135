#include "menus/name_edit_box.h"

#include "menus/menu_button.h"
#include "shell/globals.h"

namespace menus {

namespace {

constexpr engine::Size kSize{602, 110};
constexpr engine::Vec2 kAt{350, 112};
constexpr int kZ = 10;
// Above everything, the saved-games popup (order 200 in the tree) included.
constexpr float kGlobalZ = 10;
constexpr float kFontSize = 60;
constexpr engine::Vec2 kPlateAt{338, 56.5f};
constexpr engine::Vec2 kOkAt{610, 56.5f};
constexpr float kOkFontSize = 70;

}  // namespace

NameEditBox::~NameEditBox() {
    // The box outlives the screen's own fields by a moment while the children go.
    if (box_) box_->setDelegate(nullptr);
}

void NameEditBox::create(engine::Node& screen, int maxLength, engine::EditBoxDelegate* delegate) {
    box_ = screen.addChild(engine::EditBox::create(kSize, "player_name_editbox1.png"), kZ);
    box_->setPosition(kAt);
    box_->setScale(1, scale_y_dev);
    box_->setFont("Arial", kFontSize);
    box_->setFontColor(engine::colors::white);
    box_->setPlaceholder("Enter Your Name");
    box_->setPlaceholderFontColor(engine::colors::white);
    box_->setMaxLength(maxLength);
    box_->setDelegate(delegate);
    addPicture(*box_, "player_name_editbox.png", kPlateAt, -1);
    ok_ = box_->addChild(engine::Label::create(" OK ", "arial.ttf", kOkFontSize));
    ok_->setPosition(kOkAt);
    ok_->setTextColor({255, 0, 0, 255});
    // A global order is a node's own: the plate and OK go up with the box, in their tree order.
    box_->setGlobalZOrder(kGlobalZ);
    for (engine::Node* part : box_->children()) part->setGlobalZOrder(kGlobalZ);
    box_->setVisible(false);
}

void NameEditBox::open(const std::string& name) {
    box_->setText(name);
    box_->setVisible(true);
    box_->openKeyboard();
}

void NameEditBox::close() {
    box_->setVisible(false);
    box_->setText("");
    box_->closeKeyboard();
}

bool NameEditBox::isOkTouched(engine::Vec2 world) const {
    return isOpen() && isTouched(*ok_, world);
}

}  // namespace menus
