/*
 * Runs scripted orders of finishing through ludo::finishSeat, then checks the table that
 * ludo::resultRows builds from the same state. A MatchState and an array of enabled seats carry
 * the data from one step to the other, so the finishes have to be played before the rows are asked
 * for. Finished seats fill the rows from 1 in order of rank, the seat left over follows as the
 * loser, and the next row stays empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ludo/ranking.h"
#include "ludo_test_support.h"

namespace {

using ludo::MatchState;

struct Finish {
    int seat;
    int rank;
    bool matchOver;
    bool removalClosed;
};

// Plays the finishes in order, clearing each finisher's seat as the scene does.
void playFinishes(MatchState& s, std::array<bool, ludo::kSlots>& enabled, int totalNoPlayer,
                  const std::vector<Finish>& finishes) {
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.seat);
        const ludo::SeatFinish got = ludo::finishSeat(s, f.seat, totalNoPlayer);
        // A finisher ends up disabled but ranked, a removed seat disabled and unranked; resultRows
        // lists the first and leaves out the second.
        enabled[f.seat] = false;
        EXPECT_EQ(got.rank, f.rank);
        EXPECT_EQ(s.playerWinSequence[f.seat], f.rank);
        EXPECT_EQ(got.matchOver, f.matchOver);
        EXPECT_EQ(got.removalClosed, f.removalClosed);
    }
}

TEST(LudoRanking, FourSeatsEndWhenThreeHaveFinished) {
    MatchState s;
    auto enabled = ludo_test::seatsInPlay({1, 2, 3, 4});
    // The second finish leaves 4 - 2 = 2 seats playing, which closes removal; the third leaves 1,
    // which ends the match.
    playFinishes(s, enabled, 4, {{2, 1, false, false}, {4, 2, false, true}, {1, 3, true, true}});
    const auto rows = ludo::resultRows(s, enabled, 4);
    EXPECT_EQ(rows[1], (ludo::ResultRow{2, true}));
    EXPECT_EQ(rows[2], (ludo::ResultRow{4, true}));
    EXPECT_EQ(rows[3], (ludo::ResultRow{1, true}));
    EXPECT_EQ(rows[4], (ludo::ResultRow{3, false}));
    EXPECT_EQ(rows[5], ludo::ResultRow{});
}

TEST(LudoRanking, TwoSeatsEndWithTheFirstFinish) {
    MatchState s;
    auto enabled = ludo_test::seatsInPlay({2, 4});
    // One finish leaves a single seat, so both flags come at once.
    playFinishes(s, enabled, 2, {{4, 1, true, true}});
    const auto rows = ludo::resultRows(s, enabled, 4);
    EXPECT_EQ(rows[1], (ludo::ResultRow{4, true}));
    EXPECT_EQ(rows[2], (ludo::ResultRow{2, false}));
    EXPECT_EQ(rows[3], ludo::ResultRow{});
}

TEST(LudoRanking, ARemovedSeatIsNotCountedNorListed) {
    MatchState s;
    auto enabled = ludo_test::seatsInPlay({1, 2, 3, 4});
    enabled[3] = false;  // removed: TotalNoPlayer drops to 3
    // Counted from 3 seats, removal closes at the first finish and the match ends at the second.
    playFinishes(s, enabled, 3, {{1, 1, false, true}, {4, 2, true, true}});
    const auto rows = ludo::resultRows(s, enabled, 4);
    EXPECT_EQ(rows[1], (ludo::ResultRow{1, true}));
    EXPECT_EQ(rows[2], (ludo::ResultRow{4, true}));
    EXPECT_EQ(rows[3], (ludo::ResultRow{2, false}));
    EXPECT_EQ(rows[4], ludo::ResultRow{});
}

TEST(LudoRanking, SixSeatsRankFiveBeforeTheEnd) {
    MatchState s;
    auto enabled = ludo_test::seatsInPlay({1, 2, 3, 4, 5, 6});
    playFinishes(s, enabled, 6,
                 {{6, 1, false, false},
                  {3, 2, false, false},
                  {5, 3, false, false},
                  {1, 4, false, true},
                  {2, 5, true, true}});
    const auto rows = ludo::resultRows(s, enabled, 6);
    EXPECT_EQ(rows[5], (ludo::ResultRow{2, true}));
    EXPECT_EQ(rows[6], (ludo::ResultRow{4, false}));
}

}  // namespace
