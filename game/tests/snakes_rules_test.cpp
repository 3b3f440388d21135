// Snakes and Ladders rules: the serpentine cells, ladders and snakes with their timings, entry
// on a one, the exact finish, the result order with its compare-and-swap, shared cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ludo_test_support.h"
#include "snakes/rules.h"

namespace {

using ludo_test::ScriptedDraws;
using snakes::EffectKind;
using snakes::MatchState;
using snakes::MoveKind;

// Seconds for one hop, passed to duration() for both moves and effects.
constexpr float d = 0.3f;

// Builds a match in which `seat` stands on `cell` and has rolled `roll`; cell 0 means it has not
// entered. Index 0 of the seat arrays is unused. The other seats keep the defaults of MatchState
// for their cell.
MatchState onTurn(int seat, int cell, int roll) {
    MatchState s;
    for (int p = 1; p <= 4; ++p) {
        s.startCell[p] = 1;
        s.lastCell[p] = 100;
        // The highest limit that deal can draw, so no entry is forced early unless a test lowers
        // it.
        s.entryLimit[p] = 10;
    }
    s.currentPlayer = seat;
    s.tokenCell[seat] = cell;
    s.hasEntered[seat] = cell != 0;
    s.currentDiceCount = roll;
    return s;
}

TEST(SnakesBoard, CellsRunInASerpentineFromTheBottomLeft) {
    for (int n = 1; n <= 100; ++n) {
        const int r = (n - 1) / 10, k = (n - 1) % 10;
        // Even rows run left to right and odd rows right to left. Cell 14 has r = 1 and k = 3, so
        // c = 6 and it lies at (54 + 73 * 6, 186 + 73), which is (492, 259).
        const int c = r % 2 == 0 ? k : 9 - k;
        const engine::Vec2 expected{54.0f + 73.0f * float(c), 186.0f + 73.0f * float(r)};
        EXPECT_EQ(snakes::cellPosition(n), expected) << "cell " << n;
        // Lower rows get a higher order, so they are drawn over the rows above them.
        EXPECT_EQ(snakes::cellZOrder(n), 10 - r) << "cell " << n;
        EXPECT_EQ(snakes::cellPlace(n), (snakes::CellPlace{r, c})) << "cell " << n;
    }
    struct Corner {
        int cell;
        engine::Vec2 at;
    };
    // Written out as plain numbers, so that they do not depend on the formula used in the loop. 10
    // and 11 lie above each other at the right edge, where the path turns.
    for (const Corner& c : {Corner{1, {54, 186}}, Corner{10, {711, 186}}, Corner{11, {711, 259}},
                            Corner{20, {54, 259}}, Corner{91, {711, 843}}, Corner{100, {54, 843}}})
        EXPECT_EQ(snakes::cellPosition(c.cell), c.at) << "cell " << c.cell;
    EXPECT_EQ(snakes::cellZOrder(95), 1);
    // Numbers off the board give the zero vector. 0 is also the cell of a token that has not
    // entered.
    EXPECT_EQ(snakes::cellPosition(0), engine::Vec2{});
    EXPECT_EQ(snakes::cellPosition(101), engine::Vec2{});
}

TEST(SnakesBoard, SevenLaddersAndSixSnakesWhoseSlidesEndOnTheirTails) {
    int ladders = 0, snakeHeads = 0;
    for (int cell = 1; cell <= 100; ++cell) {
        ladders += snakes::ladderAt(cell) ? 1 : 0;
        if (const tables::Snake* s = snakes::snakeAt(cell)) {
            ++snakeHeads;
            // Must stop the test here, because back() on an empty path would be undefined.
            ASSERT_GT(s->pathLength, 0);
            // The state puts the token on the tail, so the drawn slide has to end at that same
            // point or the token would jump.
            EXPECT_EQ(snakes::snakePath(*s).back(), snakes::cellPosition(s->tail))
                << "snake " << cell;
            EXPECT_LT(s->tail, s->head);
        }
        // A landing has one effect, so no cell may be both a ladder's foot and a snake's head.
        EXPECT_FALSE(snakes::ladderAt(cell) && snakes::snakeAt(cell)) << cell;
    }
    EXPECT_EQ(ladders, 7);
    EXPECT_EQ(snakeHeads, 6);
    // The last cell is the win and must have nothing on it that would carry the token away.
    EXPECT_EQ(snakes::ladderAt(100), nullptr);
    EXPECT_EQ(snakes::snakeAt(100), nullptr);
}

// The cell a move ends on: a ladder or snake moves the token at once, and its ride lasts
// `jumps` hops of d or 0.1 s a waypoint.
TEST(SnakesRules, TheLandingCellClimbsSlidesWinsOrDoesNothing) {
    struct Case {
        int cell;
        EffectKind kind;
        int to;
        float seconds;
        int steps;  // jumps or waypoints
    };
    // Rides are timed by their own steps: from 28 it is 6 jumps * 0.3 = 1.8 s, from 31 it is 10
    // waypoints * 0.1 = 1.0 s. None of the cells reached by a ride starts another one, so a single
    // effect for each landing is enough.
    const Case cases[] = {
        {4, EffectKind::Ladder, 26, 1.2f, 4},  {10, EffectKind::Ladder, 29, 1.2f, 4},
        {22, EffectKind::Ladder, 41, 1.2f, 4}, {28, EffectKind::Ladder, 55, 1.8f, 6},
        {45, EffectKind::Ladder, 95, 1.8f, 6}, {70, EffectKind::Ladder, 89, 1.2f, 4},
        {79, EffectKind::Ladder, 81, 0.9f, 3}, {31, EffectKind::Snake, 14, 1.0f, 10},
        {36, EffectKind::Snake, 17, 0.7f, 7},  {73, EffectKind::Snake, 53, 0.8f, 8},
        {78, EffectKind::Snake, 39, 0.9f, 9},  {92, EffectKind::Snake, 35, 1.3f, 13},
        {99, EffectKind::Snake, 7, 1.6f, 16},  {100, EffectKind::Win, 100, 0, 0},
        {26, EffectKind::None, 26, 0, 0},      {1, EffectKind::None, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        MatchState s = onTurn(2, c.cell, 3);
        const snakes::Effect e = snakes::applyEffect(s);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.from, c.cell);
        EXPECT_EQ(e.to, c.to);
        // The state holds the end cell as soon as applyEffect returns; the duration is only for
        // showing the ride.
        EXPECT_EQ(s.tokenCell[2], c.to);
        EXPECT_NEAR(e.duration(d), c.seconds, 1e-5);
        if (e.ladder) {
            EXPECT_EQ(e.ladder->jumps, c.steps);
        }
        if (e.snake) {
            EXPECT_EQ(int(snakes::snakePath(*e.snake).size()), c.steps);
        }
        // Only a landing on 100 counts a winner; ladders and snakes leave the count at 0.
        EXPECT_EQ(s.winnerCount, c.kind == EffectKind::Win ? 1 : 0);
    }
}

TEST(SnakesRules, DealDrawsEveryLimitAndTheComputerNeverStarts) {
    struct Case {
        std::vector<int> seats;
        int computer, first;
    };
    // The first turn goes to the lowest seat in play that is not the computer: with seats 1 and 3
    // and the computer on 1, seat 3 starts. Computer 0 means that there is none.
    for (const Case& c : {Case{{1, 2, 3, 4}, 0, 1}, Case{{2, 4}, 0, 2}, Case{{1, 3}, 1, 3},
                          Case{{1, 3}, 3, 1}, Case{{2, 4}, 2, 4}}) {
        // Each entry is the lowest and highest value asked for and the value given. Four are
        // needed even when two seats play, because a limit is drawn for each of the four.
        ScriptedDraws draws({{5, 10, 5}, {5, 10, 7}, {5, 10, 10}, {5, 10, 6}});
        MatchState s;
        s.tokenCell[1] = 44;  // from an earlier match
        std::array<bool, 10> enabled{};
        for (int p : c.seats) enabled[p] = true;
        snakes::deal(s, enabled, c.computer, draws);
        EXPECT_TRUE(draws.allUsed());
        // The draws are used in seat order, and index 0 stays 0.
        EXPECT_EQ(s.entryLimit, (snakes::SeatNumbers{0, 5, 7, 10, 6}));
        EXPECT_EQ(s.currentPlayer, c.first);
        EXPECT_EQ(s.currentDiceCount, 1);
        // All tokens are back at 0, including the 44 left over on seat 1.
        EXPECT_EQ(s.tokenCell, snakes::SeatNumbers{});
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(s.startCell[p], 1);
            EXPECT_EQ(s.lastCell[p], 100);
            EXPECT_FALSE(s.hasEntered[p]);
        }
    }
}

