// The global draw order: what draws after what, and which widget a touch reaches first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/draw.h"
#include "engine/renderer.h"
#include "engine/widgets.h"

namespace {

using namespace engine;
using core_fixture::CoreTest;

// Writes down the picture of every draw call, and the clips around them.
class DrawRecorder final : public Renderer {
  public:
    // The calls in order, separated by spaces, so that a whole drawing can be compared with one
    // string such as "[ ] after [ item ]".
    std::string drawn;

    // Ids count from 1 and are the index in names_ plus one. Asking twice for a picture gives two
    // ids with the same name, which does no harm because only names are recorded.
    TextureId texture(const std::string& picture) override {
        names_.push_back(picture);
        return {static_cast<int>(names_.size())};
    }
    // Text is recorded under its own characters, as if it were a picture of that name.
    TextureId text(const TextStyle&, const std::string& utf8) override { return texture(utf8); }
    [[nodiscard]] Size textureSize(TextureId) const override { return {10, 10}; }
    void drawTriangles(TextureId id, const Vertex*, int) override {
        // Undoes the plus one from texture(). Triangles without a valid texture have no name to
        // look up and are noted as "flat".
        note(id.valid() ? names_[static_cast<size_t>(id.value) - 1] : "flat");
    }
    void pushClip(const Rect&) override { note("["); }
    void popClip() override { note("]"); }

  private:
    // The separator goes in front of every entry but the first, so the string never ends in a
    // space.
    void note(const std::string& what) { drawn += (drawn.empty() ? "" : " ") + what; }
    std::vector<std::string> names_;
};

// A 10 x 10 sprite whose picture is its name.
Sprite* add(Node& parent, const std::string& name, float global = 0, int local = 0) {
    auto s = Sprite::create(name);
    // Sprites otherwise take their size from the backend, which need not know these made-up names.
    s->setContentSize({10, 10});
    // Set on the sprite itself before it joins the parent; the local order goes in with addChild.
    s->setGlobalZOrder(global);
    return parent.addChild(std::move(s), local);
}

using CoreGlobalOrder = CoreTest;

// Each row builds a small tree and gives the names in the order they must be drawn. The tree order
// is worked out first, and global orders then rearrange it without disturbing equals.
TEST_F(CoreGlobalOrder, HigherGlobalOrdersDrawAfterLowerOnesAndEqualsKeepTreeOrder) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;
        const char* drawn;
    };
    const std::vector<Case> cases = {
        {"no global order: the tree order, negative local orders behind the parent",
         [](Scene& s) {
             Sprite* p = add(s, "p");
             add(*p, "m");
             add(*p, "n", 0, -1);
             add(s, "q");
         },
         "n p m q"},
        {"siblings",
         [](Scene& s) {
             add(s, "a");
             add(s, "b", 5);
             add(s, "c");
         },
         "a c b"},
        {"equal global orders keep the tree order, local orders included",
         [](Scene& s) {
             // The local orders give the tree order b, c, a. Global order 0 puts c first, and b
             // and a, equal at 2, stay as the tree had them.
             add(s, "a", 2, 1);
             add(s, "b", 2, -1);
             add(s, "c");
         },
         "c b a"},
        {"a nested node draws after the later siblings of its parent",
         [](Scene& s) {
             // In tree order x comes before q; its order 10 takes it out of its parent's place and
             // behind q.
             Sprite* p = add(s, "p");
             add(*p, "x", 10);
             add(s, "q");
         },
         "p q x"},
        {"the order is the node's own: its children keep theirs",
         [](Scene& s) {
             // k stays at 0 although its parent has 10, so the child is drawn before the parent.
             Sprite* h = add(s, "h", 10);
             add(*h, "k");
             add(s, "l");
         },
         "k l h"},
        {"several orders, fractions and negatives",
         [](Scene& s) {
             add(s, "a", 1.5f);
             add(s, "b", -1);
             add(s, "c", 1);
             add(s, "d");
         },
         "b d c a"},
        {"hidden and scale-0 subtrees draw nowhere, whatever their order",
         [](Scene& s) {
             add(s, "h", 10)->setVisible(false);
             // The child gets the highest order of all, to show that it can't escape a parent that
             // isn't drawn.
             add(*add(s, "z", 5), "zk", 20);
             // At this point z is the last child, since a is added only afterwards.
             s.children().back()->setScale(0);
             add(s, "a");
         },
         "a"},
        {"a list's item keeps the list's clip when it draws later",
         [](Scene& s) {
             ListView* list = s.addChild(ListView::create({100, 100}));
             list->pushBackItem(Node::create());
             // The sprite sits inside the plain node that the list holds, so the clip has to be
             // found from an ancestor further up than the direct parent.
             add(*list->items().front(), "item", 10);
             add(s, "after");
         },
         "[ ] after [ item ]"},  // the item holder first, in tree order
    };
    for (const Case& c : cases) {
        // A new scene and a new recorder for each row, so no names or ids carry over.
        auto scene = Scene::create();
        c.build(*scene);
        DrawRecorder recorder;
        drawScene(recorder, *scene);
        EXPECT_EQ(recorder.drawn, c.drawn) << c.what;
    }
}

