// The four-player board's turns on the headless backend: dealing, rolling, the pass with no
// movable token, moves and their timing, shared cells, and the walk back of caught tokens.
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "ludo/boards.h"
#include "ludo/token_animator.h"
#include "ludo_scene_support.h"
#include "ludo_test_support.h"

namespace {

using ludo::MatchState;
using ludo_scene_test::BoardTest;
using ludo_scene_test::kFrame;
using ludo_test::putToken;

const ludo::BoardTable& b = ludo::board4;
constexpr float d = 0.3f;

// Seats 1..4 in play, seat `cp` to roll, everything in the yards unless placed.
MatchState onTurn(int cp) {
    MatchState s;
    s.currentPlayer = cp;
    s.currentDiceCount = 1;
    for (int p = 1; p <= 4; ++p) {
        s.goOutLimit[p] = 10;
        s.isOneTimeGoOut[p] = true;
    }
    return s;
}

class BoardTurn : public BoardTest {};

TEST_F(BoardTurn, FreshTwoSeatMatchOnTwoAndFour) {
    PlayArea* area = openFresh({2, 4});
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(runningScreen(), "PlayArea");
    EXPECT_EQ(area->matchState().currentPlayer, 2);
    const auto deal = eventsNamed("deal");
    ASSERT_EQ(deal.size(), 1u);
    EXPECT_NE(deal[0].line.find(R"("board":4,"seats":[2,4],"limits":{"2":)"), std::string::npos)
        << deal[0].line;
    EXPECT_NE(deal[0].line.find(R"("first":2)"), std::string::npos);
    for (int p = 1; p <= 4; ++p) {
        const bool inPlay = p == 2 || p == 4;
        const int limit = area->matchState().goOutLimit[p];
        EXPECT_TRUE(limit >= 5 && limit <= 10) << limit;
        EXPECT_EQ(area->panel(p)->isVisible(), inPlay);
        EXPECT_EQ(area->nameLabel(p)->isVisible(), inPlay);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(area->token(p, k)->isVisible(), inPlay);
            EXPECT_EQ(area->token(p, k)->position(), b.yardSlot[p][k]);
        }
    }
    EXPECT_EQ(area->panel(2)->picture(), "PA_Panel_1.png");
    EXPECT_EQ(area->panel(4)->picture(), "PA_Panel_0.png");
    EXPECT_EQ(area->dieSprite()->picture(), "Dice_1.png");
    EXPECT_EQ(area->dieSprite()->position(), b.dicePosition[2]);
    EXPECT_EQ(area->dieSprite()->tag(), 1);
    EXPECT_EQ(area->removeButton()->scaleX(), 0);  // two seats: nobody can be removed
    EXPECT_FLOAT_EQ(area->boardLayer()->scaleY(), 0.76f);

    // Seats 1 and 3 are skipped: a roll with nothing to move hands the die to seat 4.
    roll(3);
    stepUntil([&] { return area->matchState().currentPlayer == 4; }, 1);
    roll(3);
    stepUntil([&] { return area->matchState().currentPlayer == 2; }, 1);
}

TEST_F(BoardTurn, NothingToMovePassesTheTurnAfterThreeTenths) {
    PlayArea* area = openRecord(recordOf(onTurn(1), {1, 2, 3, 4}));
    nextRollIs(3);
    tapNode(*area->dieSprite());
    ASSERT_EQ(eventsNamed("roll").size(), 1u);
    const double rolled = eventsNamed("roll")[0].t;
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(area->dieSprite()->tag(), 2);

    const double turned = stepUntil([&] { return !eventsNamed("turn").empty(); }, 2);
    EXPECT_NEAR(turned - rolled, 0.4 + 0.3, kFrame);
    EXPECT_TRUE(inputOn());
    const auto candidates = eventsNamed("candidates");
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_NE(candidates[0].line.find(R"("seat":1,"value":3,"tokens":[])"), std::string::npos);
    EXPECT_NE(eventsNamed("turn")[0].line.find(R"("seat":2)"), std::string::npos);
    EXPECT_EQ(area->dieSprite()->picture(), "Dice_3.png");
    EXPECT_EQ(area->dieSprite()->position(), b.dicePosition[2]);
    EXPECT_EQ(area->panel(1)->picture(), "PA_Panel_0.png");
    EXPECT_EQ(area->panel(2)->picture(), "PA_Panel_1.png");
}