// A seat that has not entered counts its rolls; a one lets it in, and its entryLimit-th roll is
// a one whatever was drawn. After that, rolls are what the die shows.
TEST(SnakesRules, EntryOnAOneForcedOnTheLimitRoll) {
    struct Case {
        const char* name;
        int limit;
        std::vector<int> drawn, shown;
        int enteredAt;  // 1-based roll after which hasEntered holds, 0: never
    };
    // The limit matters only until the seat is in: in the third case the one comes on roll 2, so
    // roll 5 shows its 3 although the limit is 5.
    const Case cases[] = {
        {"forced on the fifth", 5, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 1}, 5},
        {"a one at once", 8, {1, 6, 6}, {1, 6, 6}, 1},
        {"a one before the limit", 5, {6, 1, 4, 2, 3, 5}, {6, 1, 4, 2, 3, 5}, 2},
        {"a one on the limit roll", 6, {2, 2, 2, 2, 2, 1}, {2, 2, 2, 2, 2, 1}, 6},
        {"not yet", 10, {6, 6, 6, 6}, {6, 6, 6, 6}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchState s = onTurn(3, 0, 1);
        s.entryLimit[3] = c.limit;
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            // A new script for each roll, asking for a number from 1 to 6.
            ScriptedDraws draw({{1, 6, c.drawn[i]}});
            EXPECT_EQ(snakes::rollDice(s, draw), c.shown[i]) << "roll " << i + 1;
            EXPECT_EQ(s.currentDiceCount, c.shown[i]);
            const bool entered = c.enteredAt != 0 && int(i) + 1 >= c.enteredAt;
            EXPECT_EQ(s.hasEntered[3], entered) << "roll " << i + 1;
            // The count stops at the roll that let the seat in. With the one on roll 2 it reads 1,
            // 2, 2, 2 and so on.
            EXPECT_EQ(s.entryRolls[3],
                      c.enteredAt ? std::min(int(i) + 1, c.enteredAt) : int(i) + 1);
        }
    }
}