class CoreGlobalOrderTouches : public CoreTest {
  public:
    // Public because the test calls it again before each row, which gives every row an empty layer
    // to build on.
    void SetUp() override {
        CoreTest::SetUp();
        layer = startScene();
    }
    // A menu with one item over (384, 500); a click is written down under its name.
    Menu* addMenu(const std::string& name, float global = 0) {
        Menu* menu = layer->addChild(Menu::create());
        // The order goes on the menu while its item stays at 0. Menus compete by their own order,
        // and the items' orders count inside the menu.
        menu->setGlobalZOrder(global);
        addItem(*menu, name);
        return menu;
    }
    MenuItemImage* addItem(Menu& menu, const std::string& name, float global = 0) {
        // The name is captured by value, since the handler runs long after this call has returned.
        auto item = MenuItemImage::create(
            "item.png", "item.png", [this, name](MenuItemImage*) { clicked.push_back(name); });
        item->setPosition(384, 500);
        item->setGlobalZOrder(global);
        return menu.addChild(std::move(item));
    }
    EditBox* addBox(float global = 0) {
        EditBox* box = layer->addChild(EditBox::create({600, 100}, "item.png"));
        // Same spot as the menu items, so that a tap there always has rivals to choose from.
        box->setPosition(384, 500);
        box->setGlobalZOrder(global);
        return box;
    }
    // The one that took a tap at (384, 500): a clicked item's name, "box", or nobody.
    std::string tapTaker() {
        tap(384, 500);
        // A box that takes a tap becomes the active one and writes nothing into clicked, so it is
        // asked about first.
        if (EditBox::active() != nullptr) return "box";
        return clicked.empty() ? "nobody" : clicked.back();
    }

    Layer* layer = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(CoreGlobalOrderTouches, TheTopmostInDrawOrderTakesTheTouch) {
    struct Case {
        const char* what;
        std::function<void(CoreGlobalOrderTouches&)> build;
        const char* taker;
    };
    const std::vector<Case> cases = {
        {"tree order alone: the later menu",
         [](CoreGlobalOrderTouches& t) {
             t.addMenu("first");
             t.addMenu("second");
         },
         "second"},
        {"a higher global order wins over a later place in the tree",
         [](CoreGlobalOrderTouches& t) {
             t.addMenu("first", 1);
             t.addMenu("second");
         },
         "first"},
        {"equal global orders: the later one",
         [](CoreGlobalOrderTouches& t) {
             t.addMenu("first", 3);
             t.addMenu("second", 3);
         },
         "second"},
        {"an edit box of order 10 under a menu added later at order 200 locally",
         [](CoreGlobalOrderTouches& t) {
             // Global order 10 against 0 decides before the local 200 is looked at.
             t.addBox(10);
             Menu* m = t.addMenu("menu");
             m->setLocalZOrder(200);
         },
         "box"},
        {"a menu nested deep inside a later layer still loses to a higher order",
         [](CoreGlobalOrderTouches& t) {
             t.addBox(1);
             Node* holder = t.layer->addChild(Layer::create(), 50);
             Menu* m = holder->addChild(Menu::create());
             t.addItem(*m, "nested");
         },
         "box"},
        {"within one menu, the item of the higher order",
         [](CoreGlobalOrderTouches& t) {
             // Three items share the spot with orders 0, 1 and 0. The last one is topmost by tree
             // order, yet the middle one must win.
             Menu* m = t.addMenu("low");
             t.addItem(*m, "high", 1);
             t.addItem(*m, "later");
         },
         "high"},
        {"a hidden widget of a high order takes nothing",
         [](CoreGlobalOrderTouches& t) {
             t.addBox(10)->setVisible(false);
             t.addMenu("menu");
         },
         "menu"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.build(*this);
        EXPECT_EQ(tapTaker(), c.taker) << c.what;
        // active() is static and tapTaker() asks it first, so a box opened by this row is closed
        // before the next one.
        if (EditBox* box = EditBox::active()) box->closeKeyboard();
    }
}

}  // namespace