TEST_F(BoardTurn, ASingleCandidateWalksIntoItsColumn) {
    MatchState s = onTurn(1);
    putToken(s, 1, 1, 49);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
    nextRollIs(5);
    tapNode(*area->dieSprite());
    const double moved = stepUntil([&] { return !eventsNamed("move").empty(); }, 1);
    EXPECT_NE(eventsNamed("move")[0].line.find(
                  R"("seat":1,"token":1,"from":[49,0],"to":[-1,3],"cells":[50,51,"h1","h2","h3"])"),
              std::string::npos)
        << eventsNamed("move")[0].line;
    // The state is final at once; the picture and the input lag behind by (D + 1) x d.
    EXPECT_EQ(area->matchState().cookeryTag[1][1], 3);
    EXPECT_EQ(area->token(1, 1)->tag(), 3);
    EXPECT_EQ(area->token(1, 1)->localZOrder(), ludo::kMovingZOrder);
    const double on = stepUntil(inputOn, 3);
    EXPECT_NEAR(on - moved, 6 * d, kFrame);
    EXPECT_EQ(area->matchState().currentPlayer, 2);  // not a six
    const engine::Sprite& t = *area->token(1, 1);
    EXPECT_EQ(t.position(), b.homeColumnPosition[1][3]);
    EXPECT_EQ(t.scale(), 1.0f);
    EXPECT_EQ(t.localZOrder(), b.homeColumnZOrder[1][3]);
}

TEST_F(BoardTurn, ASixFreesEveryYardTokenAndThePlayerChooses) {
    PlayArea* area = openRecord(recordOf(onTurn(1), {1, 2, 3, 4}));
    roll(6);
    step();
    EXPECT_TRUE(inputOn());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(area->isHighlighted(1, k));
        EXPECT_EQ(area->token(1, k)->numberOfRunningActions(), 1);
        EXPECT_TRUE(area->token(1, k)->childByTag(ludo::kMarkerTag)->isVisible());
    }
    EXPECT_EQ(area->tappableTokens().size(), 4u);
    EXPECT_EQ(area->rollableDie(), nullptr);
    // The die is rolling (tag 2) and a token of another seat does not move: nothing happens.
    tapNode(*area->dieSprite());
    tapNode(*area->token(2, 1));
    EXPECT_TRUE(eventsNamed("move").empty());
    EXPECT_EQ(eventsNamed("roll").size(), 1u);

    tapNode(*area->token(1, 3));
    ASSERT_EQ(eventsNamed("move").size(), 1u);
    EXPECT_NE(eventsNamed("move")[0].line.find(R"("token":3,"from":[0,0],"to":[1,0],"cells":[1])"),
              std::string::npos);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(area->isHighlighted(1, k));
        EXPECT_FALSE(area->token(1, k)->childByTag(ludo::kMarkerTag)->isVisible());
        if (k != 3) {
            EXPECT_EQ(area->token(1, k)->numberOfRunningActions(), 0);
        }
    }
    EXPECT_FALSE(inputOn());
    const double left = eventsNamed("move")[0].t;
    const double on = stepUntil(inputOn, 2);
    EXPECT_NEAR(on - left, 2 * d, kFrame);
    EXPECT_EQ(area->dieSprite()->tag(), 1);  // out of the yard: the same seat rolls again
    EXPECT_TRUE(eventsNamed("turn").empty());
    EXPECT_EQ(area->token(1, 3)->position(), b.cellPosition[1]);
    EXPECT_EQ(area->token(1, 3)->localZOrder(), b.cellZOrder[1]);
}

