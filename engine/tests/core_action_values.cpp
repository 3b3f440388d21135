// What actions do to their node: curves, exact end values, running-action counts, and the
// actions that change pictures and progress bars.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"

namespace {

using namespace engine;
using core_fixture::CoreTest;

class CoreActions : public CoreTest {
  protected:
    void SetUp() override {
        // The base class must run first: it resets the director and gives it the backend that
        // startScene() steps a frame with. The scene owns the layer, so the pointer holds only
        // until the director is reset.
        CoreTest::SetUp();
        layer = startScene();
    }
    Layer* layer = nullptr;
};

// The table also shows the symmetry of the curves: backOut at 0.25 is 1 minus backIn at 0.75, that
// is 1 - 0.1825903 = 0.8174097. Values below 0 and above 1 are the intended overshoot.
TEST(CoreEasing, CurvesMatchTheirFormulasAndEndExactly) {
    struct Case {
        float t, backIn, backInOut, backOut;
    };
    // Values worked out independently of the engine.
    const std::vector<Case> cases{{0, 0, 0, 0},
                                  {0.1f, -0.0143142f, -0.0375186f, 0.4088280f},
                                  {0.25f, -0.0641366f, -0.0996818f, 0.8174097f},
                                  {0.5f, -0.0876975f, 0.5f, 1.0876975f},
                                  {0.75f, 0.1825903f, 1.0996818f, 1.0641366f},
                                  {0.9f, 0.5911720f, 1.0375186f, 1.0143142f},
                                  {1, 1, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ease::backIn(c.t), c.backIn, 1e-5) << c.t;
        EXPECT_NEAR(ease::backInOut(c.t), c.backInOut, 1e-5) << c.t;
        EXPECT_NEAR(ease::backOut(c.t), c.backOut, 1e-5) << c.t;
    }
    // The ends are compared exactly, not nearly, because an action that finishes on its curve's
    // last value should land on its target without rounding.
    for (const auto curve : {ease::backIn, ease::backInOut, ease::backOut}) {
        EXPECT_EQ(curve(0), 0.0f);
        EXPECT_EQ(curve(1), 1.0f);
    }
}

TEST_F(CoreActions, EasedScaleFollowsTheCurve) {
    Node* n = layer->addChild(Node::create());
    n->setScale(0);
    n->runAction(act::easeBackIn(act::scaleTo(1.0f, 2.0f)));
    // Thirty frames are half of the one-second action at 60 frames a second. The scale runs from 0
    // to 2, so the curve's value at 0.5 is doubled, giving about -0.175.
    frames(30);
    EXPECT_NEAR(n->scale(), 2 * -0.0876975f, 1e-4);  // dips below the start first
    frames(30);
    EXPECT_EQ(n->scale(), 2.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(CoreActions, JumpCurveHopsAndLands) {
    struct Case {
        int frame;
        // Each hop is a parabola over 60 frames. Frame 15 is a quarter of the way through the
        // first, so its height is 4 * 50 * 0.25 * 0.75 = 37.5; frame 30 is the peak and frame 60
        // the landing between hops.
        float x, y;
    };
    // 2 s, 120 units to the right, two hops of height 50 (or -50): t = frame / 120.
    const std::vector<Case> up{
        {15, 15, 37.5f}, {30, 30, 50}, {60, 60, 0}, {90, 90, 50}, {120, 120, 0}};
    for (const float height : {50.0f, -50.0f}) {
        Node* n = layer->addChild(Node::create());
        // Starting at y = 100 shows that the hop is added to the node's own position.
        n->setPosition(0, 100);
        n->runAction(act::jumpBy(2.0f, {120, 0}, height, 2));
        int stepped = 0;
        for (const Case& c : up) {
            // Case frames count from the start of the action, so only the difference to the last
            // case is stepped.
            frames(c.frame - stepped);
            stepped = c.frame;
            EXPECT_NEAR(n->position().x, c.x, 1e-3) << height << " frame " << c.frame;
            // The factor is 1 or -1, so one table serves both the upward and the downward jump.
            EXPECT_NEAR(n->position().y, 100 + c.y * (height / 50), 1e-3)
                << height << " frame " << c.frame;
        }
        EXPECT_EQ(n->position(), (Vec2{120, 100}));
    }
}

TEST_F(CoreActions, LastStepSetsTheExactEndValue) {
    struct Case {
        // make builds a new action for the case; atEnd compares with ==, so a value that is merely
        // close fails. Relative actions are checked against the start values set in the loop,
        // written as the same float sum.
        const char* name;
        std::function<ActionPtr()> make;
        std::function<bool(const Node&)> atEnd;
    };
    // Durations that are no whole number of frames, and ends that no sum of steps would hit.
    const std::vector<Case> cases{
        {"moveTo",
         [] {
             return act::moveTo(0.33f, {10.3f, -7.7f});
         },
         [](const Node& n) {
             return n.position() == Vec2{10.3f, -7.7f};
         }},
        {"moveBy",
         [] {
             return act::moveBy(0.71f, {0.1f, 0.7f});
         },
         [](const Node& n) {
             return n.position() == Vec2{1 + 0.1f, 2 + 0.7f};
         }},
        {"jumpTo",
         [] {
             return act::jumpTo(0.52f, {-3.3f, 9.1f}, 40, 3);
         },
         [](const Node& n) {
             return n.position() == Vec2{-3.3f, 9.1f};
         }},
        {"scaleTo", [] { return act::scaleTo(0.41f, 0.37f, 1.9f); },
         [](const Node& n) { return n.scaleX() == 0.37f && n.scaleY() == 1.9f; }},
        {"rotateTo", [] { return act::rotateTo(0.29f, 33.3f); },
         [](const Node& n) { return n.rotation() == 33.3f; }},
        {"rotateBy", [] { return act::rotateBy(0.29f, -400.1f); },
         [](const Node& n) { return n.rotation() == 10 - 400.1f; }},
        {"fadeTo", [] { return act::fadeTo(0.37f, 77); },
         [](const Node& n) { return n.opacity() == 77; }},
        {"fadeOut", [] { return act::fadeOut(0.37f); },
         [](const Node& n) { return n.opacity() == 0; }},
        {"tintTo",
         [] {
             return act::tintTo(0.23f, {1, 2, 3});
         },
         [](const Node& n) {
             return n.color() == Color3B{1, 2, 3};
         }},
        {"backInOut",
         [] {
             return act::easeBackInOut(act::moveTo(0.47f, {5.5f, 6.6f}));
         },
         [](const Node& n) {
             return n.position() == Vec2{5.5f, 6.6f};
         }},
        {"place",
         [] {
             return act::place({4.4f, 4.5f});
         },
         [](const Node& n) {
             return n.position() == Vec2{4.4f, 4.5f};
         }},
        {"hide", [] { return act::hide(); }, [](const Node& n) { return !n.isVisible(); }},
    };
    for (const Case& c : cases) {
        Node* n = layer->addChild(Node::create());
        // These starting values are part of the expected results: moveBy ends at 1 + 0.1 and 2 +
        // 0.7, and rotateBy at 10 - 400.1, which also shows that the angle isn't wrapped into one
        // turn.
        n->setPosition(1, 2);
        n->setRotation(10);
        n->setOpacity(200);
        n->setColor({200, 100, 50});
        n->runAction(c.make());
        // The longest action lasts 0.71 s, or 42.6 frames, so 45 frames finish every case.
        frames(45);
        EXPECT_TRUE(c.atEnd(*n)) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 0) << c.name;
    }
}

TEST_F(CoreActions, RotateToTakesTheShorterWay) {
    struct Case {
        float from, to, halfway;
    };
    // 350 to 10 goes 20 degrees forward through 360 instead of 340 back, and -170 to 170 goes 20
    // back through -180. From 720 the nearest angle equal to 90 is 810, so halfway is 765.
    const std::vector<Case> cases{
        {350, 10, 360}, {10, 350, 0}, {0, 90, 45}, {-170, 170, -180}, {720, 90, 765}};
    for (const Case& c : cases) {
        Node* n = layer->addChild(Node::create());
        n->setRotation(c.from);
        n->runAction(act::rotateTo(1.0f, c.to));
        frames(30);
        EXPECT_NEAR(n->rotation(), c.halfway, 1e-3) << c.from << " -> " << c.to;
        frames(30);
        // Although the way may pass outside one turn, as from 350 up to 370, the final value is
        // the angle asked for, here 10.
        EXPECT_EQ(n->rotation(), c.to);
    }
}

TEST_F(CoreActions, RunningCountsTreatCompoundsAsOne) {
    Node* n = layer->addChild(Node::create());
    // Five runAction() calls follow, so the count starts at 5, however many steps each compound
    // holds.
    n->runAction(act::seq(act::delay(0.5f), act::moveBy(0.5f, {1, 0})));
    n->runAction(act::together(act::scaleTo(0.25f, 2), act::fadeOut(1.5f)));
    n->runAction(act::repeatForever(act::seq(act::rotateBy(0.1f, 10), act::delay(0.1f))));
    n->runAction(act::repeat(act::delay(0.2f), 3));
    Action* tagged = n->runAction(act::delay(10));
    tagged->setTag(7);
    struct Case {
        int frame, running;
    };
    // Sequence ends at 60, repeat(3) at 36, spawn with its longest step at 90; forever stays.
    const std::vector<Case> cases{{0, 5},  {35, 5}, {36, 4}, {59, 4},
                                  {60, 3}, {89, 3}, {90, 2}, {600, 1}};
    int stepped = 0;
    for (const Case& c : cases) {
        // This happens when the loop reaches the last case, with the node still at frame 90. The
        // remaining 510 frames then run with only the endless action left.
        if (c.frame == 600) n->stopActionByTag(7);
        frames(c.frame - stepped);
        stepped = c.frame;
        EXPECT_EQ(n->numberOfRunningActions(), c.running) << "frame " << c.frame;
    }
    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    // The endless rotation was still running until now, so an unchanged angle proves that stopping
    // took effect at once.
    const float angle = n->rotation();
    frames(30);
    EXPECT_EQ(n->rotation(), angle);
}

TEST_F(CoreActions, StoppingFromACallbackEndsTheSequenceThere) {
    Node* n = layer->addChild(Node::create());
    int after = 0;
    // chain is captured by reference because it gets its value only when runAction() returns; the
    // callback has to run in a later frame to see it.
    Action* chain =
        n->runAction(act::seq(act::callFunc([n, &chain] { n->stopAction(chain); }),
                              act::callFunc([&] { ++after; }), act::moveBy(0.1f, {5, 0})));
    // Here the callback stops everything on the node, its own sequence included, so neither
    // sequence may reach its counter.
    Action* other = n->runAction(
        act::seq(act::callFunc([n] { n->stopAllActions(); }), act::callFunc([&] { ++after; })));
    (void)other;
    frames(20);
    EXPECT_EQ(after, 0);
    // The first sequence was stopped before its move, so not even a first step of it may show.
    EXPECT_EQ(n->position().x, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(CoreActions, FrameAnimationChangesPictureAndSize) {
    Sprite* s = layer->addChild(Sprite::create("a.png"));
    EXPECT_EQ(s->contentSize(), (Size{40, 20}));
    // Three pictures, 0.1 s (6 frames) each; picture k for t in [k/3, (k+1)/3).
    s->runAction(act::repeat(act::animate({"b.png", "c.png", "a.png"}, 0.1f), 2));
    struct Case {
        int frame;
        const char* picture;
        Size size;
    };
    // One round takes 18 frames, so frame 19 is back at the first picture and 24 at the second.
    // Frames 6 and 12 fall exactly on a change and must already show the new picture; at 36 the
    // last one stays. The sizes are those the test backend gives for each picture.
    const std::vector<Case> cases{{1, "b.png", {10, 30}},  {5, "b.png", {10, 30}},
                                  {6, "c.png", {60, 60}},  {12, "a.png", {40, 20}},
                                  {17, "a.png", {40, 20}}, {19, "b.png", {10, 30}},
                                  {24, "c.png", {60, 60}}, {36, "a.png", {40, 20}}};
    int stepped = 0;
    for (const Case& c : cases) {
        frames(c.frame - stepped);
        stepped = c.frame;
        EXPECT_EQ(s->picture(), c.picture) << "frame " << c.frame;
        EXPECT_EQ(s->contentSize(), c.size) << "frame " << c.frame;
    }
    EXPECT_EQ(s->numberOfRunningActions(), 0);
}

TEST_F(CoreActions, FrameAnimationPutsItsPictureBackAfterAnotherChange) {
    Sprite* s = layer->addChild(Sprite::create("a.png"));
    s->runAction(act::repeatForever(act::animate({"b.png", "c.png"}, 0.1f)));
    frames(2);
    EXPECT_EQ(s->picture(), "b.png");
    // Frames 2 and 3 both lie within the first picture's 6 frames, so no change of picture is due.
    // It comes back only if the animation sets its picture at every step, not just when moving to
    // the next.
    s->setPicture("a.png");
    frames(1);
    EXPECT_EQ(s->picture(), "b.png");
    EXPECT_EQ(s->contentSize(), (Size{10, 30}));
}

TEST_F(CoreActions, ProgressFillsTheBar) {
    ProgressBar* bar = layer->addChild(ProgressBar::create("item.png"));
    EXPECT_EQ(bar->contentSize(), (Size{100, 50}));
    bar->runAction(act::progressFromTo(3.0f, 0, 100));
    // 45 of 180 frames are a quarter of the 3 seconds, hence 25; the 135 that follow complete
    // them.
    frames(45);
    EXPECT_NEAR(bar->percentage(), 25, 1e-3);
    frames(135);
    EXPECT_EQ(bar->percentage(), 100);
    // A value above 100 is held at 100.
    bar->setPercentage(130);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(CoreActions, InstantStepsOfASequenceRunInTheFrameTheyAreReached) {
    Node* n = layer->addChild(Node::create());
    std::vector<std::string> log;
    n->runAction(act::seq(act::hide(), act::callFunc([&] { log.push_back("a"); }), act::delay(0.5f),
                          act::show(), act::place({3, 4}),
                          act::callFunc([&] { log.push_back("b"); })));
    // The first frame runs both instant steps and goes on into the delay, where the sequence
    // waits.
    frames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    // Frame 30 completes the half second, and the three instant steps after the delay must all
    // have run by the end of that same frame.
    frames(29);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->position(), (Vec2{3, 4}));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CoreActions, ActionsOfANodeOutsideTheRunningSceneWait) {
    auto loose = Node::create();
    loose->runAction(act::moveBy(0.5f, {30, 0}));
    // Twice the action's length passes, yet the node isn't in the running scene: it doesn't move
    // and the action still counts as running.
    frames(60);
    EXPECT_EQ(loose->position().x, 0);
    EXPECT_EQ(loose->numberOfRunningActions(), 1);
    Node* n = layer->addChild(std::move(loose));
    // 15 frames are half of the 0.5 s, so the node is halfway to 30. The time spent waiting isn't
    // made up; the action starts from its beginning.
    frames(15);
    EXPECT_NEAR(n->position().x, 15, 1e-3);
}

}  // namespace
