/*
 * Checks the rules of one ludo turn on plain match state, without a scene: which tokens a roll
 * lets move, the path and result of a move, and who rolls next. evaluateRoll reads the die and the
 * token places, moveToken then changes the state and returns a description of the move, and
 * whoRollsNext judges that description together with a capture flag from the caller. Most cases
 * are table rows that set up a small state, make one call and compare both the returned value and
 * the changed state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ludo/boards.h"
#include "ludo/candidates.h"
#include "ludo/move.h"
#include "ludo/turn.h"
#include "ludo_test_support.h"

namespace {

using ludo::MatchState;
using ludo::MoveKind;
using ludo_test::describeAll;
using ludo_test::putToken;

TEST(LudoCandidates, WhichTokensMayMove) {
    // A place is a pair: cell 0 is the yard, a positive cell is on the track, and -1 means the
    // column, where tag counts steps 1 to 5 and 6 is the finish.
    struct Token {
        int cell, tag;
        bool busy;
    };
    struct Case {
        const char* what;
        int dice;
        std::array<Token, 4> tokens;
        std::vector<int> movable;
    };
    // A column token may move when tag + dice is at most 6: from step 4 a 2 gives 6 and is
    // allowed, a 3 gives 7 and is not. A yard token needs a six, and a busy token is left out
    // whatever its place.
    const Case cases[] = {
        {"a six frees every yard token",
         6,
         {{{0, 0, false}, {0, 0, false}, {0, 0, false}, {0, 0, false}}},
         {1, 2, 3, 4}},
        {"no six: yard tokens stay",
         5,
         {{{0, 0, false}, {0, 0, false}, {0, 0, false}, {0, 0, false}}},
         {}},
        {"track tokens always, also on the entry cell",
         3,
         {{{0, 0, false}, {20, 0, false}, {51, 0, false}, {0, 0, false}}},
         {2, 3}},
        {"a token still animating waits",
         4,
         {{{20, 0, true}, {33, 0, false}, {-1, 2, true}, {0, 0, false}}},
         {2}},
        {"column step 4: a 3 overshoots, a 2 finishes",
         3,
         {{{-1, 4, false}, {-1, 3, false}, {-1, 5, false}, {-1, 6, false}}},
         {2}},
        {"column step 4 with a 2",
         2,
         {{{-1, 4, false}, {-1, 3, false}, {-1, 5, false}, {-1, 6, false}}},
         {1, 2}},
        {"a finished token never moves",
         1,
         {{{-1, 6, false}, {-1, 5, false}, {-1, 6, false}, {-1, 6, false}}},
         {2}},
        {"a six with every token in the column needing less moves none",
         6,
         {{{-1, 1, false}, {-1, 3, false}, {-1, 5, false}, {-1, 6, false}}},
         {}},
        {"a six frees the yard and moves the track",
         6,
         {{{0, 0, false}, {12, 0, false}, {-1, 1, false}, {0, 0, false}}},
         {1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s;
        s.currentPlayer = 3;
        s.currentDiceCount = c.dice;
        s.rollsThisTurn = 1;
        ludo::TokenFlags busy{};
        // Tokens are numbered from 1 in the state and in the flags, while the table's array starts
        // at 0.
        for (int k = 1; k <= 4; ++k) {
            putToken(s, 3, k, c.tokens[k - 1].cell, c.tokens[k - 1].tag);
            busy[k] = c.tokens[k - 1].busy;
        }
        const ludo::MovableTokens m = ludo::evaluateRoll(s, busy);
        std::vector<int> got;
        for (int k = 1; k <= 4; ++k)
            if (m.token[k]) got.push_back(k);
        // The per-token flags, the count and the first token are three views of one result and
        // have to agree. With nothing movable, first is 0, which is no token's number.
        EXPECT_EQ(got, c.movable);
        EXPECT_EQ(m.count, int(c.movable.size()));
        EXPECT_EQ(m.first, c.movable.empty() ? 0 : c.movable.front());
        // The roll is counted even when it moves nothing, as in the rows with an empty list.
        EXPECT_EQ(s.rollsThisTurn, 2);
    }
}

// One move and its expected outcome. places lists each stop in order, with h1 to h5 for the column
// steps, so its length equals the dice number except when leaving the yard, where a six gives a
// single stop.
struct PathCase {
    const char* what;
    const ludo::BoardTable* board;
    int seat, cell, tag, dice;
    std::vector<std::string> places;
    // The kind follows from where the move starts, not where it ends: a track token that turns
    // into the column is still Track, while one starting on its own entry cell is Column.
    MoveKind kind;
    int endCell, endTag;
    // True in the rows that go from one track cell to another. Leaving the yard, moving in the
    // column and turning into it from the track all give false.
    bool relayoutDeparted;
};

TEST(LudoMove, PathsAlongTheTrackAndIntoTheColumn) {
    // Each colour leaves the track at its own entry cell. Seat 1 from 49 with 5 takes 50 and 51,
    // then the remaining three steps as h1 to h3, ending with tag 3. Other colours pass that cell
    // and wrap after the board's last one: seat 2 from 49 with 6 goes 50, 51, 52, 1, 2, 3.
    const PathCase cases[] = {
        {"seat 1 from 49 with 5 turns in after its entry cell",
         &ludo::board4,
         1,
         49,
         0,
         5,
         {"50", "51", "h1", "h2", "h3"},
         MoveKind::Track,
         -1,
         3,
         false},
        {"seat 1 from its entry cell with 6 reaches the finish",
         &ludo::board4,
         1,
         51,
         0,
         6,
         {"h1", "h2", "h3", "h4", "h5", "finish"},
         MoveKind::Column,
         -1,
         6,
         false},
        {"one step short of the entry cell, a 6 stops on step 5",
         &ludo::board4,
         1,
         50,
         0,
         6,
         {"51", "h1", "h2", "h3", "h4", "h5"},
         MoveKind::Track,
         -1,
         5,
         false},
        {"landing exactly on the entry cell stays on the track",
         &ludo::board4,
         1,
         47,
         0,
         4,
         {"48", "49", "50", "51"},
         MoveKind::Track,
         51,
         0,
         true},
        {"seat 1 from 52 wraps to 1",
         &ludo::board4,
         1,
         52,
         0,
         1,
         {"1"},
         MoveKind::Track,
         1,
         0,
         true},
        {"seat 2 passes 52 and carries on",
         &ludo::board4,
         2,
         49,
         0,
         6,
         {"50", "51", "52", "1", "2", "3"},
         MoveKind::Track,
         3,
         0,
         true},
        {"seat 2 goes on to its entry cell 12 and up",
         &ludo::board4,
         2,
         9,
         0,
         6,
         {"10", "11", "12", "h1", "h2", "h3"},
         MoveKind::Track,
         -1,
         3,
         false},
        {"seat 4 passes seat 1's entry cell",
         &ludo::board4,
         4,
         50,
         0,
         2,
         {"51", "52"},
         MoveKind::Track,
         52,
         0,
         true},
        {"leaving the yard", &ludo::board4, 3, 0, 0, 6, {"27"}, MoveKind::LeaveYard, 27, 0, false},
        {"column step 2 with 3",
         &ludo::board4,
         4,
         -1,
         2,
         3,
         {"h3", "h4", "h5"},
         MoveKind::Column,
         -1,
         5,
         false},
        {"column step 4 with 2 finishes",
         &ludo::board4,
         2,
         -1,
         4,
         2,
         {"h5", "finish"},
         MoveKind::Column,
         -1,
         6,
         false},
        {"five players: colour 1 from 63 with 4",
         &ludo::board5,
         1,
         63,
         0,
         4,
         {"64", "h1", "h2", "h3"},
         MoveKind::Track,
         -1,
         3,
         false},
        {"five players: colour 2 from 64 with 3 wraps at 65",
         &ludo::board5,
         2,
         64,
         0,
         3,
         {"65", "1", "2"},
         MoveKind::Track,
         2,
         0,
         true},
        {"five players: the last colour wraps",
         &ludo::board5,
         5,
         62,
         0,
         6,
         {"63", "64", "65", "1", "2", "3"},
         MoveKind::Track,
         3,
         0,
         true},
        {"five players: the last colour turns in after 51",
         &ludo::board5,
         5,
         49,
         0,
         4,
         {"50", "51", "h1", "h2"},
         MoveKind::Track,
         -1,
         2,
         false},
        {"six players: colour 1 from 76 with 3",
         &ludo::board6,
         1,
         76,
         0,
         3,
         {"77", "h1", "h2"},
         MoveKind::Track,
         -1,
         2,
         false},
        {"six players: colour 2 from 77 with 2 wraps at 78",
         &ludo::board6,
         2,
         77,
         0,
         2,
         {"78", "1"},
         MoveKind::Track,
         1,
         0,
         true},
        {"six players: the last colour wraps",
         &ludo::board6,
         6,
         75,
         0,
         5,
         {"76", "77", "78", "1", "2"},
         MoveKind::Track,
         2,
         0,
         true},
        {"six players: the last colour turns in after 64",
         &ludo::board6,
         6,
         62,
         0,
         4,
         {"63", "64", "h1", "h2"},
         MoveKind::Track,
         -1,
         2,
         false},
        {"six players: leaving the yard onto 66",
         &ludo::board6,
         6,
         0,
         0,
         6,
         {"66"},
         MoveKind::LeaveYard,
         66,
         0,
         false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s;
        s.currentPlayer = c.seat;
        s.currentDiceCount = c.dice;
        putToken(s, c.seat, 2, c.cell, c.tag);

        // The call moves the token in the state as well as returning the path, so the old cell has
        // to be read from the returned move afterwards.
        const ludo::TokenMove m = ludo::moveToken(s, *c.board, 2);

        EXPECT_EQ(describeAll(m.places()), c.places);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.fromCell, c.cell);
        EXPECT_EQ(m.cell, c.endCell);
        EXPECT_EQ(m.tag, c.endTag);
        // The stored place must match the returned one, as later rolls work from the state.
        EXPECT_EQ(s.cookery_current[c.seat][2], c.endCell);
        EXPECT_EQ(s.cookeryTag[c.seat][2], c.endTag);
        // Starting on the entry cell does not count as entering: seat 1 from 51 ends at cell -1,
        // but its kind is Column, so the flag is false.
        EXPECT_EQ(m.enteredColumn, c.kind == MoveKind::Track && c.endCell == -1);
        EXPECT_EQ(m.reachedFinish, c.endTag == 6);
        EXPECT_EQ(m.relayoutDepartedCell, c.relayoutDeparted);
    }
}

TEST(LudoMove, FinishersTakeTheSpotsInOrderAndTheFourthFinishesTheSeat) {
    MatchState s;
    s.currentPlayer = 3;
    s.currentDiceCount = 1;
    // Each token stands one step from the finish, so a 1 brings it home.
    for (int k = 1; k <= 4; ++k) putToken(s, 3, k, -1, 5);
    // The same state runs through the four moves, because the spot comes from how many tokens
    // finished before: the count goes 1, 2, 3, 4 and the seat is done at 4.
    for (int k = 1; k <= 4; ++k) {
        const ludo::TokenMove m = ludo::moveToken(s, ludo::board4, k);
        EXPECT_TRUE(m.reachedFinish);
        EXPECT_EQ(m.finishSpot, k);
        EXPECT_EQ(m.places().back(), (ludo::Place{ludo::PlaceKind::Finish, k}));
        EXPECT_EQ(m.seatFinished, k == 4);
        EXPECT_EQ(s.finishedCount[3], k);
    }
}

TEST(LudoMove, LengthInDiceSteps) {
    MatchState s;
    s.currentPlayer = 1;
    s.currentDiceCount = 6;
    // Leaving the yard has one stop but lasts two steps, even though the die shows 6.
    EXPECT_EQ(ludo::moveToken(s, ludo::board4, 1).durationInSteps(), 2);  // leave the yard
    s.currentDiceCount = 4;
    putToken(s, 1, 2, 10);
    // A track move lasts one step more than the dice number: 11, 12, 13, 14 and one extra make 5.
    EXPECT_EQ(ludo::moveToken(s, ludo::board4, 2).durationInSteps(), 5);
    putToken(s, 1, 3, 51);
    // From the entry cell the same 4 takes h1 to h4 and lasts two steps more than the dice number.
    EXPECT_EQ(ludo::moveToken(s, ludo::board4, 3).durationInSteps(), 6);
}

// A six, a capture or a token reaching the finish keeps the die with the seat. The seat's fourth
// finish overrides them, even on a six, since that seat has nothing left to move.
TEST(LudoTurn, WhoRollsAfterAMove) {
    struct Case {
        const char* what;
        int cell, tag, dice, finishedBefore;
        bool captured;
        ludo::NextRoll next;
    };
    const Case cases[] = {
        {"left the yard", 0, 0, 6, 0, false, ludo::NextRoll::SameSeat},
        {"track move with a six", 10, 0, 6, 0, false, ludo::NextRoll::SameSeat},
        {"track move without a six", 10, 0, 4, 0, false, ludo::NextRoll::NextSeat},
        {"track move that captured", 10, 0, 4, 0, true, ludo::NextRoll::SameSeat},
        {"into the column with a six", 50, 0, 6, 0, false, ludo::NextRoll::SameSeat},
        {"into the column without a six", 49, 0, 5, 0, false, ludo::NextRoll::NextSeat},
        {"column move without a six", -1, 1, 2, 0, false, ludo::NextRoll::NextSeat},
        {"a token finished", -1, 3, 3, 1, false, ludo::NextRoll::SameSeat},
        {"the seat's fourth token finished", -1, 3, 3, 3, false, ludo::NextRoll::NextSeat},
        {"the fourth finished with a six", 51, 0, 6, 3, false, ludo::NextRoll::NextSeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchState s;
        s.currentPlayer = 1;
        s.currentDiceCount = c.dice;
        // The count alone stands for the earlier finishers. In the rows with 3 the other tokens
        // are still in the yard, yet the next finish completes the seat.
        s.finishedCount[1] = c.finishedBefore;
        putToken(s, 1, 1, c.cell, c.tag);
        const ludo::TokenMove m = ludo::moveToken(s, ludo::board4, 1);
        // The capture is handed in separately, because the move result is made before the caller
        // settles what stood on the landing cell.
        EXPECT_EQ(ludo::whoRollsNext(m, c.captured), c.next);
    }
}

TEST(LudoTurn, TheDiePassesToTheNextSeatInPlay) {
    struct Case {
        const char* what;
        std::vector<int> enabled;
        int seats, current, next;
    };
    // The search goes upward from the current seat, wraps after the board's seat count and skips
    // seats out of play: with {1, 2, 3, 4} on six seats, 4 looks at 5 and 6 and stops at 1. It may
    // come back to the current seat, which also keeps the die when nobody is enabled.
    const Case cases[] = {
        {"seats 2 and 4 skip 3", {2, 4}, 4, 2, 4},
        {"seats 2 and 4 skip 1", {2, 4}, 4, 4, 2},
        {"the last seat wraps to 1", {1, 2, 3, 4}, 4, 4, 1},
        {"six players with 5 and 6 out", {1, 2, 3, 4}, 6, 4, 1},
        {"six players to the sixth", {1, 6}, 6, 1, 6},
        {"five players wrap at 5", {2, 5}, 5, 5, 2},
        {"the only seat left keeps the die", {3}, 4, 3, 3},
        {"no seat in play stays put", {}, 4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<bool, ludo::kSlots> enabled{};
        for (int p : c.enabled) enabled[p] = true;
        MatchState s;
        s.currentPlayer = c.current;
        s.rollsThisTurn = 2;
        ludo::passTurn(s, enabled, c.seats);
        EXPECT_EQ(s.currentPlayer, c.next);
        // The new turn starts its roll count at 0 even when the die stays with the same seat; a
        // leftover 2 would make the next roll a third one.
        EXPECT_EQ(s.rollsThisTurn, 0);
    }
}

TEST(LudoTurn, FirstSeatInPlayCanSkipTheComputer) {
    const auto enabled = ludo_test::seatsInPlay({1, 3});
    EXPECT_EQ(ludo::firstEnabledSeat(enabled, 4), 1);
    // The last argument names a seat to pass over, so with 1 and 3 in play the answer moves on to
    // 3.
    EXPECT_EQ(ludo::firstEnabledSeat(enabled, 4, 1), 3);
    // With no seat in play the result is 1, a valid seat number, so it does not tell the caller
    // that the table is empty.
    EXPECT_EQ(ludo::firstEnabledSeat(ludo_test::seatsInPlay({}), 4), 1);
}

}  // namespace
