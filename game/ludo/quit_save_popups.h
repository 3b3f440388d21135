#pragma once
// The quit popup ("leave the match?") and the save popup that follows a confirmed quit ("keep
// it for later?", with the date-time text of the snapshot): a picture with a no and a yes
// button over a dimmed screen. Built hidden; the scene routes touches and flags.
#include <string>

#include "engine/node.h"

namespace ludo {

class YesNoPopup {
  public:
    void open();
    void close();
    [[nodiscard]] engine::Node* root() const { return root_; }
    [[nodiscard]] engine::Node* picture() const { return picture_; }
    [[nodiscard]] engine::Node* noButton() const { return no_; }
    [[nodiscard]] engine::Node* yesButton() const { return yes_; }

  protected:
    // At draw order 200 on `parent`, at scale 0.
    void create(engine::Node& parent, engine::Vec2 backgroundAt, const char* picture);

    engine::Node* root_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Node* no_ = nullptr;
    engine::Node* yes_ = nullptr;
};

class QuitPopup : public YesNoPopup {
  public:
    void create(engine::Node& parent);
};

class SavePopup : public YesNoPopup {
  public:
    void create(engine::Node& parent);
    // Opens with the date-time text the snapshot will keep.
    void open(const std::string& saveGameTime);
    [[nodiscard]] const engine::Label* dateLabel() const { return date_; }

  private:
    engine::Label* date_ = nullptr;
};

}  // namespace ludo