TEST_F(BoardTurn, SharedCellsAreLaidOutAsTokensComeAndGo) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 4>> tokens;  // seat, token, cell, tag
        int roll;
        int cell;              // the cell left
        int leftScalePercent;  // size of the tokens that stay, percent
    };
    const Case cases[] = {
        // Three on cell 20 (seat 1 tokens 1, 2 and seat 2 token 1); seat 1 token 1 moves on.
        {"two stay and take the two-token layout",
         {{1, 1, 20, 0}, {1, 2, 20, 0}, {2, 1, 20, 0}},
         2,
         20,
         80},
        // Entry cell 51 shared with seat 3; seat 1 token 1 goes up its column.
        {"leaving for the column lays nothing out", {{1, 1, 51, 0}, {3, 1, 51, 0}}, 2, 51, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s = onTurn(1);
        for (const auto& t : c.tokens) putToken(s, t[0], t[1], t[2], t[3]);
        PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
        if (c.tokens.size() == 3) {
            EXPECT_FLOAT_EQ(area->token(1, 1)->scale(), 0.66f);  // three on a cell
        }
        roll(c.roll);
        // Two tokens of seat 1 could move: take token 1.
        if (area->tappableTokens().size() > 1) tapNode(*area->token(1, 1));
        stepUntil([&] { return area->matchState().currentPlayer == 2; }, 3);
        const std::vector<ludo::TokenLayout> left =
            ludo::layoutSharedCell(area->matchState(), b, c.cell, 1.0f);
        for (const ludo::TokenLayout& l : left) {
            const engine::Sprite& t = *area->token(l.seat, l.token);
            EXPECT_EQ(std::lround(t.scale() * 100), c.leftScalePercent) << l.seat << "," << l.token;
            if (c.tokens.size() == 3) {
                EXPECT_EQ(t.position(), l.position);
                EXPECT_EQ(t.localZOrder(), b.cellZOrder[c.cell]);
            }
        }
        if (c.tokens.size() == 2) {
            // Seat 3's token keeps its shared size and offset until the cell is laid out again.
            EXPECT_EQ(area->token(3, 1)->position(), b.cellPosition[51] + engine::Vec2(10, 0));
        }
    }
}

TEST_F(BoardTurn, ThreeCaughtTokensWalkBackEachToItsOwnYard) {
    // Seat 1 lands on cell 30 holding two tokens of seat 2 and one of seat 3. Seat 2 walks 16
    // cells back to 14, seat 3 only 3 cells to 27: the die is ready when seat 3's walk ends
    // (the first to end) and input comes back when the last caught in visiting order (seat 3)
    // has walked its cells, while seat 2's tokens still walk.
    MatchState s = onTurn(1);
    putToken(s, 1, 1, 27);
    putToken(s, 2, 1, 30);
    putToken(s, 2, 2, 30);
    putToken(s, 3, 1, 30);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
    nextRollIs(3);
    tapNode(*area->dieSprite());
    const double caughtAt = stepUntil([&] { return eventsNamed("capture").size() == 3; }, 3);
    const auto caught = eventsNamed("capture");
    EXPECT_NE(caught[0].line.find(R"("seat":2,"token":1,"cell":30,"by":1)"), std::string::npos);
    EXPECT_NE(caught[1].line.find(R"("seat":2,"token":2)"), std::string::npos);
    EXPECT_NE(caught[2].line.find(R"("seat":3,"token":1)"), std::string::npos);
    EXPECT_EQ(area->matchState().cookery_current[2][1], 0);
    EXPECT_EQ(area->token(2, 1)->localZOrder(), ludo::kMovingZOrder);

    const double on = stepUntil(inputOn, 2);
    EXPECT_NEAR(on - caughtAt, 0.25 * d * 4, kFrame);
    EXPECT_EQ(area->dieSprite()->tag(), 2);
    const double ready = stepUntil([&] { return area->dieSprite()->tag() == 1; }, 2);
    EXPECT_NEAR(ready - caughtAt, 0.25 * d * 5, kFrame);
    EXPECT_EQ(area->token(3, 1)->position(), b.yardSlot[3][1]);
    EXPECT_EQ(area->token(3, 1)->localZOrder(), 1);
    EXPECT_GT(area->token(2, 1)->numberOfRunningActions(), 0);
    EXPECT_TRUE(eventsNamed("turn").empty());  // a capture gives the same seat another roll

    // Seat 1 rolls a six at once and has four tokens to choose from: the walks still under
    // way must not make the die rollable while the choice is pending.
    roll(6);
    EXPECT_EQ(area->tappableTokens().size(), 4u);
    const double home = stepUntil([&] { return area->token(2, 2)->numberOfRunningActions() == 0; });
    EXPECT_NEAR(home - caughtAt, 0.25 * d * 18, kFrame);
    EXPECT_EQ(area->token(2, 2)->position(), b.yardSlot[2][2]);
    EXPECT_EQ(area->dieSprite()->tag(), 2);
    EXPECT_EQ(area->rollableDie(), nullptr);
    EXPECT_EQ(area->tappableTokens().size(), 4u);
}

