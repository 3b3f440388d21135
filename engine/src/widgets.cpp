// Menu items, the edit box and the list: their state and how they take touches.
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "core_internal.h"
#include "draw_order.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/log.h"
#include "text_utf8.h"
#include "widget_touch.h"

namespace engine {

namespace {

// A press that moves no further than this (design units) is still a tap.
constexpr float kTapSlop = 10;

// One line of well-formed text: control characters have no place in it.
std::string oneLine(std::string_view typed) {
    // Bad sequences are dealt with first, so the filter below works on whole characters. In UTF-8
    // the bytes of a multi-byte character are all 0x80 or above, so dropping bytes below 0x20 and
    // 0x7F can't cut one in half. A line break vanishes without leaving a space: "a\nb" becomes
    // "ab".
    std::string out = text::wellFormed(typed);
    std::erase_if(out, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    return out;
}

void callTapHandler(Node* node, TouchPhase phase) {
    Director::Impl& d = director().impl();
    const auto it = d.tapHandlers.find(node);
    if (it == d.tapHandlers.end()) return;
    const auto fn = it->second.fn;  // the handler may replace itself
    fn(node, phase);
}

// Nodes of the list's items that have a tap handler, shown, topmost first.
std::vector<Node*> tapTargetsTopmostFirst(ListView& list) {
    // A handler counts only if it was registered through this very list, and the list itself is
    // left out even if it has one. The order matters to began(), which stops at the first target
    // under the finger.
    const Director::Impl& d = director().impl();
    return draw_order::topmostFirst(list, [&d, &list](const Node& node) {
        const auto handler = d.tapHandlers.find(&node);
        return &node != &list && handler != d.tapHandlers.end() && handler->second.list == &list;
    });
}

}  // namespace

// --- menu items and menus

MenuItemImage::MenuItemImage(std::string normal, std::string pressed,
                             std::function<void(MenuItemImage*)> onClick)
    : normal_(std::move(normal)), pressed_(std::move(pressed)), onClick_(std::move(onClick)) {
    anchor_ = {0.5f, 0.5f};
    contentSize_ = pictureSize(normal_);
}

void MenuItemImage::activate() {
    if (!enabled_ || !onClick_) return;
    // Calling onClick_ directly would destroy the function while it runs if the click assigned a
    // new one.
    const auto fn = onClick_;  // the click may replace the item's handler
    fn(this);
}

Menu::Menu() = default;

// --- edit box

EditBox::EditBox(Size size, std::string backgroundPicture)
    : background_(std::move(backgroundPicture)) {
    anchor_ = {0.5f, 0.5f};
    contentSize_ = size;
}

void EditBox::setFont(std::string font, float size) {
    font_ = std::move(font);
    fontSize_ = size;
}

void EditBox::setText(std::string text) {
    // A negative maxLength_ means no limit, and the limit counts characters, not bytes. Unlike
    // insertText() and deleteBackward(), this does not tell the delegate.
    const std::string clean = oneLine(text);
    text_ = maxLength_ < 0 ? clean
                           : std::string(text::firstChars(clean, static_cast<size_t>(maxLength_)));
}

EditBox* EditBox::active() {
    // Goes through liveDirector() and answers null when there is none, so asking does not depend
    // on a director being there.
    const Director::Impl* d = liveDirector();
    return d ? d->activeEditBox : nullptr;
}

bool EditBox::isEditing() const {
    return active() == this;
}

void EditBox::openKeyboard() {
    if (isEditing()) return;
    // The other box closes first, so its delegate hears the end of editing before this one hears
    // the beginning, and the backend is told off, then on. The active box is set before the
    // delegate is called, so isEditing() is already true inside editingDidBegin().
    if (EditBox* other = active()) other->closeKeyboard();
    director().impl().activeEditBox = this;
    if (director().hasBackend()) director().backend().setTextInput(true);
    if (delegate_) delegate_->editingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!isEditing()) return;
    // Cleared before the delegate is called, so a closeKeyboard() from inside editingDidEnd()
    // stops at the check above instead of recursing.
    director().impl().activeEditBox = nullptr;
    if (director().hasBackend()) director().backend().setTextInput(false);
    if (delegate_) delegate_->editingDidEnd(this);
}

void EditBox::insertText(const std::string& utf8) {
    std::string typed = oneLine(utf8);
    if (maxLength_ >= 0) {
        const size_t have = text::charCount(text_);
        // The comparison guards an unsigned subtraction: with 5 allowed and 3 held there is room
        // for 2, but with 7 held the difference would wrap to a huge number. Typing that doesn't
        // fit is cut, not refused as a whole.
        const size_t room = have >= static_cast<size_t>(maxLength_) ? 0 : maxLength_ - have;
        typed = std::string(text::firstChars(typed, room));
    }
    if (typed.empty()) return;
    text_ += typed;
    if (delegate_) delegate_->textChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (text_.empty()) return;
    // Cuts from the start of the last character, so a character of several bytes goes in one step.
    text_.erase(text::lastCharStart(text_));
    if (delegate_) delegate_->textChanged(this, text_);
}

void EditBox::pressReturn() {
    // Editing ends first; the delegate then hears which key ended it.
    EditBoxDelegate* delegate = delegate_;
    // Does nothing when the box isn't being edited, yet the delegate still hears the return key.
    // The pointer was taken beforehand because editingDidEnd() may set another delegate.
    closeKeyboard();
    if (delegate) delegate->editingReturn(this);
}

// --- list

ListView::ListView(Size size) {
    contentSize_ = size;
}

Node* ListView::pushBackItem(std::unique_ptr<Node> item) {
    if (!item) return nullptr;
    if (hasRows()) {
        log("List: an item pushed onto a list of rows made on demand is dropped");
        return nullptr;
    }
    Node* raw = addChild(std::move(item));
    layoutItems();
    return raw;
}

void ListView::removeItem(Node* item) {
    if (item == nullptr || item->parent() != this) return;
    if (hasRows()) {
        // A made row must go through removeRow() so that the rows after it are renumbered and move
        // up. The return straight after that call matters: removeRow() replaces rows_, which this
        // loop is walking.
        for (const auto& [row, node] : rows_) {
            if (node == item) {
                removeRow(row);
                return;
            }
        }
        return;
    }
    item->removeFromParent();
    layoutItems();
}

void ListView::removeAllItems() {
    removeAllChildren();
    // rows_ holds plain pointers to children, so it has to be emptied together with them.
    rows_.clear();
    rowCount_ = 0;
    makeRow_ = nullptr;
    offset_ = 0;
}

void ListView::setRows(int count, float rowHeight, RowMaker make) {
    removeAllItems();
    // Without a maker the list simply stays empty, since the old content is already gone. Negative
    // counts and heights are taken as zero.
    if (!make) return;
    rowCount_ = std::max(0, count);
    rowHeight_ = std::max(0.0f, rowHeight);
    makeRow_ = std::move(make);
    updateRows();
}

void ListView::removeRow(int row) {
    if (!hasRows() || row < 0 || row >= rowCount_) return;
    // With rows 1, 2 and 3 made, removing row 2 keeps 1, takes 2 out of the tree and files 3 under
    // 2. The layoutItems() call at the end may ask makeRow_ for rows under the new numbering
    // before this method returns, so the caller's data must already lack the removed row.
    std::map<int, Node*> kept;
    for (const auto& [r, node] : rows_) {
        if (r < row) kept.emplace(r, node);
        if (r > row) kept.emplace(r - 1, node);
        if (r == row) node->removeFromParent();
    }
    rows_ = std::move(kept);
    --rowCount_;
    layoutItems();
}

Node* ListView::rowNode(int row) const {
    // Null for a row outside the view as well as for one whose maker gave nothing.
    const auto it = rows_.find(row);
    return it == rows_.end() ? nullptr : it->second;
}

std::vector<Node*> ListView::items() const {
    // Only the rows made at the moment are returned, in row order because the map is sorted by
    // row.
    if (hasRows()) {
        std::vector<Node*> out;
        for (const auto& [row, node] : rows_) out.push_back(node);
        return out;
    }
    std::vector<Node*> out = children();
    std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        return a->orderOfArrival() < b->orderOfArrival();
    });
    return out;
}

