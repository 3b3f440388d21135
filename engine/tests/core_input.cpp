// Input: the global switch drops input, listeners hear what no widget took, menus click on a
// release inside the pressed item, key releases reach key listeners.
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

class CoreInput : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        layer = startScene();
        layer->addTouchListener(heard.listener());
    }
    // A menu item of 100 x 50 centred on (x, y), counting its clicks.
    MenuItemImage* addItem(Menu* menu, float x, float y, int* clicks, int z = 0) {
        MenuItemImage* item = menu->addChild(
            MenuItemImage::create("item.png", "item.png", [clicks](MenuItemImage*) { ++*clicks; }),
            z);
        item->setPosition(x, y);
        return item;
    }
    Layer* layer = nullptr;
    HeardTouches heard;
};

TEST_F(CoreInput, InputIsDroppedWhileTheSwitchIsOff) {
    std::vector<int> keys;
    auto keyListener = std::make_shared<KeyListener>();
    keyListener->released = [&](int code) { keys.push_back(code); };
    layer->addKeyListener(keyListener);

    director().setInputEnabled(false);
    post(TouchPhase::Began, 1, 1);
    director().postKeyRelease(kKeyBack);
    frames(1);
    director().setInputEnabled(true);
    frames(1);
    EXPECT_TRUE(heard.phases.empty()) << "input sent while off must not be kept for later";
    EXPECT_TRUE(keys.empty());

    // Sent while on, but the switch is off when the frame would deliver it: dropped too.
    post(TouchPhase::Began, 2, 2);
    director().setInputEnabled(false);
    frames(1);
    director().setInputEnabled(true);
    frames(1);
    EXPECT_TRUE(heard.phases.empty());

    // Sent while off and the switch back on before the frame: still dropped, never queued.
    director().setInputEnabled(false);
    post(TouchPhase::Began, 4, 4);
    director().postKeyRelease(kKeyBack);
    director().setInputEnabled(true);
    frames(1);
    EXPECT_TRUE(heard.phases.empty());
    EXPECT_TRUE(keys.empty());

    post(TouchPhase::Began, 3, 3);
    director().postKeyRelease(kKeyBack);
    frames(1);
    EXPECT_EQ(heard.phases, std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(keys, std::vector<int>{kKeyBack});
}

// A listener that hears keys while input is off gets every release, once, whatever the switch;
// the others keep to the switch at posting and at delivery.
TEST_F(CoreInput, AListenerForKeysWhileInputIsOffHearsThemAll) {
    std::vector<int> always, plain;
    auto backKey = std::make_shared<KeyListener>();
    backKey->released = [&](int code) { always.push_back(code); };
    backKey->whileInputOff = true;
    auto other = std::make_shared<KeyListener>();
    other->released = [&](int code) { plain.push_back(code); };
    layer->addKeyListener(backKey);
    layer->addKeyListener(other);

    director().setInputEnabled(false);
    director().postKeyRelease(1);  // off when posted and when delivered
    frames(1);
    director().postKeyRelease(2);  // off when posted, on when delivered
    director().setInputEnabled(true);
    frames(1);
    director().postKeyRelease(3);  // on when posted, off when delivered
    director().setInputEnabled(false);
    frames(1);
    director().setInputEnabled(true);
    director().postKeyRelease(4);
    frames(1);
    EXPECT_EQ(always, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(plain, std::vector<int>{4});
}

TEST_F(CoreInput, ListenersHearEveryTouchOfAnEventInRegistrationOrder) {
    std::vector<std::string> order;
    Node* first = layer->addChild(Node::create());
    Node* second = layer->addChild(Node::create());
    auto make = [&](const char* name) {
        auto l = std::make_shared<TouchListener>();
        l->moved = [&order, name](const std::vector<Touch>& t) {
            order.push_back(name + std::to_string(t.size()));
        };
        return l;
    };
    second->addTouchListener(make("second"));
    first->addTouchListener(make("first"));
    Node* hidden = layer->addChild(Node::create());
    hidden->setVisible(false);  // hidden nodes still hear: what takes touches is the scene's call
    hidden->addTouchListener(make("hidden"));
    auto outside = Node::create();
    outside->addTouchListener(make("outside"));  // not in the running scene: hears nothing

    director().postTouches(TouchPhase::Began, {Touch{1, {5, 5}}, Touch{2, {50, 50}}});
    frames(1);
    director().postTouches(TouchPhase::Moved, {Touch{1, {6, 7}}, Touch{2, {50, 60}}});
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"second2", "first2", "hidden2"}));

    // Start and previous point come from the touch's own history.
    Touch seen;
    auto tracker = std::make_shared<TouchListener>();
    tracker->moved = [&](const std::vector<Touch>& t) { seen = t.front(); };
    layer->addTouchListener(tracker);
    director().postTouches(TouchPhase::Moved, {Touch{1, {8, 9}}});
    frames(1);
    EXPECT_EQ(seen.start, (Vec2{5, 5}));
    EXPECT_EQ(seen.previous, (Vec2{6, 7}));
    EXPECT_EQ(seen.location, (Vec2{8, 9}));
}

