// The scene stack (covered scenes pause, replaced scenes end), removal deferred to the end of the
// frame, draw order, the scene trace, capture, and the sizes nodes take from the backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/trace.h"

namespace {

using namespace engine;
using core_fixture::CoreTest;

// Drives the director frame by frame and checks when scene changes, removals and captures take
// effect. Requests made between frames or from callbacks are only noted; the next step does its
// work first and carries them out at its end, so tests look both before and after frames(). Sixty
// frames make one second, which turns durations into frame counts and a move of 60 in one second
// into 1 per frame. Nodes are held by raw pointers that the tree owns, valid only until the frame
// in which the node is removed.
class CoreScenes : public CoreTest {
  protected:
    // Sinks refer to vectors local to a test, which are gone by now, so the sink is cleared before
    // the base class takes the rest down.
    void TearDown() override {
        trace::setSink(nullptr);
        CoreTest::TearDown();
    }
};

// Tells when it is destroyed.
class Watched : public Node {
  public:
    explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
    ~Watched() override { *destroyed_ = true; }

  private:
    // Points at a bool in the test, which has to outlive the node.
    bool* destroyed_;
};

// The caller gets ownership of the scene. The pointer handed out through layer belongs to that
// scene and lives only as long as it does.
std::unique_ptr<Scene> namedScene(const std::string& name, Layer** layer = nullptr) {
    auto scene = Scene::create();
    Layer* l = scene->addChild(Layer::create());
    // The main layer's class name is what screenName() and the scene trace report.
    l->setClassName(name);
    scene->setMainLayer(l);
    if (layer) *layer = l;
    return scene;
}

TEST_F(CoreScenes, CoveredSceneResumesWhereItStood) {
    Layer* below = startScene("Below");
    Node* n = below->addChild(Node::create());
    n->runAction(act::moveBy(1.0f, {60, 0}));
    int fired = 0;
    below->scheduleOnce([&] { ++fired; }, 1.0f, "t");
    frames(30);
    ASSERT_NEAR(n->position().x, 30, 1e-3);

    Layer* above = nullptr;
    director().pushScene(namedScene("Above", &above));
    Node* m = above->addChild(Node::create());
    m->runAction(act::moveBy(1.0f, {60, 0}));
    frames(1);  // the push takes effect at the end of this frame's work
    // 30 frames before the push and one more in the frame that carries it out.
    EXPECT_NEAR(n->position().x, 31, 1e-3);
    EXPECT_EQ(director().runningScene()->screenName(), "Above");
    EXPECT_FALSE(n->isRunning());
    frames(120);
    // Two seconds pass above without moving the covered node or firing its timer.
    EXPECT_NEAR(n->position().x, 31, 1e-3);
    EXPECT_EQ(fired, 0);
    // Exact on purpose: a finished move ends on its target, with no rounding left over.
    EXPECT_EQ(m->position().x, 60);
    // Paused work is kept, not cancelled; the action and the timer are still there to go on.
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    EXPECT_TRUE(below->isScheduled("t"));

    director().popScene();
    frames(1);
    EXPECT_EQ(director().runningScene()->screenName(), "Below");
    // The pop also waits for the end of its frame, so the scene below hasn't advanced yet.
    EXPECT_NEAR(n->position().x, 31, 1e-3);
    // 31 + 28 = 59 frames of the 60 that the move and the timer need; the next one completes both.
    frames(28);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(n->position().x, 59, 1e-3);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(n->position().x, 60);
    EXPECT_EQ(director().sceneStack().size(), 1u);
}

TEST_F(CoreScenes, ReplacedSceneEndsWithItsWork) {
    Layer* old = startScene("Old");
    bool destroyed = false;
    Node* w = old->addChild(std::make_unique<Watched>(&destroyed));
    int fired = 0;
    // A timer and an action due at the same moment, as both kinds of work must die with the scene.
    w->scheduleOnce([&] { ++fired; }, 0.5f, "t");
    w->runAction(act::seq(act::delay(0.5f), act::callFunc([&] { ++fired; })));
    director().replaceScene(namedScene("New"));
    EXPECT_FALSE(destroyed);  // not before the frame's scene change
    frames(1);
    EXPECT_TRUE(destroyed);
    // A full second, twice the delay, so anything left alive would have fired.
    frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().sceneStack().size(), 1u);
    EXPECT_EQ(director().runningScene()->screenName(), "New");
}