void ListView::layoutItems() {
    if (hasRows()) {
        // Made rows are placed first; setting the same offset again then clamps it to the new
        // content height and makes any rows that came into view.
        for (const auto& [row, node] : rows_) placeRow(row, *node);
        setScrollOffset(offset_);
        return;
    }
    // Each item's box goes against the left edge, below the one before it.
    float top = contentSize_.height - topPadding_;
    // With height 100, top padding 10 and margin 5, a first item 20 high fills 70 to 90 and the
    // next one starts at 65. Each item is shifted by the gap between its box and the wanted edges,
    // so its anchor doesn't matter.
    for (Node* item : items()) {
        const Rect box = item->boundingBox();
        item->setPosition(item->position() + Vec2{-box.minX(), top - box.maxY()});
        top -= box.size.height + margin_;
    }
    setScrollOffset(offset_);
}

void ListView::placeRow(int row, Node& node) const {
    // The place follows from the row number alone, using rowHeight_ and not the node's own height,
    // so rows can be placed without their neighbours being made. With height 300, padding 10, row
    // height 40 and margin 5, row 2 has its top at 200.
    const float top = contentSize_.height - topPadding_ - static_cast<float>(row) * (rowHeight_ + margin_);
    const Rect box = node.boundingBox();
    node.setPosition(node.position() + Vec2{-box.minX(), top - box.maxY()});
}

