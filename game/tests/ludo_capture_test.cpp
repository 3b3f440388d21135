/*
 * Checks which tokens a landing token catches and the cells a caught token walks back over. The
 * capture tests place tokens in a fresh MatchState before calling captureAt, which is given only
 * the moving token's number and so depends on its cell already being in the state. The call
 * returns the catches with their walks and also sets the caught tokens back to cell 0 in that same
 * state. walkBackPath is then tested on its own against paths written as descending runs of cells,
 * with tracks that wrap at 52, 65 and 78.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ludo/boards.h"
#include "ludo/capture.h"
#include "ludo_test_support.h"

namespace {

using ludo::MatchState;
using ludo_test::putToken;

// One token's place, in the order putToken takes it after the state. Cell 0 is the yard and -1 is
// off the track, where the tag gives the step in the home column.
struct Placed {
    int seat, token, cell, tag;
};

// Each case compares the whole list of catches, order included, then checks the state for both the
// tokens that were caught and those that were not.
TEST(LudoCapture, WhoIsCaughtWhere) {
    struct Case {
        const char* what;
        const ludo::BoardTable* board;
        int mover;
        Placed moving;
        std::vector<Placed> others;
        // Seat and token pairs by rising seat, then rising token, whatever order the tokens were
        // placed in: 4/1, 1/4 and 1/2 on cell 44 are expected as 1/2, 1/4, 4/1.
        std::vector<std::pair<int, int>> caught;
    };
    const Case cases[] = {
        {"an opponent alone on an unsafe cell",
         &ludo::board4,
         1,
         {1, 1, 10, 0},
         {{2, 3, 10, 0}},
         {{2, 3}}},
        {"safe cell 9: no capture", &ludo::board4, 1, {1, 1, 9, 0}, {{2, 3, 9, 0}}, {}},
        {"a start cell is safe", &ludo::board4, 1, {1, 1, 27, 0}, {{3, 1, 27, 0}}, {}},
        {"two of one seat and one of another, in visiting order",
         &ludo::board4,
         3,
         {3, 2, 44, 0},
         {{4, 1, 44, 0}, {1, 4, 44, 0}, {1, 2, 44, 0}, {2, 2, 43, 0}},
         {{1, 2}, {1, 4}, {4, 1}}},
        {"the mover's own tokens stay", &ludo::board4, 2, {2, 1, 30, 0}, {{2, 2, 30, 0}}, {}},
        {"a token in the column catches nothing",
         &ludo::board4,
         1,
         {1, 1, -1, 3},
         {{2, 1, -1, 2}},
         {}},
        {"tokens in the yard are never caught", &ludo::board4, 1, {1, 1, 0, 0}, {{2, 1, 0, 0}}, {}},
        {"five players: 61 is safe", &ludo::board5, 1, {1, 1, 61, 0}, {{5, 1, 61, 0}}, {}},
        {"five players: 62 captures",
         &ludo::board5,
         1,
         {1, 1, 62, 0},
         {{5, 1, 62, 0}, {4, 2, 62, 0}},
         {{4, 2}, {5, 1}}},
        {"six players: 61 is safe", &ludo::board6, 2, {2, 1, 61, 0}, {{6, 4, 61, 0}}, {}},
        {"six players: 74 is safe", &ludo::board6, 2, {2, 1, 74, 0}, {{6, 4, 74, 0}}, {}},
        {"six players: 60 captures colour 6",
         &ludo::board6,
         2,
         {2, 1, 60, 0},
         {{6, 4, 60, 0}},
         {{6, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s;
        putToken(s, c.moving.seat, c.moving.token, c.moving.cell, c.moving.tag);
        for (const Placed& o : c.others) putToken(s, o.seat, o.token, o.cell, o.tag);

        // All tokens must be in place by now, because the call both reads and changes the state.
        const std::vector<ludo::Capture> caught =
            ludo::captureAt(s, *c.board, c.mover, c.moving.token);

        std::vector<std::pair<int, int>> got;
        for (const ludo::Capture& cap : caught) {
            got.emplace_back(cap.seat, cap.token);
            EXPECT_EQ(cap.cell, c.moving.cell);
            EXPECT_EQ(s.cookery_current[cap.seat][cap.token], 0);
            EXPECT_EQ(s.cookeryTag[cap.seat][cap.token], 0);
            // A catch needs a walk of at least one cell, since back() on an empty vector is
            // undefined. The walk ends on the caught seat's start cell, not the mover's.
            EXPECT_EQ(cap.walkBack.back(), c.board->startCell[cap.seat]);
        }
        EXPECT_EQ(got, c.caught);
        EXPECT_EQ(s.cookery_current[c.moving.seat][c.moving.token], c.moving.cell);
        // Tokens that were not caught must keep their cell. In the cell 44 case, seat 2's token on
        // 43 is one short of the landing cell and has to stay there.
        for (const Placed& o : c.others) {
            const bool wasCaught =
                std::find(got.begin(), got.end(), std::pair{o.seat, o.token}) != got.end();
            if (!wasCaught) {
                EXPECT_EQ(s.cookery_current[o.seat][o.token], o.cell);
            }
        }
    }
}

// Sweeps every track cell, so a safe cell too many fails as surely as one missing. Start cells lie
// 13 apart from 1, and each has a partner 8 further on, for example 14 and 22.
TEST(LudoCapture, OnlyTheStartCellsAndTheCellsEightOnAreSafe) {
    struct Case {
        const ludo::BoardTable* board;
        std::vector<int> safe;
    };
    const Case cases[] = {
        {&ludo::board4, {1, 9, 14, 22, 27, 35, 40, 48}},
        {&ludo::board5, {1, 9, 14, 22, 27, 35, 40, 48, 53, 61}},
        {&ludo::board6, {1, 9, 14, 22, 27, 35, 40, 48, 53, 61, 66, 74}},
    };
    for (const Case& c : cases) {
        for (int cell = 1; cell <= c.board->trackLength; ++cell) {
            SCOPED_TRACE(cell);
            // A new state for every cell, because a capture on the previous one has already sent
            // seat 2's token to the yard.
            MatchState s;
            putToken(s, 1, 1, cell);
            putToken(s, 2, 4, cell);
            const bool safe = std::find(c.safe.begin(), c.safe.end(), cell) != c.safe.end();
            EXPECT_EQ(ludo::captureAt(s, *c.board, 1, 1).empty(), safe);
        }
    }
}

// Both ends are included, so countDown(4, 1) gives 4, 3, 2, 1; a start below the end gives an
// empty list.
std::vector<int> countDown(int from, int to) {
    std::vector<int> cells;
    for (int c = from; c >= to; --c) cells.push_back(c);
    return cells;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A path leaves out the cell of the catch and includes the start cell, so a token caught on 28
// with its start on 27 walks just {27}.
TEST(LudoCapture, WalkBackToTheStartCell) {
    struct Case {
        const char* what;
        const ludo::BoardTable* board;
        int seat, cell;
        std::vector<int> path;
    };
    const Case cases[] = {
        {"seat 2 caught on 5 walks round the wrap to 14", &ludo::board4, 2, 5,
         concat(countDown(4, 1), countDown(52, 14))},
        {"seat 1 caught on its entry cell: the longest walk", &ludo::board4, 1, 51,
         countDown(50, 1)},
        {"one cell from the start", &ludo::board4, 3, 28, {27}},
        {"five players: colour 5 caught on 3", &ludo::board5, 5, 3,
         concat(countDown(2, 1), countDown(65, 53))},
        {"six players: colour 3 caught on 2", &ludo::board6, 3, 2, concat({1}, countDown(78, 27))},
        {"off the track there is no walk", &ludo::board4, 1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ludo::walkBackPath(*c.board, c.seat, c.cell), c.path);
    }
    // From 5 to 14 is 4 cells down to 1 plus 39 from 52 down to 14, which makes 43; from 51 to 1
    // is 50.
    EXPECT_EQ(ludo::walkBackPath(ludo::board4, 2, 5).size(), 43u);
    EXPECT_EQ(ludo::walkBackPath(ludo::board4, 1, 51).size(), 50u);
}

// The walk has to step before it compares with the start cell, or it would be empty here. It runs
// 13 cells down to 1, then 39 from 52 to 14, 52 in all.
TEST(LudoCapture, CaughtOnItsOwnStartCellTheWalkStillEnds) {
    // Start cells are safe, so only a hand-made table gets here; the walk is one lap.
    ludo::BoardTable board = ludo::board4;
    // This changes a local copy, so the shared four-player table keeps its safe cells for the
    // other tests.
    board.safeCellCount = 0;
    const std::vector<int> path = ludo::walkBackPath(board, 2, 14);
    EXPECT_EQ(path.size(), 52u);
    EXPECT_EQ(path.front(), 13);
    EXPECT_EQ(path.back(), 14);
}

}  // namespace