TEST_F(CoreScenes, SceneChangesAreTraced) {
    std::vector<std::string> lines;
    trace::setSink([&](std::string_view ev, const std::string& line) {
        if (ev == "scene") lines.push_back(line);
    });
    // This already steps one frame, which is why the first trace line carries the time of frame 1.
    startScene("Splash");
    director().replaceScene(namedScene("Menu"));
    frames(1);
    director().pushScene(namedScene("Loading"));
    frames(1);
    director().popScene();
    frames(1);
    // The ignored pop must not leave a trace line either; the list below has four entries for five
    // requests.
    director().popScene();  // nothing below: ignored
    frames(1);
    // Times are whole microseconds of the virtual clock: frames 1 to 4.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"t":0.016667,"ev":"scene","name":"Splash","how":"run"})",
                         R"({"t":0.033333,"ev":"scene","name":"Menu","how":"replace"})",
                         R"({"t":0.05,"ev":"scene","name":"Loading","how":"push"})",
                         R"({"t":0.066667,"ev":"scene","name":"Menu","how":"pop"})"}));
}

TEST_F(CoreScenes, RemovalFromACallbackIsDeferredToTheEndOfTheFrame) {
    Layer* layer = startScene();
    bool selfGone = false, siblingGone = false;
    Node* self = layer->addChild(std::make_unique<Watched>(&selfGone));
    Node* sibling = layer->addChild(std::make_unique<Watched>(&siblingGone));
    sibling->runAction(act::moveBy(1.0f, {60, 0}));
    int later = 0;
    // A count the layer can't have, so the check below also proves that the callback ran.
    size_t childrenSeen = 99;
    self->runAction(act::seq(act::callFunc([&] {
                                 sibling->removeFromParent();
                                 // The node removes itself while its own action is running, so
                                 // destroying it here would pull the sequence from under the call.
                                 self->removeFromParent();
                                 // Both still exist for the rest of the frame, outside the tree.
                                 self->setPosition(5, 5);
                                 childrenSeen = layer->childCount();
                                 EXPECT_EQ(self->parent(), nullptr);
                                 EXPECT_FALSE(sibling->isRunning());
                             }),
                             act::callFunc([&] { ++later; })));
    frames(1);
    EXPECT_EQ(childrenSeen, 0u);
    EXPECT_TRUE(selfGone);
    EXPECT_TRUE(siblingGone);
    // The second step of the sequence was due at once, but removal stops the node's actions right
    // after the current one.
    EXPECT_EQ(later, 0);
    frames(5);
    EXPECT_EQ(later, 0);

    bool gone = false;
    Node* n = layer->addChild(std::make_unique<Watched>(&gone));
    n->runAction(act::seq(act::delay(0.1f), act::removeSelf(), act::callFunc([&] { ++later; })));
    // A delay of 0.1 seconds is 6 frames, so after 5 the node is still there and the sixth removes
    // it.
    frames(5);
    EXPECT_FALSE(gone);
    frames(1);
    EXPECT_TRUE(gone);
    // Steps placed after removeSelf are not run.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(CoreScenes, ChildrenDrawInOrderWithTiesByArrival) {
    auto parent = Node::create();
    const auto add = [&](const char* name, int z) {
        auto n = Node::create();
        n->setName(name);
        return parent->addChild(std::move(n), z);
    };
    Node* a = add("a", 0);
    add("b", -1);
    add("c", 0);
    add("d", 1);
    add("e", -1);
    const auto names = [&] {
        std::string s;
        for (const Node* c : parent->children()) s += c->name();
        return s;
    };
    // Sorted by local order, then by arrival: b and e at -1, a and c at 0, d at 1.
    EXPECT_EQ(names(), "beacd");
    // a arrived before d, but changing its order counts as a new arrival, so it goes behind d.
    a->setLocalZOrder(1);  // goes last among its new equals
    EXPECT_EQ(names(), "becda");
    a->setLocalZOrder(1);  // unchanged order: nothing moves
    EXPECT_EQ(names(), "becda");
    EXPECT_EQ(parent->childByName("c")->localZOrder(), 0);
    // The third argument is the tag, separate from the local order in the second.
    Node* tagged = parent->addChild(Node::create(), 0, 42);
    EXPECT_EQ(parent->childByTag(42), tagged);
    EXPECT_EQ(parent->childByTag(43), nullptr);
}