void ListView::updateRows() {
    // Finds the rows first to end - 1 that touch the view, measuring down from the top of the
    // content. With no padding, height 40, margin 10, offset 120 and a view of 100, the guess is
    // row 1, which ends at 90 and is skipped; rows 2 to 4 are kept, as row 5 starts at 250, past
    // 220.
    const float pitch = rowHeight_ + margin_;
    const auto rowTop = [&](int row) { return topPadding_ + static_cast<float>(row) * pitch; };
    int first = 0;
    // Starts one row early because the loop below only moves forward and could not correct a guess
    // that is too high. A pitch of zero would divide by zero, so the search then starts at row 0.
    if (pitch > 0) first = std::max(0, static_cast<int>((offset_ - topPadding_) / pitch) - 1);
    while (first < rowCount_ && rowTop(first) + rowHeight_ <= offset_) ++first;
    int end = first;
    while (end < rowCount_ && rowTop(end) < offset_ + contentSize_.height) ++end;
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it->first >= first && it->first < end) {
            ++it;
            continue;
        }
        // A row that scrolls out is forgotten and made anew when it returns, so anything that must
        // outlast scrolling belongs in the maker's data, not in the node.
        it->second->removeFromParent();
        it = rows_.erase(it);
    }
    for (int row = first; row < end; ++row) {
        if (rows_.count(row)) continue;
        std::unique_ptr<Node> made = makeRow_(row);
        // The gap isn't recorded, so the maker is asked for this row again at each update while it
        // is in view.
        if (!made) continue;
        Node* raw = addChild(std::move(made));
        placeRow(row, *raw);
        rows_.emplace(row, raw);
    }
}

float ListView::maxScrollOffset() const {
    if (hasRows()) {
        // Ten rows of 40 with margin 5 and padding 10 make 455; in a list 300 high that leaves 155
        // to scroll.
        const float content = topPadding_ + static_cast<float>(rowCount_) * rowHeight_ +
                              static_cast<float>(std::max(0, rowCount_ - 1)) * margin_;
        return std::max(0.0f, content - contentSize_.height);
    }
    // Items are laid out downwards from the top, so whatever lies below 0 is out of view: a lowest
    // edge at -80 allows an offset of 80. Starting from 0 keeps the result from going negative.
    float lowest = 0;
    for (const auto& item : children_) lowest = std::min(lowest, item->boundingBox().minY());
    return -lowest;
}

void ListView::setScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
    if (hasRows()) updateRows();
}

void ListView::setTapHandler(Node* node, std::function<void(Node*, TouchPhase)> handler) {
    if (!node) return;
    Director::Impl& d = director().impl();
    // An empty handler unregisters the node. Setting one again replaces the old entry, including
    // the list it belongs to.
    if (!handler) {
        d.tapHandlers.erase(node);
        return;
    }
    d.tapHandlers[node] = {this, std::move(handler)};
    d.involve(*node);
    d.involve(*this);
}

// --- touches

