// The soak: short seeded runs of the whole game (the CI part of the long runs of scripts/soak),
// and the invariants it checks, each shown to catch the fault it stands for.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "engine/director.h"
#include "invariants.h"
#include "ludo_scene_support.h"
#include "soak.h"

namespace {

using Entries = std::map<std::string, engine::Store::Entry>;

// About 30 s of wall time each in a debug build, in parallel under ctest.
constexpr uint64_t kShortFrames = 240000;

// The parameter is the run's seed.
class ShortSoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ShortSoak, EveryInvariantHoldsAfterEveryFrame) {
    const soak::Report r = soak::run(GetParam(), kShortFrames, testing::TempDir());
    // Printed for passing runs too, so the log shows what each seed reached.
    std::printf("%s\n", r.json().c_str());
    EXPECT_EQ(r.status, 0) << r.fault << "\nkept for replay: " << r.dataDir;
    // At least, not exactly: the monkey looks at the frame count only when asked for its next
    // command, and a wait may carry the run past the limit.
    EXPECT_GE(r.frames, kShortFrames);
    // The monkey gets through the menus into the matches of both games.
    EXPECT_TRUE(r.scenes.count("MainScreen")) << r.json();
    // Either board is enough for one seed, as a short run need not reach both.
    EXPECT_TRUE(r.scenes.count("PlayArea") || r.scenes.count("PlayArea_Snack")) << r.json();
}

// Fixed seeds keep the runs repeatable, and each becomes a test of its own that can run beside the
// others.
INSTANTIATE_TEST_SUITE_P(Seeds, ShortSoak, ::testing::Values(101, 202, 303, 404));

TEST(StoredSettings, WellFormedSettingsPassAndEachBrokenOneIsNamed) {
    // Many values sit right on a limit: colour 6, ratio 1, an empty name, and a name of ten
    // characters that takes thirty bytes. The last key is one the check does not know and must let
    // pass.
    const Entries good = {{"isGameLaunchFirstTime", {"bool", "true"}},
                          {"isMusicOn", {"bool", "false"}},
                          {"isReviewCancle", {"int", "2"}},
                          {"Computer_Player_name", {"text", "Zoë"}},
                          {"Player_Name_1", {"text", ""}},
                          {"Player_Name_6", {"text", "名前名前名前名前名前"}},
                          {"Player_Selected_Color_4", {"int", "6"}},
                          {"AdScaleRatio", {"float", "1"}},
                          {"savedGameData", {"text", "{}"}}};
    EXPECT_EQ(soak::storedSettingFault(good), std::nullopt);

    // One broken entry per map, several of them just past a limit: "ten chars!" has 10 characters
    // where 9 are allowed, "eleven char" has 11 where 10 are, and the colours 0 and 7 lie on
    // either side of 1..6.
    const std::map<std::string, engine::Store::Entry> bad[] = {
        {{"isSoundOn", {"int", "1"}}},
        {{"isMusicOn", {"bool", "yes"}}},
        {{"isReviewCancle", {"text", "0"}}},
        {{"Computer_Player_name", {"text", "ten chars!"}}},
        {{"Player_Name_2", {"text", "eleven char"}}},
        {{"Player_Name_3", {"text", "\xff\xfe"}}},
        {{"Player_Selected_Color_1", {"int", "0"}}},
        {{"Player_Selected_Color_5", {"int", "7"}}},
        {{"Player_Selected_Color_2", {"text", "2"}}},
        {{"AdScaleRatio", {"float", "0"}}},
        {{"AdScaleRatio", {"float", "1.5"}}},
    };
    for (const Entries& entries : bad) {
        // The broken entry is laid over a good store, so it is the only fault that can be
        // reported.
        Entries store = good;
        for (const auto& [key, e] : entries) store[key] = e;
        const auto f = soak::storedSettingFault(store);
        ASSERT_TRUE(f.has_value()) << entries.begin()->first << " = " << entries.begin()->second.value;
        EXPECT_NE(f->find(entries.begin()->first), std::string::npos) << *f;
    }
}

// The four-player board at rest after its deal: every invariant holds; each spoiling of what
// the board shows is caught, and holds again once mended.
class MatchInvariants : public ludo_scene_test::BoardTest {};

