/*
 * Drives the bot against a FakeMatch in a running scene and checks which touches arrive there.
 * Each step lets the bot act and then advances the director by one frame, so taps go through the
 * director's input and are recorded by the layer in began and ended. Tests that try several cases
 * call SetUp again for each one, which gives a fresh director, scene and match.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "bot.h"
#include "engine/director.h"
#include "fake_match.h"

namespace automation {
namespace {

using automation_test::FakeMatch;

class BotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::director().reset();
        auto scene = engine::Scene::create();
        match = scene->addChild(std::make_unique<FakeMatch>());
        scene->setMainLayer(match);
        engine::director().runWithScene(std::move(scene));
        engine::director().stepFrame();
    }
    void TearDown() override { engine::director().reset(); }

    // The bot acts before the frame is stepped, the same order in which bot_match_test runs a real
    // match.
    void frames(Bot& bot, int n) {
        for (int i = 0; i < n; ++i) {
            bot.beforeFrame();
            engine::director().stepFrame();
        }
    }

    // Owned by the scene. Every SetUp replaces it, so a pointer kept from an earlier case must not
    // be used.
    FakeMatch* match = nullptr;
};

TEST_F(BotTest, TapsTheDieThroughTheTouchPathWhenItCanBeRolled) {
    Bot bot(1);
    bot.setEnabled(true);
    // A tap takes two frames, one for the touch to begin and one for it to end.
    frames(bot, 2);
    ASSERT_EQ(match->began.size(), 1u);
    ASSERT_EQ(match->ended.size(), 1u);
    EXPECT_EQ(match->began[0], (engine::Vec2{384, 100}));
    EXPECT_EQ(match->ended[0], (engine::Vec2{384, 100}));
    EXPECT_EQ(bot.taps(), 1u);
}

TEST_F(BotTest, StaysStillWhenAPersonMayNotActNow) {
    struct Case {
        const char* why;
        void (*arrange)(FakeMatch&, Bot&);
    };
    const Case cases[] = {
        {"autoplay off", [](FakeMatch&, Bot& b) { b.setEnabled(false); }},
        {"input off", [](FakeMatch&, Bot&) { engine::director().setInputEnabled(false); }},
        {"popup open", [](FakeMatch& m, Bot&) { m.popup = "quit"; }},
        {"computer on turn", [](FakeMatch& m, Bot&) { m.person = false; }},
        {"nothing to tap", [](FakeMatch& m, Bot&) { m.dieReady = false; }},
    };
    for (const Case& c : cases) {
        // Starts from a fresh match, so that what the previous case arranged does not carry over.
        SetUp();
        Bot bot(1);
        bot.setEnabled(true);
        // Runs after setEnabled(true) because the first case switches the bot off again.
        c.arrange(*match, bot);
        frames(bot, 10);
        EXPECT_EQ(bot.taps(), 0u) << c.why;
        EXPECT_TRUE(match->began.empty()) << c.why;
        // Undoes the "input off" case, so that later cases are stopped only by their own
        // condition.
        engine::director().setInputEnabled(true);
    }
}

TEST_F(BotTest, PicksOnlyPulsingTokensUniformlyFromItsOwnSeed) {
    match->dieReady = false;
    match->pulsing = {2, 4};
    // Plays a fresh match with the given seed and returns the tapped tokens in order. With the die
    // not ready, the tokens are all there is to tap.
    auto choices = [this](uint64_t seed) {
        SetUp();
        match->dieReady = false;
        match->pulsing = {2, 3, 4};
        Bot bot(seed);
        bot.setEnabled(true);
        frames(bot, 600);  // a tap every two frames
        std::vector<int> picked;
        // The x position divided by 100 gives the token number, so a touch at x 300 to 399 counts
        // as token 3.
        for (const engine::Vec2 p : match->began) picked.push_back(static_cast<int>(p.x / 100));
        return picked;
    };
    const std::vector<int> a = choices(11), again = choices(11), other = choices(12);
    // 600 frames at two frames a tap make 300 taps.
    ASSERT_EQ(a.size(), 300u);
    EXPECT_EQ(a, again);
    EXPECT_NE(a, other);
    std::map<int, int> counts;
    for (const int k : a) ++counts[k];
    EXPECT_EQ(counts.count(1), 0u);
    for (const int k : {2, 3, 4}) {
        EXPECT_GT(counts[k], 70) << k;  // about 100 each
        EXPECT_LT(counts[k], 130) << k;
    }
}

TEST_F(BotTest, TheAdvancedPolicyTapsTheTokenFurthestAlongTheFirstOnATie) {
    struct Case {
        std::vector<int> pulsing;
        // Indexed by token number, with slot 0 unused: in the first case token 2 has advanced 40,
        // more than token 1 with 5 or token 3 with 12.
        std::array<int, 5> advance;
        int tapped;
    };
    const Case cases[] = {
        {{1, 2, 3}, {0, 5, 40, 12, 0}, 2},
        {{2, 4}, {0, 60, 7, 0, 7}, 2},  // token 1 is further but does not pulse
        {{1, 3, 4}, {0, 0, 0, 0, 57}, 4},
        {{3}, {}, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        match->dieReady = false;
        match->pulsing = c.pulsing;
        match->advance = c.advance;
        Bot bot(1, BotPolicy::MostAdvanced);
        bot.setEnabled(true);
        frames(bot, 2);
        ASSERT_EQ(match->began.size(), 1u);
        EXPECT_EQ(static_cast<int>(match->began[0].x / 100), c.tapped);
    }
}

// One frame begins the tap, then the bot is switched off. The touch must still be released, or the
// layer would be left with a touch that never ends, and no second tap may begin.
TEST_F(BotTest, ATapStartedBeforeAutoplayStopsStillEnds) {
    Bot bot(1);
    bot.setEnabled(true);
    frames(bot, 1);
    bot.setEnabled(false);
    frames(bot, 3);
    EXPECT_EQ(match->began.size(), 1u);
    EXPECT_EQ(match->ended.size(), 1u);
}

}  // namespace
}  // namespace automation