namespace widget_touch {

bool isWidget(const Node& node) {
    const NodeType t = node.type();
    return t == NodeType::Menu || t == NodeType::EditBox || t == NodeType::List;
}

bool began(Node& widget, const Touch& touch, TouchClaim& claim) {
    switch (widget.type()) {
        case NodeType::Menu: {
            if (!static_cast<Menu&>(widget).isEnabled()) return false;
            const auto isItem = [](const Node& n) { return n.type() == NodeType::MenuItem; };
            for (Node* node : draw_order::topmostFirst(widget, isItem)) {
                auto* item = static_cast<MenuItemImage*>(node);
                // Items that sit deeper than directly under this menu are passed over.
                if (item->parent() != &widget) continue;
                // A disabled item doesn't block the touch; an enabled one beneath it can still
                // take it.
                if (!item->isEnabled() || !containsWorldPoint(*item, touch.location)) continue;
                item->select();
                claim.pressed = item;
                return true;
            }
            return false;
        }
        case NodeType::EditBox:
            return containsWorldPoint(widget, touch.location);
        case NodeType::List: {
            if (!containsWorldPoint(widget, touch.location)) return false;
            auto& list = static_cast<ListView&>(widget);
            for (Node* target : tapTargetsTopmostFirst(list)) {
                // Only the topmost target under the finger hears the press. The list takes the
                // touch even when there is none, since the finger may go on to drag the content.
                if (!containsWorldPoint(*target, touch.location)) continue;
                claim.pressed = target;
                callTapHandler(target, TouchPhase::Began);
                break;
            }
            return true;
        }
        default:
            return false;
    }
}

void moved(TouchClaim& claim, const Touch& touch) {
    if (claim.widget->type() == NodeType::Menu && claim.pressed) {
        auto* item = static_cast<MenuItemImage*>(claim.pressed);
        // The touch stays with the item it began on: sliding off shows it unpressed, sliding back
        // presses it again, and other items never react.
        if (item->isShownInTree() && containsWorldPoint(*item, touch.location)) {
            item->select();
        } else {
            item->unselect();
        }
        return;
    }
    if (claim.widget->type() != NodeType::List) return;
    auto& list = static_cast<ListView&>(*claim.widget);
    Vec2 from = touch.previous;
    if (!claim.dragging) {
        const Vec2 d = touch.location - touch.start;
        // The straight distance from the start counts: (6, 8) is exactly 10 and still a tap, (8,
        // 8) is about 11.3 and starts a drag. Once dragging, this check is not made again, so
        // coming back near the start doesn't turn it into a tap.
        if (std::hypot(d.x, d.y) <= kTapSlop) return;
        // Past the slop the press is a drag: the content catches up with the finger at once.
        claim.dragging = true;
        from = touch.start;
        // Emptying claim.pressed here means the handler hears of the cancelling once; ended() and
        // cancelled() then find nothing to report.
        if (Node* pressed = std::exchange(claim.pressed, nullptr)) {
            callTapHandler(pressed, TouchPhase::Cancelled);
        }
    }
    // Both points are converted to the list's own space, so a scaled list still follows the
    // finger. Moving up from 100 to 130 adds 30 to the offset and brings lower content into view.
    const float dy = list.convertToNodeSpace(touch.location).y - list.convertToNodeSpace(from).y;
    list.setScrollOffset(list.scrollOffset() + dy);
}

void ended(const TouchClaim& claim, const Touch& touch) {
    switch (claim.widget->type()) {
        case NodeType::Menu: {
            if (!claim.pressed) return;
            auto* item = static_cast<MenuItemImage*>(claim.pressed);
            item->unselect();
            const auto& menu = static_cast<const Menu&>(*claim.widget);
            if (menu.isEnabled() && item->isEnabled() && item->isShownInTree() &&
                containsWorldPoint(*item, touch.location)) {
                // Comes last because the click runs the caller's code; the item isn't touched
                // after it.
                item->activate();
            }
            return;
        }
        case NodeType::EditBox: {
            auto& box = static_cast<EditBox&>(*claim.widget);
            // The keyboard opens on release, and only if the finger is still over the box.
            if (containsWorldPoint(box, touch.location)) box.openKeyboard();
            return;
        }
        case NodeType::List:
            if (claim.pressed && !claim.dragging) {
                // A release outside the pressed node reaches its handler as Cancelled, so Ended
                // can be read as a completed tap.
                const bool inside = containsWorldPoint(*claim.pressed, touch.location);
                callTapHandler(claim.pressed, inside ? TouchPhase::Ended : TouchPhase::Cancelled);
            }
            return;
        default:
            return;
    }
}

void cancelled(const TouchClaim& claim) {
    // An edit box never sets claim.pressed, so there is nothing to undo for it.
    if (!claim.pressed) return;
    if (claim.widget->type() == NodeType::Menu) {
        static_cast<MenuItemImage*>(claim.pressed)->unselect();
    } else if (claim.widget->type() == NodeType::List && !claim.dragging) {
        callTapHandler(claim.pressed, TouchPhase::Cancelled);
    }
}

}  // namespace widget_touch

}  // namespace engine
