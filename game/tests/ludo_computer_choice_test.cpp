/*
 * Checks which token the computer picks for a roll, and the cell arithmetic behind its capture
 * rule. Each case builds the state, the set of movable tokens and a script of random draws, then
 * compares the single token number that chooseComputerToken returns. The rules are tried in a
 * fixed order and the first that yields a token decides, so many cases also hold a token that a
 * later rule would have picked. Random draws come last, when no rule applies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ludo/boards.h"
#include "ludo/computer_choice.h"
#include "ludo_test_support.h"

namespace {

using ludo::MatchState;
using ludo_test::putToken;
using ludo_test::ScriptedDraws;

// One of the computer's tokens; the seat is left out because the case's computer field supplies
// it.
struct Token {
    int token, cell, tag;
};

// A single movable token is taken outright. Otherwise a capture beats an exact finish, a finish
// beats another column token, and both a column token and a yard token beat one on the track.
// Within a rule the lowest token number wins.
TEST(LudoComputerChoice, FirstRuleThatYields) {
    struct Case {
        const char* what;
        int computer;
        int dice;
        std::vector<Token> own;    // the computer's tokens not in the yard
        std::vector<int> movable;  // token numbers marked this roll
        std::vector<int> human;    // cells of the human's tokens 1..4
        // Draws that name an unmovable token are thrown away: with 1 and 3 movable, the script 2,
        // 4, 2, 3 uses all four values and picks 3.
        std::vector<int> draws;    // values of uniform(1, 4), in order
        // 0 stands for no token, the answer when nothing is movable.
        int chosen;
    };
    // A capture compares cell plus roll with the human's cells. With a roll of 2, tokens on 5, 10,
    // 40 and 20 test 7, 12, 42 and 22; the last three hit and token 2 is the lowest. An exact
    // finish needs column step plus roll to make 6, so step 4 finishes on a 2 while step 2 does
    // not.
    const Case cases[] = {
        {"nothing movable", 3, 5, {{1, 10, 0}}, {}, {0, 0, 0, 0}, {}, 0},
        {"a single movable token, even past a capture elsewhere",
         3,
         3,
         {{1, 10, 0}, {2, 20, 0}},
         {1},
         {23, 0, 0, 0},
         {},
         1},
        {"capture: cell + roll holds a human token",
         3,
         3,
         {{1, 30, 0}, {2, 10, 0}},
         {1, 2},
         {0, 13, 0, 0},
         {},
         2},
        {"capture: the lowest token of several that capture",
         3,
         2,
         {{1, 5, 0}, {2, 10, 0}, {3, 40, 0}, {4, 20, 0}},
         {1, 2, 3, 4},
         {42, 22, 12, 0},
         {},
         2},
        {"capture before an exact finish",
         3,
         2,
         {{1, -1, 4}, {2, 10, 0}},
         {1, 2},
         {12, 0, 0, 0},
         {},
         2},
        {"capture wraps from 52 to 1", 1, 4, {{1, 30, 0}, {2, 50, 0}}, {1, 2}, {0, 0, 2, 0}, {}, 2},
        {"capture looks past the home-entry cell, no turn-in",
         3,
         4,
         {{1, 5, 0}, {2, 24, 0}},
         {1, 2},
         {28, 0, 0, 0},
         {},
         2},
        {"capture ignores safe cells", 3, 6, {{1, 30, 0}, {2, 3, 0}}, {1, 2}, {9, 0, 0, 0}, {}, 2},
        {"a yard token tests the cell of the roll",
         3,
         6,
         {{2, 3, 0}},
         {1, 2, 3, 4},
         {9, 6, 0, 0},
         {},
         1},
        {"a home-column token tests roll - 1: a roll of 1 hits a human yard token",
         3,
         1,
         {{1, 30, 0}, {2, -1, 2}, {3, -1, 5}},
         {1, 2, 3},
         {0, 0, 0, 0},
         {},
         2},
        {"a home-column token with a roll of 2 tests cell 1",
         4,
         2,
         {{1, 20, 0}, {2, -1, 1}, {3, -1, 4}},
         {1, 2, 3},
         {1, 0, 0, 0},
         {},
         2},
        {"the computer's own token on the test cell is no capture",
         3,
         3,
         {{1, -1, 2}, {2, 10, 0}, {3, 13, 0}},
         {1, 2},
         {0, 0, 0, 0},
         {},
         1},
        {"exact finish: steps 2 and 4 with a roll of 2 picks step 4",
         3,
         2,
         {{1, -1, 2}, {2, -1, 4}},
         {1, 2},
         {0, 0, 0, 0},
         {},
         2},
        {"exact finish: the lowest of two",
         3,
         2,
         {{1, 20, 0}, {2, -1, 4}, {4, -1, 4}},
         {1, 2, 4},
         {0, 0, 0, 0},
         {},
         2},
        {"home column before the track",
         3,
         2,
         {{1, 20, 0}, {3, -1, 1}},
         {1, 3},
         {0, 0, 0, 0},
         {},
         3},
        {"home column: the lowest of two",
         3,
         2,
         {{1, 20, 0}, {2, -1, 2}, {4, -1, 1}},
         {1, 2, 4},
         {0, 0, 0, 0},
         {},
         2},
        {"a six with one token out and three in the yard brings out the first",
         3,
         6,
         {{1, 30, 0}},
         {1, 2, 3, 4},
         {0, 40, 0, 0},
         {},
         2},
        {"leave the yard: the lowest yard token",
         2,
         6,
         {{1, 30, 0}, {2, 7, 0}},
         {1, 2, 3, 4},
         {0, 0, 0, 0},
         {},
         3},
        {"random: draws repeat until a movable token",
         3,
         4,
         {{1, 10, 0}, {2, 30, 0}, {3, 20, 0}},
         {1, 3},
         {0, 0, 0, 0},
         {2, 4, 2, 3},
         3},
        {"random: first draw movable",
         3,
         4,
         {{1, 10, 0}, {2, 30, 0}},
         {1, 2},
         {0, 0, 0, 0},
         {1},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s;
        s.currentPlayer = c.computer;
        // The chooser has no parameter for the roll, so it must be in the state before the call.
        s.currentDiceCount = c.dice;
        for (const Token& t : c.own) putToken(s, c.computer, t.token, t.cell, t.tag);
        // The human's tokens have to sit on the colour opposite the computer, since those are the
        // ones the capture rule looks for.
        const int human = ludo::oppositeColour(c.computer);
        for (int h = 1; h <= 4; ++h) {
            const int cell = c.human[h - 1];
            putToken(s, human, h, cell, cell == ludo::kOffTrack ? 1 : 0);
        }
        // The flags, the count and the first token must agree with one another. The case lists
        // rise, so the first one entered is also the lowest.
        ludo::MovableTokens movable;
        for (int k : c.movable) {
            movable.token[k] = true;
            ++movable.count;
            if (movable.first == 0) movable.first = k;
        }
        std::vector<ScriptedDraws::Draw> draws;
        // Each scripted draw carries the range 1 to 4 along with its value, matching a request for
        // any of the four token numbers.
        for (int v : c.draws) draws.push_back({1, 4, v});
        ScriptedDraws random(draws);

        EXPECT_EQ(ludo::chooseComputerToken(s, ludo::board4, c.computer, movable, random),
                  c.chosen);
        // Fails if the choice was made before the script ran out, for example by accepting an
        // unmovable token on an early draw.
        EXPECT_TRUE(random.allUsed());
    }
}

// The colours pair up both ways, 1 with 3 and 2 with 4, so applying the function twice gives the
// first colour back.
TEST(LudoComputerChoice, OppositeColourAndTestCell) {
    EXPECT_EQ(ludo::oppositeColour(1), 3);
    EXPECT_EQ(ludo::oppositeColour(2), 4);
    EXPECT_EQ(ludo::oppositeColour(3), 1);
    EXPECT_EQ(ludo::oppositeColour(4), 2);

    struct Case {
        int cell, dice, test;
    };
    // The sum wraps only beyond 52: 47 + 5 stays 52, while 51 + 3 = 54 becomes 2. Yard and column
    // cells are added as plain numbers, so 0 + 6 tests 6 and -1 + 5 tests 4.
    const Case cases[] = {{0, 6, 6},  {0, 1, 1},  {-1, 1, 0},  {-1, 5, 4},
                          {52, 1, 1}, {51, 3, 2}, {47, 5, 52}, {24, 4, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " + " << c.dice);
        EXPECT_EQ(ludo::captureTestCell(ludo::board4, c.cell, c.dice), c.test);
    }
}

}  // namespace