TEST_F(CoreInput, MenuClicksOnReleaseInsideThePressedItem) {
    Menu* menu = layer->addChild(Menu::create());
    int clicks = 0;
    MenuItemImage* item = addItem(menu, 200, 300, &clicks);
    EXPECT_EQ(item->contentSize(), (Size{100, 50}));
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
        size_t heardByListener;
    };
    // The item covers (150..250, 275..325).
    const std::vector<Case> cases{
        {"tap on the item", {200, 300}, {200, 300}, 1, 0},
        {"release elsewhere on the item", {160, 280}, {240, 320}, 1, 0},
        {"slides off before release", {200, 300}, {400, 300}, 0, 0},
        {"begins outside, ends on the item", {400, 300}, {200, 300}, 0, 2},
        {"on the edge", {250, 325}, {250, 325}, 1, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        heard.phases.clear();
        post(TouchPhase::Began, c.down.x, c.down.y);
        frames(1);
        EXPECT_TRUE(item->isSelected() == (c.heardByListener == 0)) << c.what;
        post(TouchPhase::Moved, c.up.x, c.up.y);
        frames(1);
        post(TouchPhase::Ended, c.up.x, c.up.y);
        frames(1);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(item->isSelected()) << c.what;
        EXPECT_EQ(heard.phases.size(), c.heardByListener == 0 ? 0 : 3u) << c.what;
    }
}

TEST_F(CoreInput, HiddenOrDisabledItemsTakeNoTouches) {
    Menu* menu = layer->addChild(Menu::create());
    int clicks = 0;
    MenuItemImage* item = addItem(menu, 200, 300, &clicks);
    const std::vector<std::function<void(bool)>> switches{
        [item](bool on) { item->setVisible(on); }, [item](bool on) { item->setEnabled(on); },
        [item](bool on) { item->setScale(on ? 1.0f : 0.0f); },
        [menu](bool on) { menu->setVisible(on); }, [menu](bool on) { menu->setEnabled(on); }};
    for (size_t i = 0; i < switches.size(); ++i) {
        heard.phases.clear();
        switches[i](false);
        tap(200, 300);
        EXPECT_EQ(clicks, 0) << i;
        EXPECT_EQ(heard.phases.size(), 2u) << i << ": the touch goes on to the listeners";
        switches[i](true);
    }
    tap(200, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CoreInput, TopmostItemWinsAndOthersStayUntouched) {
    Menu* menu = layer->addChild(Menu::create());
    int below = 0, above = 0, other = 0;
    addItem(menu, 200, 300, &above, 1);
    addItem(menu, 220, 300, &below, 0);
    Menu* lower = layer->addChild(Menu::create(), -1);
    addItem(lower, 200, 300, &other);
    tap(210, 300);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(other, 0);
    tap(260, 300);  // only the lower item of the first menu reaches there
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(heard.phases.empty());
}

TEST_F(CoreInput, ItemsHitWhereTheyAreDrawn) {
    // A scaled and turned item inside a moved, scaled menu: hits follow the bounding box.
    Menu* menu = layer->addChild(Menu::create());
    menu->setPosition(100, 0);
    int clicks = 0;
    MenuItemImage* item = addItem(menu, 200, 300, &clicks);
    item->setRotation(90);
    item->setScale(2);
    // Turned a quarter and doubled: 100 wide, 200 high around (300, 300).
    tap(300, 395);
    EXPECT_EQ(clicks, 1);
    tap(360, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard.phases.size(), 2u);
}

TEST_F(CoreInput, ClickHandlerMayRemoveItsMenu) {
    Menu* menu = layer->addChild(Menu::create());
    int clicks = 0;
    MenuItemImage* item =
        menu->addChild(MenuItemImage::create("item.png", "item.png", [&](MenuItemImage*) {
            ++clicks;
            menu->removeFromParent();
        }));
    item->setPosition(200, 300);
    tap(200, 300);
    tap(200, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(layer->childCount(), 0u);
    EXPECT_EQ(heard.phases.size(), 2u);  // the second tap found no menu
}

TEST_F(CoreInput, TouchOfARemovedWidgetEndsQuietly) {
    Menu* menu = layer->addChild(Menu::create());
    int clicks = 0;
    addItem(menu, 200, 300, &clicks);
    post(TouchPhase::Began, 200, 300);
    frames(1);
    menu->removeFromParent();
    post(TouchPhase::Ended, 200, 300);
    frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(heard.phases, std::vector<TouchPhase>{TouchPhase::Ended});
}

}  // namespace
