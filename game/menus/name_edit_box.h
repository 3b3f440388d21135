#pragma once
// The name editor of the setup screens: a one-line edit box drawn above everything at
// (350, 112), with its plate behind the text and an " OK " label that commits, hidden while no
// name is being typed. The screen that holds it is its delegate.
#include <string>

#include "engine/node.h"
#include "engine/types.h"
#include "engine/widgets.h"

namespace menus {

class NameEditBox {
  public:
    NameEditBox() = default;
    ~NameEditBox();
    NameEditBox(const NameEditBox&) = delete;
    NameEditBox& operator=(const NameEditBox&) = delete;

    // Adds the box, hidden and empty, to the screen layer; names get at most maxLength
    // characters.
    void create(engine::Node& screen, int maxLength, engine::EditBoxDelegate* delegate);

    // Shows the box holding `name` and gives it the keyboard.
    void open(const std::string& name);
    // Hides and empties the box and takes the keyboard away.
    void close();

    [[nodiscard]] bool isOpen() const { return box_->isVisible(); }
    // The touch lies on " OK " while the box is shown.
    [[nodiscard]] bool isOkTouched(engine::Vec2 world) const;

    [[nodiscard]] engine::EditBox* box() const { return box_; }
    [[nodiscard]] engine::Label* okLabel() const { return ok_; }

  private:
    engine::EditBox* box_ = nullptr;
    engine::Label* ok_ = nullptr;
};

}  // namespace menus
