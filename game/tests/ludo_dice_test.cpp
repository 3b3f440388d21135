/*
 * Pins down the dealing and rolling rules of the ludo match state with two kinds of number source.
 * Scripted draws list each expected range and the value it yields, so a test can fix the exact
 * order and number of draws behind a roll; seeded generators feed the tests that count
 * frequencies. The state passed in carries the go-out limit, the run of rolls without a six and
 * the roll count of the turn from one roll to the next, so the tests set those fields first and
 * then roll repeatedly on the same state.
 */
#include <gtest/gtest.h>

#include "engine/random.h"
#include "ludo/boards.h"
#include "ludo/candidates.h"
#include "ludo/dice.h"
#include "ludo_test_support.h"

namespace {

using ludo::MatchState;
using ludo_test::ScriptedDraws;

// Seat 1 holds the die and its tokens keep their default place, which the rolls treat as the yard.
// Unless a test sets isOneTimeGoOut, the forced six is still pending.
MatchState freshSeat(int goOutLimit) {
    MatchState s;
    s.currentPlayer = 1;
    s.goOutLimit[1] = goOutLimit;
    return s;
}

TEST(LudoDeal, DrawsEachSeatsLimitFromTheBoardsRangeAndStartsWithTheFirstSeatInPlay) {
    struct Case {
        const ludo::BoardTable* board;
        std::vector<int> seats;
        int lo, hi, firstPlayer;
    };
    const Case cases[] = {
        {&ludo::board4, {2, 4}, 5, 10, 2},
        {&ludo::board4, {}, 5, 10, 1},
        {&ludo::board5, {1, 2, 3, 4, 5}, 2, 6, 1},
        {&ludo::board6, {3, 4, 5, 6}, 2, 6, 3},
    };
    for (const Case& c : cases) {
        std::vector<ScriptedDraws::Draw> draws;
        // One draw per seat of the board, in seat order, even for seats that are not in play: {2,
        // 4} on board4 still takes four. With lo 5 the limits come out as 6, 7, 5, 6, so
        // neighbouring seats differ.
        for (int p = 1; p <= c.board->seats; ++p) draws.push_back({c.lo, c.hi, c.lo + p % 3});
        ScriptedDraws gen(draws);
        MatchState s;
        s.cookery_current[2][1] = 17;  // left over from an earlier match
        s.rollsThisTurn = 2;
        std::array<bool, ludo::kSlots> enabled{};
        for (int p : c.seats) enabled[p] = true;

        ludo::dealFreshMatch(s, *c.board, enabled, gen);

        EXPECT_TRUE(gen.allUsed());
        // The lowest enabled seat starts; with none enabled the deal falls back to seat 1.
        EXPECT_EQ(s.currentPlayer, c.firstPlayer);
        EXPECT_EQ(s.currentDiceCount, 1);
        EXPECT_EQ(s.rollsThisTurn, 0);
        EXPECT_EQ(s.cookery_current[2][1], 0);
        for (int p = 1; p <= c.board->seats; ++p) {
            EXPECT_EQ(s.goOutLimit[p], c.lo + p % 3);
            EXPECT_FALSE(s.isOneTimeGoOut[p]);
            EXPECT_EQ(s.playerWinSequence[p], 0);
        }
    }
}

// A fixed seed makes the frequency tests give the same counts on each run.
engine::Random seeded(uint64_t seed) {
    engine::Random r;
    r.seed(seed);
    return r;
}

TEST(LudoRoll, AboutTwoThirdsSixesWhileEveryTokenIsInTheYard) {
    engine::Random gen = seeded(7);
    MatchState s = freshSeat(5);
    s.isOneTimeGoOut[1] = true;  // no forcing: only the yard bias
    constexpr int kRolls = 30000;
    int sixes = 0;
    // Without evaluateRoll between rolls, rollsThisTurn stays 0, so no roll here counts as the
    // third of a turn, which would redraw its sixes.
    for (int i = 0; i < kRolls; ++i) sixes += ludo::rollDice(s, gen) == 6;
    // Two thirds fits a bias that hits on six values of ten, with the plain die deciding
    // otherwise: 0.6 + 0.4 / 6 = 0.667. The standard deviation over 30000 rolls is about 0.0027,
    // so 0.015 leaves more than five of them.
    EXPECT_NEAR(double(sixes) / kRolls, 2.0 / 3.0, 0.015);
}

TEST(LudoRoll, PlainDieOnceATokenIsOut) {
    engine::Random gen = seeded(11);
    MatchState s = freshSeat(5);
    s.isOneTimeGoOut[1] = true;
    // One token on the track is enough to switch the yard bias off, though the other three are
    // still at home.
    ludo_test::putToken(s, 1, 3, 20);
    constexpr int kRolls = 30000;
    std::array<int, 7> seen{};
    for (int i = 0; i < kRolls; ++i) ++seen.at(ludo::rollDice(s, gen));
    EXPECT_EQ(seen[0], 0);
    for (int face = 1; face <= 6; ++face) EXPECT_NEAR(double(seen[face]) / kRolls, 1.0 / 6, 0.015);
}

TEST(LudoRoll, ForcedSixOnTheGoOutLimitthSixlessRoll) {
    // With limit 5 the die draws are 1, 2, 3, 4, 5. The first four come out as drawn and the fifth
    // roll returns 6 in place of the 5.
    for (int limit = 5; limit <= 10; ++limit) {
        SCOPED_TRACE(limit);
        std::vector<ScriptedDraws::Draw> draws;
        for (int i = 0; i < limit; ++i) {
            draws.push_back({1, 10, 4});         // the yard bias misses...
            draws.push_back({1, 6, 1 + i % 5});  // ...and the die shows no six
        }
        ScriptedDraws gen(draws);
        MatchState s = freshSeat(limit);
        for (int roll = 1; roll < limit; ++roll) {
            EXPECT_NE(ludo::rollDice(s, gen), 6);
            EXPECT_EQ(s.rollsWithoutSix[1], roll);
        }
        EXPECT_EQ(ludo::rollDice(s, gen), 6);
        EXPECT_EQ(s.currentDiceCount, 6);
        EXPECT_TRUE(s.isOneTimeGoOut[1]);
        // The forcing roll still takes its bias and die draws before the result is overruled, so
        // the script needs a pair for it as well.
        EXPECT_TRUE(gen.allUsed());
    }
}

TEST(LudoRoll, NoForcedSixOnceTheSeatHasRolledOne) {
    // A natural six on roll 2 of a limit of 5, then twelve six-less rolls with all tokens home.
    std::vector<ScriptedDraws::Draw> draws = {{1, 10, 2}, {1, 6, 3}, {1, 10, 9}};
    for (int i = 0; i < 12; ++i) {
        draws.push_back({1, 10, 1});
        draws.push_back({1, 6, 2});
    }
    ScriptedDraws gen(draws);
    MatchState s = freshSeat(5);
    EXPECT_EQ(ludo::rollDice(s, gen), 3);
    // The bias draw of 9 gives the six by itself, so no die draw is scripted for this roll.
    EXPECT_EQ(ludo::rollDice(s, gen), 6);
    EXPECT_TRUE(s.isOneTimeGoOut[1]);
    // Twelve rolls run well past the limit of 5, so a limit still in force would show up as a six
    // among them.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ludo::rollDice(s, gen), 2);
    EXPECT_TRUE(gen.allUsed());
}

TEST(LudoRoll, NoForcedSixAfterTheForcedOneEither) {
    std::vector<ScriptedDraws::Draw> draws;
    // Two rolls reach the forced six at limit 2, and fifteen more check that the count does not
    // force another.
    for (int i = 0; i < 2 + 15; ++i) {
        draws.push_back({1, 10, 3});
        draws.push_back({1, 6, 5});
    }
    ScriptedDraws gen(draws);
    MatchState s = freshSeat(2);
    ludo::rollDice(s, gen);
    EXPECT_EQ(ludo::rollDice(s, gen), 6);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(ludo::rollDice(s, gen), 5);
}

TEST(LudoRoll, ThirdRollOfATurnRedrawsSixes) {
    struct Case {
        const char* what;
        bool allInYard;
        std::vector<ScriptedDraws::Draw> draws;
        int roll;
    };
    // A six is redrawn on the plain die until another face comes. In the yard case the bias draw
    // of 10 makes a six, and the redraws are then 1 to 6 without a second bias draw.
    const Case cases[] = {
        {"plain die", false, {{1, 6, 6}, {1, 6, 6}, {1, 6, 4}}, 4},
        {"yard bias", true, {{1, 10, 10}, {1, 6, 6}, {1, 6, 1}}, 1},
        {"no six drawn", false, {{1, 6, 5}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDraws gen(c.draws);
        MatchState s = freshSeat(5);
        s.isOneTimeGoOut[1] = true;
        if (!c.allInYard) ludo_test::putToken(s, 1, 2, 30);
        // Two rolls already made, so the next one is the third of the turn.
        s.rollsThisTurn = 2;
        EXPECT_EQ(ludo::rollDice(s, gen), c.roll);
        EXPECT_EQ(s.rollsThisTurn, 0);
        EXPECT_TRUE(gen.allUsed());
    }
}

TEST(LudoRoll, SixSixThenAFourthRollMayBeSixAgain) {
    engine::Random gen = seeded(3);
    MatchState s = freshSeat(5);
    s.isOneTimeGoOut[1] = true;
    ludo_test::putToken(s, 1, 1, 10);
    const ludo::TokenFlags idle{};
    int thirdRollSixes = 0;
    int fourthRollSixes = 0;
    for (int turn = 0; turn < 3000; ++turn) {
        // Each simulated turn has to start at 0: the fourth roll leaves the count at 2, which
        // would make the next turn's first roll a redrawing one.
        s.rollsThisTurn = 0;
        for (int roll = 1; roll <= 4; ++roll) {
            const int value = ludo::rollDice(s, gen);
            // The count goes up here, not in rollDice: 1, 2, then the third roll zeroes it and
            // this call makes it 1 again.
            ludo::evaluateRoll(s, idle);
            if (roll == 3) {
                thirdRollSixes += value == 6;
                EXPECT_EQ(s.rollsThisTurn, 1);  // so a capture on it gives an ordinary roll
            }
            if (roll == 4) fourthRollSixes += value == 6;
        }
    }
    EXPECT_EQ(thirdRollSixes, 0);
    // A plain die gives about 500 sixes in 3000 fourth rolls, so 300 is far below chance variation
    // yet rules out redrawing.
    EXPECT_GT(fourthRollSixes, 300);
}

}  // namespace
