// Saving a match on the four-player board and resuming it: shared cells exactly as drawn, a seat
// that had finished, a pending six, seats out of play, and records no board can resume.
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "ludo/boards.h"
#include "ludo_scene_support.h"
#include "ludo_test_support.h"
#include "saves_test_records.h"

namespace {

using ludo::MatchState;
using ludo_scene_test::BoardTest;
using ludo_test::putToken;

const ludo::BoardTable& b = ludo::board4;

class BoardResume : public BoardTest {
  protected:
    static MatchState fourSeats(int cp) {
        MatchState s;
        s.currentPlayer = cp;
        s.currentDiceCount = 2;
        // The limits differ from seat to seat (7, 8, 9, 10), so a record that mixed up two seats
        // would not compare equal.
        for (int p = 1; p <= 4; ++p) {
            s.goOutLimit[p] = 6 + p;
            s.isOneTimeGoOut[p] = true;
        }
        return s;
    }
};

TEST_F(BoardResume, SharedCellComesBackExactlyAsDrawn) {
    MatchState s = fourSeats(1);
    putToken(s, 1, 1, 5);
    putToken(s, 2, 1, 9);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
    roll(4);  // 6, 7, 8, 9: safe, so both stay, side by side
    // Waits for the hand-over, so that the tokens are measured at rest and the record is saved
    // with seat 2 on turn.
    stepUntil([&] { return area->matchState().currentPlayer == 2; }, 3);
    // Holds copies, because the sprites measured first belong to a board that is replaced before
    // the comparison.
    struct Drawn {
        engine::Vec2 position;
        float scale;
        int z;
    };
    const auto drawn = [&](int p, int k) {
        // Asks board() and not area, so the same lambda reads the first board and later the
        // resumed one.
        const engine::Sprite& t = *board()->token(p, k);
        return Drawn{t.position(), t.scale(), t.localZOrder()};
    };
    const Drawn one = drawn(1, 1), two = drawn(2, 1);
    // Two tokens on one cell are drawn at 0.8 of full size and 10 to either side of its centre,
    // seat 1 on the left and seat 2 on the right.
    EXPECT_EQ(one.position, b.cellPosition[9] + engine::Vec2(-10, 0));
    EXPECT_EQ(two.position, b.cellPosition[9] + engine::Vec2(10, 0));
    EXPECT_FLOAT_EQ(one.scale, 0.8f);
    EXPECT_EQ(one.z, b.cellZOrder[9]);

    const playareaInfo saved = saveNow();
    EXPECT_EQ(saved.cookery_current[1][1], 9);
    // The record carries the drawn scale and order as well as the cell, which is what lets the
    // board come back as it looked.
    EXPECT_FLOAT_EQ(saved.cookery_scale[2][1], 0.8f);
    EXPECT_EQ(saved.cookery_zorder[2][1], b.cellZOrder[9]);
    EXPECT_EQ(saved.currentPlayer, 2);

    // The saved-games list hands the record back; the board draws it as it was.
    step(70);
    PlayArea* again = openRecord(saved);
    ASSERT_NE(again, nullptr);
    for (const auto& [p, k] : {std::pair{1, 1}, {2, 1}}) {
        const Drawn now = drawn(p, k);
        const Drawn before = p == 1 ? one : two;
        EXPECT_EQ(now.position, before.position) << p;
        // Compared exactly and not with a tolerance: the scale must survive saving and loading
        // unchanged.
        EXPECT_EQ(now.scale, before.scale) << p;
        EXPECT_EQ(now.z, before.z) << p;
    }
    EXPECT_EQ(again->matchState().currentPlayer, 2);
    EXPECT_EQ(again->dieSprite()->position(), b.dicePosition[2]);
    EXPECT_EQ(again->panel(2)->picture(), "PA_Panel_1.png");
    ASSERT_EQ(eventsNamed("resume").size(), 2u);
    EXPECT_NE(
        eventsNamed("resume")[1].line.find(R"("board":4,"record":{"TotalNoPlayer_Original":4)"),
        std::string::npos);
}

// The resting size a resumed token returns to after a pulse is the one it was drawn at.
TEST_F(BoardResume, AResumedSharedTokenKeepsItsSizeAfterAPulse) {
    MatchState s = fourSeats(1);
    putToken(s, 1, 1, 9);
    putToken(s, 2, 1, 9);
    putToken(s, 1, 2, 30);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
    const engine::Sprite& shared = *area->token(1, 1);
    ASSERT_FLOAT_EQ(shared.scale(), 0.8f);
    roll(2);
    // Both tokens of seat 1 on the track can move by 2, from 9 to 11 and from 30 to 32, so both
    // pulse and the game waits for a choice.
    ASSERT_EQ(area->tappableTokens().size(), 2u);
    // Choosing the other token stops the pulse of the shared one, which has to fall back to 0.8
    // and not to the full size of a token alone on its cell.
    tapNode(*area->token(1, 2));
    step();
    EXPECT_FLOAT_EQ(shared.scale(), 0.8f);
    EXPECT_EQ(shared.position(), b.cellPosition[9] + engine::Vec2(-10, 0));
}

TEST_F(BoardResume, SavedBeforeTheSixWasPlayedRollsAfresh) {
    MatchState s = fourSeats(3);
    putToken(s, 3, 1, 30);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
    roll(6);
    // A six moves the token on cell 30 and also lets the other three out, which makes four to
    // choose from.
    ASSERT_EQ(area->tappableTokens().size(), 4u);
    const playareaInfo saved = saveNow();
    // A pulsing token is kept at its resting size, not caught half-way through the pulse.
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(saved.cookery_scale[3][k], 1.0f) << k;
    EXPECT_EQ(saved.currentDiceCount, 6);

    step(70);
    PlayArea* again = openRecord(saved);
    // The six comes back only as the picture on the die. No token is offered, the count of rolls
    // is back at 0 and the die can be rolled, so seat 3 keeps its turn but not the pending six.
    EXPECT_EQ(again->dieSprite()->picture(), "Dice_6.png");
    EXPECT_EQ(again->dieSprite()->tag(), 1);
    EXPECT_EQ(again->matchState().currentPlayer, 3);
    EXPECT_EQ(again->matchState().rollsThisTurn, 0);
    EXPECT_TRUE(again->tappableTokens().empty());
    EXPECT_EQ(again->rollableDie(), again->dieSprite());
}

TEST_F(BoardResume, ASeatThatHadFinishedShowsItsCrownAtOnce) {
    MatchState s = fourSeats(2);
    // A finished seat is described by several values that must agree: the count of finishers, its
    // rank, four tokens on step 6, and its absence from the seats in play passed to recordOf.
    s.completedGamePlayer = 1;
    s.playerWinSequence[3] = 1;
    for (int k = 1; k <= 4; ++k) putToken(s, 3, k, -1, 6);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 4}));
    EXPECT_FALSE(isPlayerEnable[3]);
    EXPECT_EQ(area->matchState().finishedCount[3], 4);
    const engine::Sprite* crown = area->crown(3);
    ASSERT_NE(crown, nullptr);
    // In a running match the crown stays hidden until the loading screen is pushed; on a resumed
    // board it shows without that wait.
    EXPECT_TRUE(crown->isVisible());
    EXPECT_EQ(crown->picture(), "_sp_taj_1.png");
    EXPECT_EQ(crown->position(), b.crownPosition[3]);
    EXPECT_FLOAT_EQ(crown->scale(), 0.9f);
    EXPECT_FALSE(area->panel(3)->isVisible());
    EXPECT_FALSE(area->nameLabel(3)->isVisible());
    // The tokens of a finished seat stay visible at half size, each on its own finish spot,
    // whereas those of a removed seat are hidden.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(area->token(3, k)->isVisible());
        EXPECT_EQ(area->token(3, k)->position(), b.finishSpot[3][k]);
        EXPECT_FLOAT_EQ(area->token(3, k)->scale(), 0.5f);
    }
    // The character stands for a seat that is out of play. A finished seat is disabled too, so
    // isPlayerEnable alone cannot decide whether to show it.
    EXPECT_FALSE(area->character(3)->isVisible());
    // Three seats left unfinished: one may still be removed.
    EXPECT_EQ(area->removeButton()->scaleX(), 1);
    // Seat 2 has no token on the track, and a 3 does not let one out.
    roll(3);  // nothing to move: seat 2 passes to 4, skipping the finished seat
    stepUntil([&] { return !eventsNamed("turn").empty(); }, 1);
    EXPECT_EQ(area->matchState().currentPlayer, 4);
}

