#pragma once
// Interactive nodes that take touches themselves: image menu items inside a menu, a one-line
// edit box and a vertical scrolling list. They are served before plain touch listeners, topmost
// first, and swallow the touches they claim.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

class MenuItemImage : public Node {
public:
    MenuItemImage(std::string normal, std::string pressed, std::function<void(MenuItemImage*)> onClick);
    static std::unique_ptr<MenuItemImage> create(std::string normal, std::string pressed,
                                                 std::function<void(MenuItemImage*)> onClick) {
        return std::make_unique<MenuItemImage>(std::move(normal), std::move(pressed), std::move(onClick));
    }
    [[nodiscard]] NodeType type() const override { return NodeType::MenuItem; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    // The picture drawn now: the pressed one while a touch holds the item.
    [[nodiscard]] const std::string& picture() const { return selected_ ? pressed_ : normal_; }
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    void heldPictures(std::vector<const std::string*>& out) const override {
        out.push_back(&normal_);
        out.push_back(&pressed_);
    }

    // Driven by the owning Menu.
    void select() { selected_ = true; }
    void unselect() { selected_ = false; }
    void activate();

private:
    std::string normal_, pressed_;
    std::function<void(MenuItemImage*)> onClick_;
    bool enabled_ = true, selected_ = false;
};

// Holds menu items; a touch that begins on a shown, enabled item and ends on it clicks it.
class Menu : public Layer {
public:
    Menu();
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }
    [[nodiscard]] NodeType type() const override { return NodeType::Menu; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

private:
    bool enabled_ = true;
};

class EditBox;

struct EditBoxDelegate {
    virtual ~EditBoxDelegate() = default;
    virtual void editingDidBegin(EditBox*) {}
    virtual void textChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editingDidEnd(EditBox*) {}
    virtual void editingReturn(EditBox*) {}
};

// One line of text. The length limit counts characters (code points), never splitting one.
class EditBox : public Node {
public:
    EditBox(Size size, std::string backgroundPicture);
    static std::unique_ptr<EditBox> create(Size size, std::string backgroundPicture) {
        return std::make_unique<EditBox>(size, std::move(backgroundPicture));
    }
    [[nodiscard]] NodeType type() const override { return NodeType::EditBox; }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    void setFont(std::string font, float size);
    void setFontColor(Color3B c) { fontColor_ = c; }
    void setPlaceholder(std::string text) { placeholder_ = std::move(text); }
    void setPlaceholderFontColor(Color3B c) { placeholderColor_ = c; }
    void setMaxLength(int characters) { maxLength_ = characters; }
    [[nodiscard]] int maxLength() const { return maxLength_; }
    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);  // trimmed to the limit, no notification
    [[nodiscard]] const std::string& picture() const { return background_; }
    // Opening the keyboard makes this the box that receives typed text.
    void openKeyboard();
    void closeKeyboard();  // ends editing (editingDidEnd)
    [[nodiscard]] bool isEditing() const;

    // Typing, from the platform or the automation script.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void pressReturn();
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    void heldPictures(std::vector<const std::string*>& out) const override { out.push_back(&background_); }

    // The box that has the keyboard, or null.
    static EditBox* active();

private:
    std::string background_, font_ = "arial.ttf", text_, placeholder_;
    float fontSize_ = 30;
    Color3B fontColor_ = colors::white, placeholderColor_ = colors::white;
    int maxLength_ = -1;
    EditBoxDelegate* delegate_ = nullptr;
};

// Items stacked from the top with a margin, clipped to the list's box, scrolled by dragging
// (no bounce, hidden scroll bar). It swallows touches inside its box; a tap (press and release
// without a drag) reaches the touch handlers of an item's nodes. A long list can instead have
// rows made on demand (setRows): only the rows in the box exist as nodes.
class ListView : public Node {
public:
    explicit ListView(Size size);
    static std::unique_ptr<ListView> create(Size size) { return std::make_unique<ListView>(size); }
    [[nodiscard]] NodeType type() const override { return NodeType::List; }
    void setItemsMargin(float m) { margin_ = m; layoutItems(); }
    void setTopPadding(float p) { topPadding_ = p; layoutItems(); }
    [[nodiscard]] float itemsMargin() const { return margin_; }
    [[nodiscard]] float topPadding() const { return topPadding_; }
    // Items are laid out top to bottom in the order added; the list owns them.
    Node* pushBackItem(std::unique_ptr<Node> item);
    // Replaces the items with `count` rows of `rowHeight` (row 0 on top). A row is made by
    // `make` when it comes into the box, destroyed when it leaves it; rows in view stay as made.
    using RowMaker = std::function<std::unique_ptr<Node>(int row)>;
    void setRows(int count, float rowHeight, RowMaker make);
    // The rows below move up into its place; the others are kept.
    void removeRow(int row);
    [[nodiscard]] int rowCount() const { return rowCount_; }
    // The node of a row in view, null for a row not made.
    [[nodiscard]] Node* rowNode(int row) const;
    // The items below it move up into its place.
    void removeItem(Node* item);
    void removeAllItems();
    // In rows mode, the rows that exist, top first.
    [[nodiscard]] std::vector<Node*> items() const;
    // Scroll offset in units, 0 = top; clamped to the content.
    [[nodiscard]] float scrollOffset() const { return offset_; }
    void setScrollOffset(float offset);
    // How far the items reach below the bottom of the box (0 when they all fit).
    [[nodiscard]] float maxScrollOffset() const;
    // Places the items again, after one changed its size (pushBackItem does it itself).
    void layoutItems();
    // Per-node tap handlers inside items: a tap on the node's box calls began on press and
    // ended on release.
    void setTapHandler(Node* node, std::function<void(Node*, TouchPhase)> handler);
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    [[nodiscard]] bool hasRows() const { return static_cast<bool>(makeRow_); }
    void placeRow(int row, Node& node) const;
    // Makes the rows that came into the box and drops those that left it.
    void updateRows();

    float margin_ = 0, topPadding_ = 0, offset_ = 0;
    int rowCount_ = 0;
    float rowHeight_ = 0;
    RowMaker makeRow_;
    std::map<int, Node*> rows_;  // the rows made, by row
};

}  // namespace engine
