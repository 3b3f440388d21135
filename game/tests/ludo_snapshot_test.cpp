/*
 * Checks that a running match survives being turned into a playareaInfo record by takeSnapshot and
 * back by restoreSnapshot. A hand-built position feeds most of the tests, and some of them damage
 * single fields of the record between the two calls to see what the restore puts in their place.
 * Seats and tokens count from 1 throughout, so loops start there and slot 0 is left alone. The
 * four-player board is used on both sides, because a record only makes sense with the board it was
 * taken on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ludo/boards.h"
#include "ludo/match_snapshot.h"
#include "ludo_test_support.h"
#include "saves/saved_game_check.h"

namespace {

using ludo::MatchState;
using ludo::TokenView;
using ludo_test::putToken;

// Seats 1, 2 and 4 in play; seat 3 finished first; tokens in the yard, on the track (two of
// them sharing cell 9), in a home column and at the finish; seat 2 on turn after a six.
struct MidMatch {
    MatchState state;
    ludo::TokenViews views{};
    ludo::SnapshotScene scene;

    MidMatch() {
        state.currentPlayer = 2;
        state.currentDiceCount = 6;
        state.rollsThisTurn = 1;
        state.completedGamePlayer = 1;
        state.playerWinSequence[3] = 1;
        // Each seat gets its own numbers, so values swapped between seats would show: goOutLimit
        // runs from 5 to 8 and rollsWithoutSix from 1 to 4.
        for (int p = 1; p <= 4; ++p) {
            state.goOutLimit[p] = 4 + p;
            state.isOneTimeGoOut[p] = p != 4;
            state.rollsWithoutSix[p] = p;
        }
        putToken(state, 1, 1, 9);
        putToken(state, 2, 3, 9);
        // With cell -1 the token is off the track and the tag tells where: 4 is the fourth step of
        // the home column, and 6 below is the finish.
        putToken(state, 1, 2, -1, 4);
        putToken(state, 2, 1, 51);
        for (int k = 1; k <= 4; ++k) putToken(state, 3, k, -1, 6);
        // Set by hand to agree with the four tokens above, because putToken writes only a cell and
        // a tag. The restore test compares it with a fresh count.
        state.finishedCount[3] = 4;

        scene.TotalNoPlayer_Original = 4;
        scene.TotalNoPlayer = 4;
        scene.saveGameTime = "Sun, 5 Jan 2025 9:7:3";
        scene.names = {"", "Ann", "Bob", "Cy", "Di"};
        scene.isPlayerEnable = ludo_test::seatsInPlay({1, 2, 4});
        for (int p = 1; p <= 4; ++p)
            for (int k = 1; k <= 4; ++k)
                views[p][k] = {{100.5f + 10 * p, 200.25f + 10 * k}, 1.0f, k, true};
        // Both tokens on cell 9 get a smaller scale and sit 20 units apart, so neither matches the
        // regular pattern of the loop above.
        views[1][1] = {{327.276f, 467.903f}, 0.8f, 9, true};
        views[2][3] = {{347.276f, 467.903f}, 0.8f, 9, true};
    }
};

TEST(LudoSnapshot, RecordKeepsEverySeatAsDrawn) {
    const MidMatch m;
    const playareaInfo r = ludo::takeSnapshot(m.state, m.views, m.scene, ludo::board4);
    // The dereference in the message is only reached when the check fails, that is, when there is
    // a reason to print.
    EXPECT_FALSE(saves::whyUnplayable(r)) << *saves::whyUnplayable(r);
    EXPECT_EQ(r.TotalNoPlayer_Original, 4);
    EXPECT_EQ(r.currentPlayer, 2);
    EXPECT_EQ(r.currentDiceCount, 6);
    EXPECT_EQ(r.completedGamePlayer, 1);
    EXPECT_EQ(r.saveGameTime, "Sun, 5 Jan 2025 9:7:3");
    EXPECT_EQ(r.name[3], "Cy");
    EXPECT_FALSE(r.isPlayerEnable[3]);
    // The record keeps goOutLimit under this name; seat 4 was given 4 + 4 = 8.
    EXPECT_EQ(r.CountGoOutSide[4], 8);
    EXPECT_FALSE(r.isOneTimeGoOut[4]);
    EXPECT_EQ(r.playerWinSequence[3], 1);
    EXPECT_EQ(r.cookery_current[1][2], -1);
    EXPECT_EQ(r.cookeryTag[1][2], 4);
    EXPECT_EQ(r.cookery_scale[2][3], 0.8f);
    EXPECT_EQ(r.cookery_zorder[2][3], 9);
    EXPECT_EQ(r.cookery_position[2][3], (engine::Vec2{347.276f, 467.903f}));
}

TEST(LudoSnapshot, OnlyTheBoardsSeatsAreWritten) {
    MidMatch m;
    m.scene.isPlayerEnable[5] = true;  // left over from a six-player match
    m.scene.names[5] = "Eve";
    m.state.goOutLimit[5] = 3;
    const playareaInfo r = ludo::takeSnapshot(m.state, m.views, m.scene, ludo::board4);
    EXPECT_FALSE(r.isPlayerEnable[5]);
    EXPECT_EQ(r.name[5], "");
    EXPECT_EQ(r.CountGoOutSide[5], 0);
    EXPECT_EQ(r.cookery_scale[5][1], 0.0f);
}

TEST(LudoSnapshot, RestoreGivesBackTheMatchAndCountsAgain) {
    const MidMatch m;
    const playareaInfo r = ludo::takeSnapshot(m.state, m.views, m.scene, ludo::board4);
    const ludo::RestoredMatch back = ludo::restoreSnapshot(r, ludo::board4, 1.0f);

    // Starting from a full copy means that whatever a restore does not bring back has to be listed
    // here.
    MatchState expected = m.state;
    expected.rollsThisTurn = 0;  // not kept: every count of rolls starts again
    expected.rollsWithoutSix = {};
    EXPECT_EQ(back.state, expected);  // finishedCount recounted from the tokens
    EXPECT_EQ(back.scene, m.scene);
    EXPECT_EQ(back.viewsReplaced, 0);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_TRUE(back.seatShown[p]) << "seat " << p;  // seat 3: ranked, so still shown
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(back.views[p][k], m.views[p][k]) << p << "," << k;
    }
}

TEST(LudoSnapshot, SeatsOutOfPlayComeBackHiddenAndRemoved) {
    // A two-seat match on colours 1 and 3, and a four-seat one whose seat 2 was removed.
    struct Case {
        const char* what;
        std::initializer_list<int> inPlay;
        int removed;
    };
    for (const Case& c : {Case{"two seats", {1, 3}, 0}, Case{"seat 2 removed", {1, 3, 4}, 2}}) {
        SCOPED_TRACE(c.what);
        MatchState s;
        s.currentPlayer = 1;
        s.currentDiceCount = 3;
        // Only the removed seat is marked before saving. In the two-seat case nothing is marked,
        // yet seats 2 and 4 must also come back with kRemovedTag.
        if (c.removed)
            for (int k = 1; k <= 4; ++k) putToken(s, c.removed, k, 0, ludo::kRemovedTag);
        ludo::SnapshotScene scene;
        // The original count still includes the removed seat: 3 + 1 = 4 in the second case,
        // against 3 still playing.
        scene.TotalNoPlayer_Original = static_cast<int>(c.inPlay.size()) + (c.removed ? 1 : 0);
        scene.TotalNoPlayer = static_cast<int>(c.inPlay.size());
        scene.isPlayerEnable = ludo_test::seatsInPlay(c.inPlay);
        ludo::TokenViews views{};
        for (int p = 1; p <= 4; ++p)
            for (int k = 1; k <= 4; ++k) views[p][k] = {{10, 20}, 1, 1, scene.isPlayerEnable[p]};
        const playareaInfo r = ludo::takeSnapshot(s, views, scene, ludo::board4);
        EXPECT_FALSE(saves::whyUnplayable(r));
        const ludo::RestoredMatch back = ludo::restoreSnapshot(r, ludo::board4, 1.0f);
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(back.seatShown[p], scene.isPlayerEnable[p]) << "seat " << p;
            for (int k = 1; k <= 4; ++k) {
                const int tag = scene.isPlayerEnable[p] ? 0 : ludo::kRemovedTag;
                EXPECT_EQ(back.state.cookeryTag[p][k], tag) << p << "," << k;
                EXPECT_EQ(back.state.cookery_current[p][k], 0);
                EXPECT_EQ(back.views[p][k].visible, scene.isPlayerEnable[p]);
            }
        }
    }
}

TEST(LudoSnapshot, UndrawableViewsFallBackToTheTokensPlaces) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const MidMatch m;
    playareaInfo r = ludo::takeSnapshot(m.state, m.views, m.scene, ludo::board4);
    // The four damaged views belong to tokens in four kinds of place, so each source of a fallback
    // position is tried once.
    r.cookery_scale[3][2] = nan;            // finished token: second finishing spot
    r.cookery_position[1][2] = {1e30f, 5};  // column step 4 of seat 1
    r.cookery_scale[2][1] = -1;             // seat 2 on its entry cell 51
    r.cookery_position[4][4] = {nan, nan};  // in its yard
    const ludo::RestoredMatch back = ludo::restoreSnapshot(r, ludo::board4, 1.0f);
    // Counts tokens, not fields: one bad scale or position replaces the whole view, including the
    // parts that were still usable.
    EXPECT_EQ(back.viewsReplaced, 4);
    const auto& b = ludo::board4;
    EXPECT_EQ(back.views[3][2], (TokenView{b.finishSpot[3][2], 0.5f, b.finishZOrder[3][2], true}));
    EXPECT_EQ(back.views[1][2],
              (TokenView{b.homeColumnPosition[1][4], 1.0f, b.homeColumnZOrder[1][4], true}));
    EXPECT_EQ(back.views[2][1], (TokenView{b.cellPosition[51], 1.0f, b.cellZOrder[51], true}));
    EXPECT_EQ(back.views[4][4], (TokenView{b.yardSlot[4][4], 1.0f, 1, true}));
    // An undamaged view must pass through unchanged, even with its reduced scale of 0.8.
    EXPECT_EQ(back.views[1][1], m.views[1][1]);
}

TEST(LudoSnapshot, TokensNoBoardCanPlaceStartInTheirYard) {
    const MidMatch m;
    playareaInfo r = ludo::takeSnapshot(m.state, m.views, m.scene, ludo::board4);
    r.cookery_current[1][3] = 70;  // past the 52-cell track
    r.cookery_current[4][1] = -1;  // off the track with tag 0
    // Here only the tag is out of range; the cell is left as it was saved. Both are expected to be
    // reset to 0, which is the yard.
    r.cookeryTag[2][2] = 9;
    const ludo::RestoredMatch back = ludo::restoreSnapshot(r, ludo::board4, 1.0f);
    for (const auto& [p, k] : {std::pair{1, 3}, {4, 1}, {2, 2}}) {
        EXPECT_EQ(back.state.cookery_current[p][k], 0) << p << "," << k;
        EXPECT_EQ(back.state.cookeryTag[p][k], 0) << p << "," << k;
    }
}

}  // namespace