TEST_F(BoardResume, ATwoSeatMatchShowsTheEmptySeats) {
    MatchState s = fourSeats(1);
    putToken(s, 1, 2, 40);
    PlayArea* area = openRecord(recordOf(s, {1, 3}));
    for (int p = 1; p <= 4; ++p) {
        const bool inPlay = p == 1 || p == 3;
        EXPECT_EQ(area->character(p)->isVisible(), !inPlay) << p;
        EXPECT_EQ(area->panel(p)->isVisible(), inPlay) << p;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(area->token(p, k)->isVisible(), inPlay);
            // Tag 0 covers both the token on cell 40 and those still waiting to go out, while the
            // seats not in play get the removed tag although nobody removed them during the match.
            EXPECT_EQ(area->token(p, k)->tag(), inPlay ? 0 : ludo::kRemovedTag);
        }
    }
    EXPECT_EQ(area->token(1, 2)->position(), b.cellPosition[40]);
    EXPECT_EQ(TotalNoPlayer, 2);
}

TEST_F(BoardResume, ARecordNoBoardCanPlayDealsAFreshMatchAndKeepsTheRecord) {
    struct Case {
        const char* what;
        void (*spoil)(playareaInfo&);
    };
    const Case cases[] = {
        {"the seat on turn is not in play", [](playareaInfo& r) { r.currentPlayer = 2; }},
        {"a cell off the track", [](playareaInfo& r) { r.cookery_current[1][1] = 99; }},
        {"a five-player record", [](playareaInfo& r) { r = saves_test::freshMatch(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s = fourSeats(1);
        playareaInfo record = recordOf(s, {1, 3});
        c.spoil(record);
        // Clears the seats, so that a playable match afterwards must come from the board's own
        // fallback and not from the case before.
        enableSeats({});
        saves_test::LogCapture log;
        // The counts below are for one case, so events of earlier cases must be gone before the
        // record is opened.
        events.clear();
        PlayArea* area = openRecord(record);
        ASSERT_NE(area, nullptr);
        // The record that was refused is left as it was, spoiled value included, and is not
        // overwritten by the fresh match.
        EXPECT_EQ(curPlayareaInfo, record);
        EXPECT_TRUE(eventsNamed("resume").empty());
        EXPECT_EQ(eventsNamed("deal").size(), 1u);
        bool logged = false;
        for (const std::string& line : log.lines())
            logged |= line.find("cannot be resumed") != std::string::npos;
        EXPECT_TRUE(logged);
        // Something playable stands: a roll goes through.
        EXPECT_TRUE(area->personOnTurn());
        EXPECT_NE(area->rollableDie(), nullptr);
        // The test does not fix which seats the fallback deals, only that the total agrees with
        // the enabled seats and that at least two of them play.
        int inPlay = 0;
        for (int p = 1; p <= 4; ++p) inPlay += isPlayerEnable[p] ? 1 : 0;
        EXPECT_EQ(TotalNoPlayer, inPlay);
        EXPECT_GE(inPlay, 2);
        roll(3);
        EXPECT_EQ(eventsNamed("candidates").size(), 1u);
    }
}

TEST_F(BoardResume, AMatchThatIsOverIsNotSaved) {
    enableSeats({1, 3});
    MatchState s = fourSeats(1);
    for (int k = 1; k <= 3; ++k) putToken(s, 1, k, -1, 6);
    putToken(s, 1, 4, -1, 5);
    PlayArea* area = openRecord(recordOf(s, {1, 3}));
    roll(1);
    ASSERT_EQ(eventsNamed("result").size(), 1u);
    stepUntil([&] { return inputOn() && area->resultPopup().root()->scaleX() == 1; }, 8);
    // The back key works over the result popup as well and leads to the quit popup, so the save
    // popup can be reached after the match is over.
    backKey();
    stepUntil(inputOn, 2);
    tapNode(*area->quitPopup().yesButton());
    stepUntil(inputOn, 2);
    saves_test::LogCapture log;
    tapNode(*area->savePopup().yesButton());
    // Yes on the save popup adds no record and logs no save once the match is over, but it still
    // leaves the board.
    EXPECT_TRUE(gameSaveData.empty());
    EXPECT_TRUE(eventsNamed("save").empty());
    step();
    EXPECT_EQ(runningScreen(), "LoadingScreen");
}

}  // namespace