TEST(SnakesRules, MovesEnterWalkOrStayAndTakeTheirTime) {
    struct Case {
        const char* name;
        int cell, roll;
        bool busy;
        MoveKind kind;
        int to;
        std::vector<int> cells;
        float seconds;
    };
    // A move lasts one hop more than the cells it visits: three cells take 4 * 0.3 = 1.2 s, and
    // entering, with one cell, takes 0.6 s. A stay visits nothing and takes no time. 100 needs an
    // exact roll, so 97 with a 4 stays.
    const Case cases[] = {
        {"enters on a one", 0, 1, false, MoveKind::Enter, 1, {1}, 0.6f},
        {"waits for its one", 0, 4, false, MoveKind::Stay, 0, {}, 0},
        {"walks", 5, 3, false, MoveKind::Walk, 8, {6, 7, 8}, 1.2f},
        {"a six walks six", 40, 6, false, MoveKind::Walk, 46, {41, 42, 43, 44, 45, 46}, 2.1f},
        {"exact to 100", 97, 3, false, MoveKind::Walk, 100, {98, 99, 100}, 1.2f},
        {"past 100 stays", 97, 4, false, MoveKind::Stay, 97, {}, 0},
        {"a moving token stays", 20, 2, true, MoveKind::Stay, 20, {}, 0},
        {"passes a snake head", 97, 2, false, MoveKind::Walk, 99, {98, 99}, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchState s = onTurn(4, c.cell, c.roll);
        // decideMove says what the roll does, with `busy` telling it that the token is still
        // moving; applyMove below carries it out.
        const snakes::Move m = snakes::decideMove(s, c.busy);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.seat, 4);
        EXPECT_EQ(m.from, c.cell);
        EXPECT_EQ(m.to, c.to);
        EXPECT_EQ(m.cells, c.cells);
        EXPECT_NEAR(m.duration(d), c.seconds, 1e-5);
        snakes::applyMove(s, m);
        // In the last case the token rests on 99, a snake's head, since applyMove does not slide
        // it. That is left to applyEffect.
        EXPECT_EQ(s.tokenCell[4], c.to);
    }
}