TEST_F(BoardTurn, ATokenStillWalkingHomeCanPulseButWalksOn) {
    // Seat 1 catches on cell 12 a seat-2 token (50 cells home) and a seat-4 token (24 cells):
    // input is back once seat 4's walk ends, so seat 1 moves on and seat 2 rolls a six while
    // its caught token is still on its way. That token pulses with the others but cannot be
    // chosen; choosing another ends every pulse and the walk goes on to the yard.
    MatchState s = onTurn(1);
    putToken(s, 1, 1, 10);
    putToken(s, 2, 1, 12);
    putToken(s, 4, 1, 12);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
    roll(2);
    const double caughtAt = stepUntil([&] { return eventsNamed("capture").size() == 2; }, 3);
    stepUntil([&] { return area->dieSprite()->tag() == 1 && inputOn(); }, 3);
    roll(1);
    stepUntil([&] { return area->matchState().currentPlayer == 2 && inputOn(); }, 2);
    roll(6);
    engine::Sprite& walking = *area->token(2, 1);
    ASSERT_GT(walking.numberOfRunningActions(), 1);
    EXPECT_TRUE(area->isHighlighted(2, 1));
    EXPECT_EQ(area->tappableTokens().size(), 3u);
    tapNode(*area->token(2, 3));
    EXPECT_FALSE(area->isHighlighted(2, 1));
    EXPECT_GT(walking.numberOfRunningActions(), 0);
    stepUntil([&] { return walking.numberOfRunningActions() == 0; }, 2);
    EXPECT_NEAR(now() - caughtAt, 0.25 * d * 52, ludo_scene_test::kFrame);
    EXPECT_EQ(walking.position(), b.yardSlot[2][1]);
    EXPECT_EQ(walking.localZOrder(), 1);
    // The pulse ends at the size it was caught with: the walk back does not change it.
    EXPECT_FLOAT_EQ(walking.scale(), 0.8f);
}

TEST_F(BoardTurn, ALongWalkBackKeepsInputOffToTheEnd) {
    // Caught on its own entry cell 12, a seat-2 token walks 50 cells back to 14.
    MatchState s = onTurn(1);
    putToken(s, 1, 1, 10);
    putToken(s, 2, 1, 12);
    PlayArea* area = openRecord(recordOf(s, {1, 2, 3, 4}));
    nextRollIs(2);
    tapNode(*area->dieSprite());
    const double caughtAt = stepUntil([&] { return !eventsNamed("capture").empty(); }, 3);
    const double on = stepUntil(inputOn, 5);
    EXPECT_NEAR(on - caughtAt, 3.825, kFrame);
    stepUntil([&] { return area->dieSprite()->tag() == 1; }, 1);
    EXPECT_EQ(area->token(2, 1)->position(), b.yardSlot[2][1]);
}

}  // namespace
