// The edit box (character limit, delegate, keyboard) and the list (layout, scroll, tap vs drag).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets.h"

namespace {

using namespace engine;
using core_fixture::CoreTest;
using core_fixture::HeardTouches;

struct Notes : EditBoxDelegate {
    std::vector<std::string> seen;
    void editingDidBegin(EditBox*) override { seen.push_back("begin"); }
    void textChanged(EditBox*, const std::string& text) override { seen.push_back("text " + text); }
    void editingDidEnd(EditBox*) override { seen.push_back("end"); }
    void editingReturn(EditBox*) override { seen.push_back("return"); }
};

class CoreWidgets : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        layer = startScene();
        layer->addTouchListener(heard.listener());
    }
    EditBox* addBox(int maxLength) {
        EditBox* box = layer->addChild(EditBox::create({600, 100}, "item.png"));
        box->setPosition(384, 500);
        box->setMaxLength(maxLength);
        box->setDelegate(&notes);
        return box;
    }
    Layer* layer = nullptr;
    HeardTouches heard;
    Notes notes;
};

bool wellFormedUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

TEST_F(CoreWidgets, TenCharacterLimitNeverSplitsACharacter) {
    struct Case {
        std::string before, typed, after;
    };
    // Characters of one to four bytes; the limit counts characters, not bytes.
    const std::vector<Case> cases{
        {"", "abcdefghij", "abcdefghij"},
        {"", "abcdefghijk", "abcdefghij"},
        {"abcdefghi", "\u20ac\U0001F600", "abcdefghi\u20ac"},
        {"abcdefghi", "\U0001F600x", "abcdefghi\U0001F600"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "\u4e2d\u6587\u5b57",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u4e2d\u6587"},
        {"abcdefghij", "z", "abcdefghij"},
        {"", "a\xE2\x82", "a\uFFFD"},          // a cut-off character becomes a replacement
        {"", "line\none\ttab", "lineonetab"},  // one line: control characters are dropped
    };
    for (const Case& c : cases) {
        EditBox* box = addBox(10);
        box->setText(c.before);
        ASSERT_EQ(box->text(), c.before);
        box->insertText(c.typed);
        EXPECT_EQ(box->text(), c.after) << c.typed;
        EXPECT_TRUE(wellFormedUtf8(box->text())) << c.typed;
    }
    EditBox* box = addBox(10);
    box->setText("0123456789\u20ac more");  // setText trims to the limit too
    EXPECT_EQ(box->text(), "0123456789");
    box->setText("ab\u20ac\U0001F600");
    box->deleteBackward();
    EXPECT_EQ(box->text(), "ab\u20ac");
    box->deleteBackward();
    EXPECT_EQ(box->text(), "ab");
}

TEST_F(CoreWidgets, DelegateHearsBeginChangesAndEnd) {
    EditBox* box = addBox(3);
    box->openKeyboard();
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::active(), box);
    director().postText("ab");
    director().postText("cd");  // only "c" fits
    director().postText("e");   // nothing fits: no change, no note
    director().postBackspace();
    frames(1);
    director().postReturn();
    frames(1);
    EXPECT_EQ(notes.seen, (std::vector<std::string>{"begin", "text ab", "text abc", "text ab",
                                                    "end", "return"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(backend->textInput, (std::vector<bool>{true, false}));

    // Typing with no open box goes nowhere.
    director().postText("zz");
    frames(1);
    EXPECT_EQ(box->text(), "ab");

    notes.seen.clear();
    box->openKeyboard();
    box->closeKeyboard();
    box->closeKeyboard();
    EXPECT_EQ(notes.seen, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(CoreWidgets, OpeningAnotherBoxEndsTheFirstAndLeavingEndsEditing) {
    EditBox* first = addBox(-1);
    EditBox* second = addBox(-1);
    first->openKeyboard();
    second->openKeyboard();
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(notes.seen, (std::vector<std::string>{"begin", "end", "begin"}));
    second->removeFromParent();
    EXPECT_EQ(EditBox::active(), nullptr);
    EXPECT_EQ(notes.seen.back(), "end");
}

TEST_F(CoreWidgets, TappingABoxOpensItAndSwallowsTheTouch) {
    EditBox* box = addBox(10);
    tap(384, 500);
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(heard.phases.empty());
    box->closeKeyboard();
    box->setVisible(false);
    tap(384, 500);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(heard.phases.size(), 2u);
}

class CoreList : public CoreWidgets {
  protected:
    // A 200 x 300 list at (100, 100) with five 100 x 50 items, 10 apart, 5 below the top.
    void SetUp() override {
        CoreWidgets::SetUp();
        list = layer->addChild(ListView::create({200, 300}));
        list->setPosition(100, 100);
        list->setTopPadding(5);
        list->setItemsMargin(10);
        for (int i = 0; i < 5; ++i) {
            auto item = Node::create();
            item->setContentSize({100, 50});
            Node* it = list->pushBackItem(std::move(item));
            Node* button = it->addChild(Sprite::create("item.png"));
            button->setPosition(50, 25);
            list->setTapHandler(button, [this, i](Node*, TouchPhase phase) {
                taps.push_back(std::to_string(i) + phaseName(phase));
            });
            items.push_back(it);
        }
    }
    static const char* phaseName(TouchPhase p) {
        switch (p) {
            case TouchPhase::Began:
                return " began";
            case TouchPhase::Moved:
                return " moved";
            case TouchPhase::Ended:
                return " ended";
            case TouchPhase::Cancelled:
                break;
        }
        return " cancelled";
    }
    ListView* list = nullptr;
    std::vector<Node*> items;
    std::vector<std::string> taps;
};

TEST_F(CoreList, ItemsStackFromTheTop) {
    // Tops at 295, 235, 175, 115, 55 in the list; the last ends 5 above the bottom, so all fit.
    for (size_t i = 0; i < items.size(); ++i) {
        const Rect box = items[i]->boundingBox();
        EXPECT_EQ(box.minX(), 0) << i;
        EXPECT_EQ(box.maxY(), 295 - 60.0f * static_cast<float>(i)) << i;
    }
    EXPECT_EQ(list->items(), items);
    EXPECT_EQ(list->maxScrollOffset(), 0);
    list->setScrollOffset(100);
    EXPECT_EQ(list->scrollOffset(), 0);

    // A taller item pushes the rest down, and the list can then scroll by the overflow.
    items[0]->setContentSize({100, 80});
    list->layoutItems();
    EXPECT_EQ(items[4]->boundingBox().minY(), -25);
    list->setScrollOffset(100);
    EXPECT_EQ(list->scrollOffset(), 25);
    list->setScrollOffset(-3);
    EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(CoreList, TapReachesTheItemUnderIt) {
    // Item 1 spans 235..185 in the list, i.e. 335..285 on screen.
    tap(150, 310);
    EXPECT_EQ(taps, (std::vector<std::string>{"1 began", "1 ended"}));
    EXPECT_TRUE(heard.phases.empty());

    // A wobble within a few units is still a tap.
    taps.clear();
    post(TouchPhase::Began, 150, 310);
    frames(1);
    post(TouchPhase::Moved, 153, 314);
    frames(1);
    post(TouchPhase::Ended, 153, 314);
    frames(1);
    EXPECT_EQ(taps, (std::vector<std::string>{"1 began", "1 ended"}));

    // Between items the list still swallows the touch.
    taps.clear();
    tap(150, 280);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(heard.phases.empty());

    tap(350, 310);  // outside the list
    EXPECT_EQ(heard.phases.size(), 2u);
}

TEST_F(CoreList, DragScrollsAndCancelsThePress) {
    list->removeAllItems();
    items.clear();
    for (int i = 0; i < 10; ++i) {
        auto item = Node::create();
        item->setContentSize({100, 50});
        items.push_back(list->pushBackItem(std::move(item)));
    }
    // Ten items: 5 + 10 x 50 + 9 x 10 = 595 units of content in a 300-unit box.
    ASSERT_EQ(list->maxScrollOffset(), 295);
    Node* button = items[0]->addChild(Node::create());
    button->setContentSize({100, 50});
    list->setTapHandler(button, [this](Node*, TouchPhase p) { taps.push_back(phaseName(p)); });

    post(TouchPhase::Began, 150, 370);
    frames(1);
    post(TouchPhase::Moved, 150, 400);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 30);
    post(TouchPhase::Moved, 150, 440);
    frames(1);
    post(TouchPhase::Ended, 150, 440);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 70);
    EXPECT_EQ(taps, (std::vector<std::string>{" began", " cancelled"}));

    // Clamped at the end, no bounce; dragging back moves at once.
    post(TouchPhase::Began, 150, 120);
    frames(1);
    post(TouchPhase::Moved, 150, 900);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 295);
    post(TouchPhase::Moved, 150, 880);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 275);
    post(TouchPhase::Ended, 150, 880);
    frames(1);
    EXPECT_TRUE(heard.phases.empty());

    // Scrolled content is hit where it is drawn: item 5 now shows at the top of the box.
    taps.clear();
    Node* fifth = items[5]->addChild(Node::create());
    fifth->setContentSize({100, 50});
    list->setTapHandler(fifth, [this](Node*, TouchPhase p) { taps.push_back(phaseName(p)); });
    // Item 5 spans -55..-5 in the list; scrolled up 275 it shows at 320..370 on screen.
    const Vec2 centre = fifth->convertToWorldSpace({50, 25});
    EXPECT_NEAR(centre.y, 345, 1e-3);
    tap(150, centre.y);
    EXPECT_EQ(taps, (std::vector<std::string>{" began", " ended"}));
}

// Rows made on demand: the list of the fixture's box (200 x 300, 5 below the top, 10 apart)
// with 100 rows of 50; row r's tap target reports "r".
class CoreListRows : public CoreList {
  protected:
    void SetUp() override {
        CoreList::SetUp();
        list->setRows(100, 50, [this](int row) {
            ++made;
            auto node = Node::create();
            node->setContentSize({100, 50});
            Node* target = node->addChild(Node::create());
            target->setContentSize({100, 50});
            list->setTapHandler(target, [this, row](Node*, TouchPhase p) {
                taps.push_back(std::to_string(row) + phaseName(p));
            });
            return node;
        });
    }
    [[nodiscard]] std::vector<int> rowsMade() const {
        std::vector<int> rows;
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->rowNode(r) != nullptr) rows.push_back(r);
        return rows;
    }
    int made = 0;
};

TEST_F(CoreListRows, OnlyTheRowsInTheBoxAreMadeAndOthersScrollInWhereTheyBelong) {
    // Rows start at 5, 65, ..., 245, 305: five reach into the 300-unit box.
    EXPECT_EQ(rowsMade(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->items().size(), 5u);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(list->rowNode(1)->boundingBox().maxY(), 235);
    // 5 + 100 x 50 + 99 x 10 units of content.
    EXPECT_EQ(list->maxScrollOffset(), 5995 - 300);

    // A drag of 400 units from row 4: rows 6 to 11 are in the box, the first ones are gone.
    post(TouchPhase::Began, 150, 150);
    frames(1);
    post(TouchPhase::Moved, 150, 550);
    frames(1);
    post(TouchPhase::Ended, 150, 550);
    frames(1);
    EXPECT_EQ(list->scrollOffset(), 400);
    EXPECT_EQ(rowsMade(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(list->children().size(), 6u);
    // Row 7 starts 425 below the top: 25 below the box's top once scrolled, 275..375 on screen.
    EXPECT_EQ(list->rowNode(7)->boundingBox().maxY(), 300 - 425);
    tap(150, 350);
    EXPECT_EQ(taps, (std::vector<std::string>{"4 began", "4 cancelled", "7 began", "7 ended"}));

    // To the end: the last row closes the content.
    list->setScrollOffset(1e6f);
    EXPECT_EQ(rowsMade().back(), 99);
    EXPECT_EQ(list->rowNode(99)->boundingBox().minY(), 300 - 5995);
}

TEST_F(CoreListRows, RemovingARowMovesTheOnesBelowUpAndKeepsTheRest) {
    Node* above = list->rowNode(0);
    Node* below = list->rowNode(3);
    list->removeRow(2);
    EXPECT_EQ(list->rowCount(), 99);
    EXPECT_EQ(list->rowNode(0), above);
    EXPECT_EQ(list->rowNode(2), below);
    EXPECT_EQ(below->boundingBox().maxY(), 175);
    // The row that came into the box at the bottom was made; the kept ones were not made again.
    EXPECT_EQ(rowsMade(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(made, 6);
}

}  // namespace
