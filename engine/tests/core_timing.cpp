// Timing at frame boundaries: when work started in a frame begins, when a due step fires, and
// that leftover time carries through long chains without drift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"

namespace {

using namespace engine;
using core_fixture::CoreTest;

// Runs timers and actions at 60 frames a second and checks on which frame each takes effect. A
// test starts work on a scene from startScene(), moves the clock on with frames(n) and has its
// callbacks note frame(), so results are compared as whole frames from a start taken beforehand.
// Several tests stop one frame short to show that nothing has happened yet, then run one more.
// Callbacks hold the test's locals by reference, so their frames must run before the body ends.
class CoreTiming : public CoreTest {};

TEST_F(CoreTiming, IntervalProgressAtFrameBoundaries) {
    Layer* layer = startScene();
    Node* n = layer->addChild(Node::create());
    n->runAction(act::moveTo(1.0f, {60, 0}));
    struct Case {
        int frame;
        float x;
    };
    // One unit a frame: frame k after the start shows x = k, and it stops at the end.
    const std::vector<Case> cases{{0, 0}, {1, 1}, {2, 2}, {30, 30}, {59, 59}, {60, 60}, {61, 60}};
    int stepped = 0;
    for (const Case& c : cases) {
        // Cases hold frame numbers counted from the start while frames() takes a number to add, so
        // the list must stay in rising order: from 2 to 30 it adds 28.
        frames(c.frame - stepped);
        stepped = c.frame;
        EXPECT_NEAR(n->position().x, c.x, 1e-4) << "frame " << c.frame;
    }
    // On the way a rounding error is allowed, but the end must be the exact target, and a finished
    // action leaves the node.
    EXPECT_EQ(n->position().x, 60.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(CoreTiming, WorkStartedInAFrameProgressesFromTheNextOne) {
    Layer* layer = startScene();
    Node* n = layer->addChild(Node::create());
    std::vector<float> seen;
    // Started by a timer in frame F: untouched at the end of F, one step in F + 1.
    n->scheduleOnce(
        [n] {
            n->runAction(act::moveBy(1.0f, {60, 0}));
            // A timer with no delay, set from inside a timer, waits for the next frame; if it ran
            // at once, one that keeps setting itself could hold the frame forever.
            n->scheduleOnce([] {}, 0, "second");
        },
        0, "first");
    frames(1);
    EXPECT_EQ(n->position().x, 0);
    EXPECT_TRUE(n->isScheduled("second"));
    frames(1);
    EXPECT_NEAR(n->position().x, 1, 1e-4);
    EXPECT_FALSE(n->isScheduled("second"));

    // Started by a touch in frame F, before that frame's timers and actions: the same.
    uint64_t touchedAt = 0, firedAt = 0;
    Node* m = layer->addChild(Node::create());
    auto listener = std::make_shared<TouchListener>();
    listener->began = [&](const std::vector<Touch>&) {
        touchedAt = frame();
        m->runAction(act::moveBy(1.0f, {60, 0}));
        m->scheduleOnce([&] { firedAt = frame(); }, 0.5f, "t");
    };
    layer->addTouchListener(listener);
    post(TouchPhase::Began, 1, 1);
    frames(1);
    EXPECT_EQ(m->position().x, 0);
    frames(30);
    EXPECT_EQ(firedAt, touchedAt + 30);
    EXPECT_NEAR(m->position().x, 30, 1e-3);
}

TEST_F(CoreTiming, HalfSecondTimerFiresExactlyThirtyFramesLater) {
    Layer* layer = startScene();
    uint64_t firedAt = 0;
    const uint64_t scheduledAt = frame();
    layer->scheduleOnce([&] { firedAt = frame(); }, 0.5f, "half");
    frames(29);
    EXPECT_EQ(firedAt, 0u);
    EXPECT_TRUE(layer->isScheduled("half"));
    frames(1);
    EXPECT_EQ(firedAt, scheduledAt + 30);
    EXPECT_FALSE(layer->isScheduled("half"));
    EXPECT_NEAR(director().time(), static_cast<double>(frame()) / 60, 1e-12);
}

TEST_F(CoreTiming, ReschedulingAPendingKeyReplacesIt) {
    Layer* layer = startScene();
    std::vector<std::string> fired;
    layer->scheduleOnce([&] { fired.push_back("old"); }, 0.5f, "k");
    frames(20);
    const uint64_t again = frame();
    // Set at frame 20, the new timer is due at 50; the old one was due at 30. The run goes past
    // both, so a single entry shows that the old callback is gone.
    layer->scheduleOnce([&] { fired.push_back("new@" + std::to_string(frame() - again)); }, 0.5f,
                        "k");
    layer->scheduleOnce([&] { fired.push_back("other"); }, 0.2f, "other");
    layer->unschedule("other");
    frames(60);
    EXPECT_EQ(fired, std::vector<std::string>{"new@30"});
}

TEST_F(CoreTiming, RepeatingTimerHonoursDelayIntervalAndCount) {
    Layer* layer = startScene();
    const uint64_t start = frame();
    std::vector<uint64_t> at;
    std::vector<float> dts;
    // Two repeats follow the first call, which makes three: at 0.5 s, 0.75 s and 1 s, or frames
    // 30, 45 and 60.
    layer->schedule(
        [&](float dt) {
            at.push_back(frame() - start);
            dts.push_back(dt);
        },
        0.25f, 2, 0.5f, "tick");
    frames(120);
    EXPECT_EQ(at, (std::vector<uint64_t>{30, 45, 60}));
    ASSERT_EQ(dts.size(), 3u);
    // dt is the time since the timer was set or last fired, not the length of a frame.
    EXPECT_NEAR(dts[0], 0.5f, 1e-5);
    EXPECT_NEAR(dts[1], 0.25f, 1e-5);
    EXPECT_FALSE(layer->isScheduled("tick"));

    int forever = 0;
    layer->schedule([&](float) { ++forever; }, 0.1f, kRepeatForever, 0, "forever");
    frames(60);
    // Due at 0, 0.1, 0.2 ... after scheduling: frames 1, 6, 12 ... 60.
    EXPECT_EQ(forever, 11);
    layer->unscheduleAll();
    frames(60);
    EXPECT_EQ(forever, 11);
}

TEST_F(CoreTiming, TimerMayRescheduleItsOwnKey) {
    Layer* layer = startScene();
    int fires = 0;
    // The key is taken again while its own timer is firing, so the new entry must survive the end
    // of that call. Calls come at frames 30, 60 and 90.
    std::function<void()> again = [&] {
        if (++fires < 3) layer->scheduleOnce(again, 0.5f, "self");
    };
    layer->scheduleOnce(again, 0.5f, "self");
    frames(89);
    EXPECT_EQ(fires, 2);
    frames(1);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(layer->isScheduled("self"));
}

TEST_F(CoreTiming, FiftyStepChainEndsOnTheFrameOfFifteenSeconds) {
    Layer* layer = startScene();
    Node* n = layer->addChild(Node::create());
    std::vector<ActionPtr> steps;
    // A step of 0.3 s is 18 frames, but 0.3f lies slightly above 0.3, so a strict comparison could
    // end a step one frame late.
    for (int i = 0; i < 50; ++i) steps.push_back(act::moveBy(0.3f, {1, 0}));
    uint64_t endedAt = 0;
    steps.push_back(act::callFunc([&] { endedAt = frame(); }));
    const uint64_t start = frame();
    n->runAction(act::sequence(std::move(steps)));
    for (int k = 1; k <= 49; ++k) {
        frames(18);
        ASSERT_EQ(n->position().x, static_cast<float>(k)) << "step " << k;
    }
    frames(17);
    EXPECT_EQ(endedAt, 0u);
    frames(1);
    EXPECT_EQ(endedAt, start + 900);
    EXPECT_EQ(n->position().x, 50.0f);
}

TEST_F(CoreTiming, DelayedStepsStartedTogetherLandOnTheirOwnFrames) {
    // "Wait i x d, then move in d", as a token walks one cell at a time.
    Layer* layer = startScene();
    Node* n = layer->addChild(Node::create());
    std::vector<uint64_t> landed;
    const uint64_t start = frame();
    for (int i = 0; i < 40; ++i) {
        // All 40 sequences run at once on one node, so each move has to wait its turn before it
        // touches the position. For i = 2 the wait is 36 frames and the move lands at frame 54;
        // for i = 0 the wait is zero and must cost no frame.
        n->runAction(act::seq(act::delay(0.3f * static_cast<float>(i)),
                              act::moveTo(0.3f, {static_cast<float>(i + 1), 0}),
                              act::callFunc([&] { landed.push_back(frame() - start); })));
    }
    frames(40 * 18 + 5);
    ASSERT_EQ(landed.size(), 40u);
    for (size_t i = 0; i < landed.size(); ++i) EXPECT_EQ(landed[i], 18 * (i + 1)) << i;
    EXPECT_EQ(n->position().x, 40.0f);
}

TEST_F(CoreTiming, StepsShorterOrLongerThanAFrameCarryTheRest) {
    struct Case {
        float step;
        int count, frames;
    };
    // Steps that end inside a frame hand the rest on: a frame and a half per step is 1.5 frames,
    // never 2. The same holds for rounds of a repeat.
    const std::vector<Case> cases{
        {0.025f, 40, 60}, {0.01f, 100, 60}, {0.07f, 30, 126}, {0.35f, 10, 210}};
    Layer* layer = startScene();
    for (const Case& c : cases) {
        Node* n = layer->addChild(Node::create());
        std::vector<ActionPtr> steps;
        // A step of 0.01 s lasts 0.6 frames, so some frames must finish two; at one step a frame
        // the chain would take 100 frames instead of 60.
        for (int i = 0; i < c.count; ++i) steps.push_back(act::moveBy(c.step, {1, 0}));
        uint64_t chainEnd = 0, repeatEnd = 0;
        int rounds = 0;
        steps.push_back(act::callFunc([&] { chainEnd = frame(); }));
        const uint64_t start = frame();
        n->runAction(act::sequence(std::move(steps)));
        // The same durations as rounds of a repeat, beside the chain on the same node, must end on
        // the same frame.
        n->runAction(
            act::seq(act::repeat(act::seq(act::delay(c.step), act::callFunc([&] { ++rounds; })),
                                 static_cast<unsigned>(c.count)),
                     act::callFunc([&] { repeatEnd = frame(); })));
        frames(c.frames - 1);
        EXPECT_EQ(chainEnd, 0u) << c.step;
        EXPECT_EQ(repeatEnd, 0u) << c.step;
        frames(1);
        EXPECT_EQ(chainEnd, start + static_cast<uint64_t>(c.frames)) << c.step;
        EXPECT_EQ(repeatEnd, start + static_cast<uint64_t>(c.frames)) << c.step;
        EXPECT_EQ(rounds, c.count) << c.step;
        EXPECT_EQ(n->position().x, static_cast<float>(c.count)) << c.step;
        EXPECT_EQ(n->numberOfRunningActions(), 0) << c.step;
    }
}

TEST_F(CoreTiming, FrameStepsRunInOrder) {
    // Input, then timers, then actions; a scene change asked for in the frame comes after them.
    Layer* layer = startScene("Old");
    std::vector<std::string> order;
    auto listener = std::make_shared<TouchListener>();
    listener->began = [&](const std::vector<Touch>&) { order.push_back("touch"); };
    layer->addTouchListener(listener);
    layer->scheduleOnce(
        [&] {
            order.push_back("timer");
            auto next = Scene::create();
            next->setClassName("New");
            director().replaceScene(std::move(next));
        },
        0.5f, "t");
    layer->runAction(act::seq(act::delay(0.5f), act::callFunc([&] {
                                  order.push_back("action");
                                  // Still the old scene, though the timer has already asked for
                                  // the new one: the swap waits until the actions have run.
                                  order.push_back(director().runningScene()->screenName());
                              })));
    // Stops one frame before the timer and the action are due, then posts the touch, so that all
    // three meet in frame 30.
    frames(29);
    post(TouchPhase::Began, 10, 10);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "timer", "action", "Old"}));
    EXPECT_EQ(director().runningScene()->screenName(), "New");
}

TEST_F(CoreTiming, ClocksFollowTheFrames) {
    director().setEpoch(1'700'000'000);
    frames(90);
    EXPECT_NEAR(director().time(), 1.5, 1e-12);
    EXPECT_NEAR(director().calendarTime(), 1'700'000'001.5, 1e-6);
    EXPECT_EQ(director().frameCount(), 90u);

    // In the background the clock runs on and no frame work is done.
    Layer* layer = startScene();
    int fired = 0;
    layer->scheduleOnce([&] { ++fired; }, 0.1f, "t");
    director().stopAnimation();
    frames(60);
    EXPECT_EQ(fired, 0);
    // The first 90 frames, the one that startScene() uses and the 60 in the background make 151.
    EXPECT_NEAR(director().time(), 2.5 + 1.0 / 60, 1e-9);
    director().startAnimation();
    // Six frames are the full 0.1 s, enough even if the background time counts for nothing.
    frames(6);
    EXPECT_EQ(fired, 1);
}

}  // namespace