TEST_F(MatchInvariants, HoldOnTheBoardAndCatchEachSpoiling) {
    PlayArea* b = openFresh({1, 2, 3, 4});
    ASSERT_NE(b, nullptr);
    stepFor(3);
    // The untouched board must pass first, or the faults caught below would prove nothing about
    // the spoiling.
    ASSERT_EQ(soak::matchFault(), std::nullopt);
    ASSERT_EQ(soak::sceneStackFault(), std::nullopt);

    engine::Sprite* token = b->token(2, 3);
    const engine::Vec2 home = token->position();
    // Read once, before anything is spoiled, so that spoil and mend act on the same seat.
    const int seat = b->matchState().currentPlayer;
    struct Case {
        const char* name;
        std::function<void()> spoil, mend;
        const char* says;
    };
    // Each case breaks one thing and undoes just that. The tag is mended to 0, the value the state
    // holds for this token, and the shift of 3 units is well beyond the half unit that the place
    // check forgives.
    const Case cases[] = {
        {"a sprite's tag is not the state's", [&] { token->setTag(3); },
         [&] { token->setTag(0); }, "the state's tag is 0"},
        {"a token at rest away from its place",
         [&] { token->setPosition(home.x + 3, home.y); }, [&] { token->setPosition(home); },
         "rests at"},
        {"the die on a seat that left", [&] { isPlayerEnable[static_cast<size_t>(seat)] = false; },
         [&] { isPlayerEnable[static_cast<size_t>(seat)] = true; }, "not in play"},
    };
    for (const Case& c : cases) {
        c.spoil();
        const auto f = soak::matchFault();
        ASSERT_TRUE(f.has_value()) << c.name;
        EXPECT_NE(f->find(c.says), std::string::npos) << c.name << ": " << *f;
        c.mend();
        // Shows that the fault came from the spoiling alone, and gives the next case a whole board
        // to start from.
        EXPECT_EQ(soak::matchFault(), std::nullopt) << c.name;
    }
}

// What a match scene's fields say, set by the test: three popup switches and the ranks.
class FieldsOnly final : public engine::Layer, public shell::MatchInspector {
  public:
    // Only the first two are written under names that end in "Open" and so count as popups; the
    // shown result does not.
    bool quitOpen = false, saveOpen = false, resultShown = false;
    // Indexed by seat from 1. Zeros mean no rank and may repeat, so the default array passes.
    std::array<int, 10> ranks{};

    [[nodiscard]] shell::MatchBoard board() const override { return shell::MatchBoard::Four; }
    // The match is reported as over and no current player is written, so the check of the die's
    // seat does not apply and needs no real players.
    void writeMatchFields(shell::MatchFields& out) const override {
        out.add("isQuitPopupOpen", quitOpen)
            .add("isSavePopupOpen", saveOpen)
            .add("isResultShown", resultShown)
            .add("playerWinSequence", ranks)
            .add("matchOver", true);
    }
    [[nodiscard]] const engine::Sprite* die() const override { return nullptr; }
    // Without tokens the tag and place checks have nothing to judge, which leaves popups and
    // ranks.
    [[nodiscard]] std::vector<shell::MatchToken> tokens() const override { return {}; }
    [[nodiscard]] std::string openPopup() const override { return {}; }
    [[nodiscard]] bool personOnTurn() const override { return false; }
    [[nodiscard]] const engine::Node* rollableDie() const override { return nullptr; }
    [[nodiscard]] std::vector<const engine::Node*> tappableTokens() const override { return {}; }
};

TEST_F(MatchInvariants, CatchTwoPopupsAtOnceSharedRanksAndABadStack) {
    auto scene = engine::Scene::create();
    // The scene owns the layer; the raw pointer stays usable after the scene moves to the
    // director, and the test changes the fields through it.
    FieldsOnly* match = scene->addChild(std::make_unique<FieldsOnly>());
    scene->setMainLayer(match);
    engine::director().runWithScene(std::move(scene));
    step();

    // The quit popup over the result, as the back key opens it: one owner.
    match->quitOpen = match->resultShown = true;
    // Seats 1 to 3 hold different ranks and the rest hold 0, so nothing is shared.
    match->ranks = {0, 1, 3, 2};
    EXPECT_EQ(soak::matchFault(), std::nullopt);
    match->saveOpen = true;
    EXPECT_NE(soak::matchFault().value_or("").find("more than one popup"), std::string::npos);
    // Closed again before the ranks are spoiled, because the popup check comes first and would
    // hide the rank fault.
    match->saveOpen = false;
    // Seat 4 now repeats the rank of seat 1.
    match->ranks[4] = 1;
    EXPECT_NE(soak::matchFault().value_or("").find("share rank 1"), std::string::npos);

    EXPECT_EQ(soak::sceneStackFault(), std::nullopt);
    auto over = engine::Scene::create();
    // The pushed scene gets a main layer, so all that is wrong with it is that it is not the
    // loading screen. Two scenes are still within the allowed depth.
    over->setMainLayer(over->addChild(engine::Layer::create()));
    engine::director().pushScene(std::move(over));
    step();
    EXPECT_NE(soak::sceneStackFault().value_or("").find("is pushed over"), std::string::npos);
}

}  // namespace
