/*
 * Checks where tokens sharing one track cell are drawn: their order, offset from the cell's
 * centre, size and draw order. Each test puts tokens into a fresh match state, asks the layout
 * function for one cell and compares the returned list with literal values, so no scene or
 * director is needed. The expected numbers are for a token scale of 1 unless a test passes
 * another. Board tables are only read, and no state carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ludo/boards.h"
#include "ludo/share_layout.h"
#include "ludo_test_support.h"

namespace {

using engine::Vec2;
using ludo::MatchState;
using ludo_test::putToken;

// Fills a cell with `count` tokens, seats 1..N in turn, arriving in reverse visiting order.
MatchState tokensOnCell(const ludo::BoardTable& board, int cell, int count) {
    MatchState s;
    std::vector<std::pair<int, int>> slots;
    // The slot list is in visiting order, seat first and then token, so `count` may be at most
    // four times the board's seats; a larger one would index past its end.
    for (int p = 1; p <= board.seats; ++p)
        for (int k = 1; k <= 4; ++k) slots.emplace_back(p, k);
    // Placing from the last slot down makes arrival the opposite of the expected order, so a
    // layout that followed arrival would fail.
    for (int i = count - 1; i >= 0; --i) putToken(s, slots[i].first, slots[i].second, cell);
    return s;
}

TEST(LudoShareLayout, OffsetsAndSizesByCount) {
    struct Case {
        const ludo::BoardTable* board;
        int count;
        float scale;
        std::vector<Vec2> offsets;  // in visiting order
    };
    // Offsets run from the top row down, left to right: seven tokens stand 3 + 3 + 1. The size
    // depends on the board as well as the count, two tokens being 0.8 on four seats but 0.7 on
    // six. With sixteen, the last two share one spot.
    const Case cases[] = {
        {&ludo::board4, 1, 1.0f, {{0, 0}}},
        {&ludo::board4, 2, 0.8f, {{-10, 0}, {10, 0}}},
        {&ludo::board4, 3, 0.66f, {{-12, 0}, {0, 0}, {12, 0}}},
        {&ludo::board4, 4, 0.66f, {{0, 10}, {-12, -10}, {0, -10}, {12, -10}}},
        {&ludo::board4,
         7,
         0.64f,
         {{-12, 12}, {0, 12}, {12, 12}, {-12, 0}, {0, 0}, {12, 0}, {0, -12}}},
        {&ludo::board4,
         16,
         0.52f,
         {{-13, 14},
          {0, 14},
          {13, 14},
          {-13, 7},
          {0, 7},
          {13, 7},
          {-13, 0},
          {0, 0},
          {13, 0},
          {-13, -7},
          {0, -7},
          {13, -7},
          {-13, -14},
          {0, -14},
          {13, -14},
          {13, -14}}},
        {&ludo::board5, 2, 0.8f, {{-10, 0}, {10, 0}}},
        {&ludo::board5, 3, 0.66f, {{-12, 0}, {0, 0}, {12, 0}}},
        {&ludo::board6, 2, 0.7f, {{-10, 0}, {10, 0}}},
        {&ludo::board6, 3, 0.56f, {{-12, 0}, {0, 0}, {12, 0}}},
        {&ludo::board6,
         8,
         0.54f,
         {{-12, 12}, {0, 12}, {12, 12}, {-12, 0}, {0, 0}, {12, 0}, {-10, -12}, {10, -12}}},
        {&ludo::board6,
         11,
         0.52f,
         {{-13, 14},
          {0, 14},
          {13, 14},
          {-13, 6},
          {0, 6},
          {13, 6},
          {-13, -4},
          {0, -4},
          {13, -4},
          {-10, -14},
          {10, -14}}},
        {&ludo::board6,
         16,
         0.42f,
         {{-13, 14},
          {0, 14},
          {13, 14},
          {-13, 7},
          {0, 7},
          {13, 7},
          {-13, 0},
          {0, 0},
          {13, 0},
          {-13, -7},
          {0, -7},
          {13, -7},
          {-13, -14},
          {0, -14},
          {13, -14},
          {13, -14}}},
    };
    const int cell = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board->seats << " seats, " << c.count << " tokens");
        const MatchState s = tokensOnCell(*c.board, cell, c.count);
        const auto layout = ludo::layoutSharedCell(s, *c.board, cell, 1.0f);
        // Must stop the test on a mismatch, because the loop below indexes `c.offsets` by layout
        // position.
        ASSERT_EQ(layout.size(), c.offsets.size());
        const Vec2 centre = c.board->cellPosition[cell];
        for (size_t n = 0; n < layout.size(); ++n) {
            SCOPED_TRACE(n + 1);
            // Four tokens per seat in visiting order: n = 6 is seat 2, token 3.
            EXPECT_EQ(layout[n].seat, int(n / 4) + 1);
            EXPECT_EQ(layout[n].token, int(n % 4) + 1);
            EXPECT_FLOAT_EQ(layout[n].position.x, centre.x + c.offsets[n].x);
            EXPECT_FLOAT_EQ(layout[n].position.y, centre.y + c.offsets[n].y);
            EXPECT_FLOAT_EQ(layout[n].scale, c.scale);
            EXPECT_EQ(layout[n].zOrder, c.board->cellZOrder[cell]);
        }
    }
}

TEST(LudoShareLayout, VisitingOrderIsSeatThenTokenWhateverTheArrival) {
    MatchState s;
    putToken(s, 3, 2, 10);
    putToken(s, 1, 4, 10);
    putToken(s, 3, 1, 10);
    putToken(s, 2, 2, 11);  // a neighbour, not on the cell
    const auto layout = ludo::layoutSharedCell(s, ludo::board4, 10, 1.0f);
    ASSERT_EQ(layout.size(), 3u);
    // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::pair{layout[0].seat, layout[0].token}), (std::pair{1, 4}));
    EXPECT_EQ((std::pair{layout[1].seat, layout[1].token}), (std::pair{3, 1}));
    EXPECT_EQ((std::pair{layout[2].seat, layout[2].token}), (std::pair{3, 2}));
    EXPECT_FLOAT_EQ(layout[0].position.x, ludo::board4.cellPosition[10].x - 12);
    EXPECT_FLOAT_EQ(layout[2].position.x, ludo::board4.cellPosition[10].x + 12);
}

TEST(LudoShareLayout, ScaleFollowsTheTokenScale) {
    MatchState s;
    putToken(s, 1, 1, 30);
    putToken(s, 2, 1, 30);
    const auto layout = ludo::layoutSharedCell(s, ludo::board4, 30, 1.5f);
    ASSERT_EQ(layout.size(), 2u);
    // The reduction for sharing is subtracted, not multiplied: 1.5 - 0.2 = 1.3, where a factor of
    // 0.8 would give 1.2.
    EXPECT_FLOAT_EQ(layout[0].scale, 1.3f);
}

TEST(LudoShareLayout, CrowdsBeyondTheRowsStandOnTheCentreAtFullSize) {
    // Seventeen needs a board with more than four seats, since four seats have only sixteen
    // tokens.
    const MatchState s = tokensOnCell(ludo::board6, 40, 17);
    const auto layout = ludo::layoutSharedCell(s, ludo::board6, 40, 1.0f);
    ASSERT_EQ(layout.size(), 17u);
    for (const ludo::TokenLayout& t : layout) {
        EXPECT_EQ(t.position, ludo::board6.cellPosition[40]);
        EXPECT_FLOAT_EQ(t.scale, 1.0f);
    }
}

TEST(LudoShareLayout, NothingToLayOut) {
    MatchState s;
    putToken(s, 1, 1, -1, 3);  // column tokens are not on a track cell
    EXPECT_TRUE(ludo::layoutSharedCell(s, ludo::board4, 5, 1.0f).empty());
    // The column token's own cell value is -1, yet asking for -1 must not find it. Likewise 0 is
    // the value of tokens in the yard, and 53 lies just past the 52-cell track.
    EXPECT_TRUE(ludo::layoutSharedCell(s, ludo::board4, -1, 1.0f).empty());
    EXPECT_TRUE(ludo::layoutSharedCell(s, ludo::board4, 0, 1.0f).empty());
    EXPECT_TRUE(ludo::layoutSharedCell(s, ludo::board4, 53, 1.0f).empty());
}

}  // namespace