// Not a stable sort: (1,3) swaps seat 3 over seat 1, and seat 1 then stays behind seat 2.
TEST(SnakesRules, ResultOrderIsTheCompareAndSwapByCell) {
    struct Case {
        snakes::SeatNumbers cells;
        std::array<int, 5> order;
    };
    // Positions are compared in pairs and swapped only if the later cell is strictly higher, so
    // equal cells alone never swap. For 5, 5, 9, 5 the pair (1,3) swaps, giving seats 3, 2, 1, 4,
    // and no later pair does. Index 0 is unused.
    const Case cases[] = {
        {{0, 10, 20, 30, 100}, {0, 4, 3, 2, 1}}, {{0, 100, 20, 30, 40}, {0, 1, 4, 3, 2}},
        {{0, 5, 5, 9, 5}, {0, 3, 2, 1, 4}},      {{0, 0, 100, 0, 7}, {0, 2, 4, 3, 1}},
        {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) EXPECT_EQ(snakes::seatsByCell(c.cells), c.order);
}

TEST(SnakesRules, ResultRowsListTheSeatsThatTookPartOnly) {
    struct Case {
        const char* name;
        snakes::SeatNumbers cells;
        std::vector<int> inPlay;
        int rows, winner;
        bool computer;
        int other;
        std::vector<int> seats;
    };
    // The rows are the seats in cell order without those that did not take part, so a seat still
    // on 0 is listed if it was there at the start. In "three" the order is 3, 1, 4, 2, and
    // dropping seat 2 gives 3, 1, 4. Against the computer the rows are the winner and then
    // `other`.
    const Case cases[] = {
        {"four by cell", {0, 30, 100, 12, 64}, {1, 2, 3, 4}, 4, 2, false, 0, {2, 4, 1, 3}},
        {"1 and 3, 3 never entered", {0, 100, 0, 0, 0}, {1, 3}, 2, 1, false, 0, {1, 3}},
        {"2 and 4", {0, 0, 7, 0, 100}, {2, 4}, 2, 4, false, 0, {4, 2}},
        {"three", {0, 50, 0, 100, 50}, {1, 3, 4}, 3, 3, false, 0, {3, 1, 4}},
        {"computer won", {0, 100, 0, 40, 0}, {1, 3}, 2, 1, true, 3, {1, 3}},
        {"human won", {0, 80, 0, 100, 0}, {1, 3}, 2, 3, true, 1, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchState s;
        s.tokenCell = c.cells;
        std::array<bool, 10> atStart{};
        for (int p : c.inPlay) atStart[p] = true;
        EXPECT_EQ(snakes::resultSeats(s, atStart, c.rows, c.winner, c.computer, c.other), c.seats);
    }
}

TEST(SnakesRules, SharedCellsSitSideBySideInSeatOrderAndShrink) {
    struct Case {
        std::vector<int> seats;
        std::vector<engine::Vec2> at;  // by the seats in order
        float scale;
    };
    const engine::Vec2 c14 = snakes::cellPosition(14);
    ASSERT_EQ(c14, (engine::Vec2{492, 259}));
    // Two tokens sit 10 either side of the centre. Three stand 12 apart in one line. With four,
    // the lowest seat goes 10 above the centre and the others form that line of three 10 below it.
    const Case cases[] = {
        {{3}, {{492, 259}}, 1.0f},
        {{2, 4}, {{482, 259}, {502, 259}}, 0.8f},
        {{1, 2, 4}, {{480, 259}, {492, 259}, {504, 259}}, 0.66f},
        {{1, 2, 3, 4}, {{492, 269}, {480, 249}, {492, 249}, {504, 249}}, 0.66f},
    };
    for (const Case& c : cases) {
        MatchState s;
        for (int p : c.seats) s.tokenCell[p] = 14;
        s.tokenCell[1] = s.tokenCell[1] ? 14 : 15;  // a neighbour is not laid out with them
        const auto layout = snakes::layoutSharedCell(s, 14, 1.0f);
        ASSERT_EQ(layout.size(), c.seats.size());
        for (size_t i = 0; i < layout.size(); ++i) {
            EXPECT_EQ(layout[i].seat, c.seats[i]);
            EXPECT_EQ(layout[i].token, 1);
            EXPECT_EQ(layout[i].position, c.at[i]) << "seat " << c.seats[i];
            EXPECT_NEAR(layout[i].scale, c.scale, 1e-6);
            // The tokens take the order of their cell: 14 is in row 1, so 10 - 1 = 9.
            EXPECT_EQ(layout[i].zOrder, 9);
        }
    }
    // All tokens of a new match are on 0, yet they share no cell on the board, so there is nothing
    // to lay out.
    EXPECT_TRUE(snakes::layoutSharedCell(MatchState{}, 0, 1.0f).empty());
}

}  // namespace