TEST_F(CoreScenes, CaptureSavesTheNextDrawnFrame) {
    // Relative capture names are placed under this directory.
    director().setDataDir("/data");
    startScene();
    std::vector<std::string> done;
    director().captureScreen("shot.png", [&](bool ok, const std::string& path) {
        done.push_back((ok ? "ok " : "failed ") + path);
    });
    // The request alone saves nothing; the callback waits for a frame to be drawn.
    EXPECT_TRUE(done.empty());
    const int drawnBefore = backend->framesDrawn;
    frames(1);
    EXPECT_EQ(backend->framesDrawn, drawnBefore + 1);
    EXPECT_EQ(backend->saved, std::vector<std::string>{"/data/shot.png"});
    EXPECT_EQ(done, std::vector<std::string>{"ok /data/shot.png"});
    frames(1);
    // A request is used up by one frame and doesn't repeat.
    EXPECT_EQ(done.size(), 1u);

    // With nothing to draw with, the callback still has to come, reporting failure and the same
    // full path, or a caller would wait forever.
    director().setBackend(nullptr);
    director().captureScreen("none.png", [&](bool ok, const std::string& path) {
        done.push_back((ok ? "ok " : "failed ") + path);
    });
    frames(1);
    EXPECT_EQ(done.back(), "failed /data/none.png");
}

TEST_F(CoreScenes, NodesTakeTheirSizesFromTheBackend) {
    EXPECT_EQ(Sprite::create("c.png")->contentSize(), (Size{60, 60}));
    EXPECT_EQ(Sprite::create("missing.png")->contentSize(), (Size{0, 0}));
    auto label = Label::create("héllo", "arial.ttf", 30);
    // Five characters, though six bytes, at 10 each in the test backend; the height is the font
    // size.
    EXPECT_EQ(label->contentSize(), (Size{50, 30}));
    label->enableOutline({0, 0, 0, 255}, 2);
    // The outline of 2 is added on both sides, 50 + 4 by 30 + 4.
    EXPECT_EQ(label->contentSize(), (Size{54, 34}));
    label->setText("");
    EXPECT_EQ(label->contentSize(), (Size{0, 0}));
    EXPECT_EQ(Layer::create()->contentSize(), (Size{768, 1024}));

    director().setBackend(nullptr);
    EXPECT_EQ(Sprite::create("c.png")->contentSize(), (Size{0, 0}));
}

TEST_F(CoreScenes, ResetLeavesAFreshDirector) {
    Layer* layer = startScene();
    bool gone = false;
    // Long enough to be still running at the reset, so the node goes with an action in progress.
    layer->addChild(std::make_unique<Watched>(&gone))->runAction(act::delay(5));
    director().setInputEnabled(false);
    // Fails if it is ever run; the frame stepped after the reset gives it the chance.
    director().post([] { FAIL() << "posted work survived the reset"; });
    director().reset();
    EXPECT_TRUE(gone);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(director().frameCount(), 0u);
    EXPECT_EQ(director().time(), 0);
    EXPECT_TRUE(director().inputEnabled());
    EXPECT_FALSE(director().hasBackend());
    frames(1);
    // The director must be usable again after the reset, not merely empty.
    startScene("Again");
    EXPECT_EQ(director().runningScene()->screenName(), "Again");
}

}  // namespace
