/*
 * Checks which saved matches the reader accepts and which it leaves out. Records in states that a
 * match can reach must give whyUnplayable nothing to report. Each row of a table then spoils a
 * good record, which is written between two good neighbours and read back: the neighbours must
 * survive in order, and a single log line must name the member and the field at fault. The last
 * test builds the text by hand, because its members have shapes that writing a record would not
 * give.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "saves/saved_game_check.h"
#include "saves/saved_games.h"
#include "saves_test_records.h"

namespace {

using saves_test::LogCapture;
using saves_test::placeToken;

// Puts all four tokens on cell -1 with tag 6, the state of a token that has finished. A rank of 0
// means no rank. The counts in completedGamePlayer and TotalNoPlayer are left to the caller, who
// must keep them in step with the seats.
void finishSeat(playareaInfo& r, int p, int rank) {
    for (int k = 1; k <= 4; ++k) placeToken(r, p, k, -1, 6);
    r.isPlayerEnable[p] = false;
    r.playerWinSequence[p] = rank;
}

// Cell 0 with tag -5 marks a token taken out of play. No rank is written, and lowering
// TotalNoPlayer is again up to the caller.
void removeSeat(playareaInfo& r, int p) {
    for (int k = 1; k <= 4; ++k) placeToken(r, p, k, 0, -5);
    r.isPlayerEnable[p] = false;
}

TEST(SavesCheck, RecordsBoardsWriteDuringAMatchAreResumable) {
    playareaInfo threeSeats = saves_test::freshMatch(4);
    threeSeats.TotalNoPlayer_Original = threeSeats.TotalNoPlayer = 3;
    threeSeats.isPlayerEnable[3] = false;

    playareaInfo removedAndFinished = saves_test::midMatch();
    removeSeat(removedAndFinished, 1);
    finishSeat(removedAndFinished, 3, 1);
    // A removed seat lowers this count but a finished one does not: of 4 seats one was removed,
    // which leaves 3, made up of 2 enabled and 1 finished.
    removedAndFinished.TotalNoPlayer = 3;
    removedAndFinished.completedGamePlayer = 1;

    // Resumed and saved again: seats out of play carry the removed tag.
    playareaInfo resavedTwoSeats = saves_test::twoPlayerMatch();
    // Seats 1 and 3 do not take part in the two-player match, so tagging them as removed changes
    // no count.
    removeSeat(resavedTwoSeats, 1);
    removeSeat(resavedTwoSeats, 3);

    playareaInfo sixSeatsTwoFinished = saves_test::sixPlayerMatch();
    // Seat 5 of this record already holds rank 1, so seat 1 comes second and the finished count
    // becomes 2.
    finishSeat(sixSeatsTwoFinished, 1, 2);
    sixSeatsTwoFinished.completedGamePlayer = 2;

    const playareaInfo records[] = {saves_test::freshMatch(4),
                                    saves_test::midMatch(),
                                    saves_test::twoPlayerMatch(),
                                    threeSeats,
                                    removedAndFinished,
                                    resavedTwoSeats,
                                    saves_test::fivePlayerMatch(),
                                    saves_test::sixPlayerMatch(),
                                    sixSeatsTwoFinished};
    for (const playareaInfo& r : records) {
        // An empty optional means that no rule was broken. The player count is printed to help
        // tell which record failed.
        EXPECT_EQ(saves::whyUnplayable(r), std::nullopt) << r.TotalNoPlayer_Original;
    }
}

// The record comes from a function, so it is built when its row is run. The text in named has to
// appear word for word in the log line.
struct HostileCase {
    const char* what;
    std::function<playareaInfo()> make;
    const char* named;  // part of the log line: the field at fault
};

// Spoils a fresh copy of a good four-seat record, so one case cannot affect another and the rest
// of the record stays valid.
playareaInfo mid(const std::function<void(playareaInfo&)>& change) {
    playareaInfo r = saves_test::midMatch();
    change(r);
    return r;
}
// The base for cases that need seats out of play: here only seats 2 and 4 are in the match.
playareaInfo two(const std::function<void(playareaInfo&)>& change) {
    playareaInfo r = saves_test::twoPlayerMatch();
    change(r);
    return r;
}
// The base for the longer track and for ranks, since seat 5 has already finished first.
playareaInfo six(const std::function<void(playareaInfo&)>& change) {
    playareaInfo r = saves_test::sixPlayerMatch();
    change(r);
    return r;
}

// Cells 53 and 79 are the first ones past the 52-cell and 78-cell tracks. Where a change breaks
// more than one rule, named also fixes which of them is reported.
const HostileCase kHostile[] = {
    {"cell 9999", [] { return mid([](auto& r) { r.cookery_current[1][1] = 9999; }); },
     "cookery_current_1_1 9999"},
    {"cell past the 52-cell track",
     [] { return mid([](auto& r) { r.cookery_current[4][2] = 53; }); }, "cookery_current_4_2 53"},
    {"cell past the 78-cell track",
     [] { return six([](auto& r) { r.cookery_current[6][2] = 79; }); }, "cookery_current_6_2 79"},
    {"cell below -1", [] { return mid([](auto& r) { r.cookery_current[2][4] = INT_MIN; }); },
     "cookery_current_2_4"},
    {"player count 0", [] { return mid([](auto& r) { r.TotalNoPlayer_Original = 0; }); },
     "TotalNoPlayer_Original 0"},
    {"player count 1", [] { return mid([](auto& r) { r.TotalNoPlayer_Original = 1; }); },
     "TotalNoPlayer_Original 1"},
    {"player count 40", [] { return mid([](auto& r) { r.TotalNoPlayer_Original = 40; }); },
     "TotalNoPlayer_Original 40"},
    {"current player 7", [] { return mid([](auto& r) { r.currentPlayer = 7; }); },
     "currentPlayer 7"},
    {"current player 0", [] { return mid([](auto& r) { r.currentPlayer = 0; }); },
     "currentPlayer 0"},
    {"current player out of play", [] { return two([](auto& r) { r.currentPlayer = 1; }); },
     "currentPlayer 1"},
    {"no enabled seat", [] { return mid([](auto& r) { r.isPlayerEnable = {}; }); },
     "0 seats enabled"},
    {"no enabled seat, no players",
     [] {
         // Clearing the seats alone is reported as a mismatch with TotalNoPlayer. With that count
         // at 0 as well the two agree, and the rule that a match needs at least two seats in play
         // is reached.
         return mid([](auto& r) {
             r.isPlayerEnable = {};
             r.TotalNoPlayer = 0;
         });
     },
     "only 0 seat"},
    {"tag 12", [] { return mid([](auto& r) { r.cookeryTag[1][3] = 12; }); }, "cookeryTag_1_3 12"},
    {"tag -3", [] { return mid([](auto& r) { r.cookeryTag[2][2] = -3; }); }, "cookeryTag_2_2 -3"},
    {"home step on a track cell", [] { return mid([](auto& r) { placeToken(r, 1, 4, 5, 3); }); },
     "cookery_current_1_4 5 does not fit cookeryTag 3"},
    {"track tag in the home column",
     [] { return mid([](auto& r) { placeToken(r, 4, 1, -1, 0); }); },
     "cookery_current_4_1 -1 does not fit cookeryTag 0"},
    {"removed token on the track", [] { return two([](auto& r) { placeToken(r, 1, 1, 4, -5); }); },
     "cookery_current_1_1 4 does not fit cookeryTag -5"},
    {"rank 9", [] { return mid([](auto& r) { r.playerWinSequence[1] = 9; }); },
     "playerWinSequence_1 9"},
    {"rank with nobody finished", [] { return six([](auto& r) { r.completedGamePlayer = 0; }); },
     "playerWinSequence_5 1"},
    {"rank given twice",
     [] {
         // Seat 5 has rank 1 already. The finished count goes up to 2 to match the two ranked
         // seats, which leaves the repeated rank as the fault.
         return six([](auto& r) {
             finishSeat(r, 1, 1);
             r.completedGamePlayer = 2;
         });
     },
     "playerWinSequence_5 1 is given twice"},
    {"finished count without ranks", [] { return mid([](auto& r) { r.completedGamePlayer = 1; }); },
     "completedGamePlayer 1 but 0 seats"},
    {"finished count 40", [] { return mid([](auto& r) { r.completedGamePlayer = 40; }); },
     "completedGamePlayer 40"},
    {"ranked seat still enabled", [] { return six([](auto& r) { r.isPlayerEnable[5] = true; }); },
     "isPlayerEnable_5 is set for a seat with rank 1"},
    {"ranked seat with a token out",
     [] { return six([](auto& r) { placeToken(r, 5, 3, 10, 0); }); }, "seat 5 has rank 1"},
    {"enabled seat that was removed",
     [] {
         return mid([](auto& r) {
             // The helper switches the seat off, so it has to be enabled again after this call and
             // not before.
             removeSeat(r, 4);
             r.isPlayerEnable[4] = true;
         });
     },
     "isPlayerEnable_4 is set for a removed seat"},
    {"enabled seat with every token home",
     [] {
         return mid([](auto& r) {
             // Rank 0 keeps the rules about ranks out of the way, so the fault is an enabled seat
             // with no token left to move.
             finishSeat(r, 4, 0);
             r.isPlayerEnable[4] = true;
         });
     },
     "isPlayerEnable_4 is set but all its tokens finished"},
    {"more players than at the start", [] { return mid([](auto& r) { r.TotalNoPlayer = 9; }); },
     "TotalNoPlayer 9 exceeds"},
    {"player count off the enabled seats", [] { return mid([](auto& r) { r.TotalNoPlayer = 3; }); },
     "4 seats enabled, but TotalNoPlayer 3"},
    {"match already over",
     [] {
         // The counts agree here, 1 enabled plus 1 finished making 2, but a single seat is not
         // enough to go on playing.
         return two([](auto& r) {
             finishSeat(r, 2, 1);
             r.completedGamePlayer = 1;
         });
     },
     "only 1 seat"},
    {"die 0", [] { return mid([](auto& r) { r.currentDiceCount = 0; }); }, "currentDiceCount 0"},
    {"die 7", [] { return mid([](auto& r) { r.currentDiceCount = 7; }); }, "currentDiceCount 7"},
};

TEST(SavesCheck, HostileRecordsAreLeftOutAndTheirNeighboursKept) {
    // The two neighbours differ, so comparing the whole list also shows that their order is kept.
    const playareaInfo before = saves_test::midMatch();
    const playareaInfo after = saves_test::sixPlayerMatch();
    for (const HostileCase& c : kHostile) {
        SCOPED_TRACE(c.what);
        // Writing does not refuse the spoiled record, so it reaches the reader as the second
        // member.
        const std::string text = saves::writeSavedGames({before, c.make(), after});
        // Created after writing and anew for each row, so it holds just the lines logged while
        // this text is read.
        LogCapture log;
        std::vector<playareaInfo> list;
        std::size_t leftOut = 0;
        ASSERT_TRUE(saves::readSavedGames(text, list, &leftOut));
        EXPECT_EQ(list, (std::vector<playareaInfo>{before, after}));
        EXPECT_EQ(leftOut, 1u);
        // Stops the test here if the count is wrong, because the checks below index the first
        // line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Game_2"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.named), std::string::npos) << log.lines()[0];
    }
}

TEST(SavesCheck, MembersThatAreNotObjectsAreLeftOut) {
    const playareaInfo good = saves_test::midMatch();
    const std::string goodText = saves::writeSavedGames({good});
    // Cuts the bare record out of its wrapper: 10 characters stand before it and one closing brace
    // after it, hence the 11.
    const std::string goodMember =
        goodText.substr(std::string(R"({"Game_1":)").size(), goodText.size() - 11);
    // The last entry is an object, but one of its fields holds another object where a plain value
    // belongs, so it is left out too.
    const char* members[] = {R"("x")",
                             "[]",
                             "null",
                             "7",
                             R"([{"TotalNoPlayer_Original":"4"}])",
                             R"({"TotalNoPlayer_Original":{"deep":[1,2]}})"};
    for (const char* member : members) {
        SCOPED_TRACE(member);
        const std::string text = std::string(R"({"Game_1":)") + goodMember + R"(,"Game_2":)" +
                                 member + R"(,"Game_3":)" + goodMember + "}";
        LogCapture log;
        std::vector<playareaInfo> list;
        // The read as a whole still succeeds when a member is bad. The count of records left out
        // is optional and not asked for here.
        ASSERT_TRUE(saves::readSavedGames(text, list));
        EXPECT_EQ(list, (std::vector<playareaInfo>{good, good}));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Game_2"), std::string::npos);
    }
}

}  // namespace
