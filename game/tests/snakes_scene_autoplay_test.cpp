// Seeded Snakes and Ladders matches of two to four seats and against the computer, played by
// touch as the autoplay bot plays (the die whenever a person may roll it). Nothing is drawn.
// Every match must end with its winner in row 1 and every seat that took part listed once.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "snakes_scene_support.h"

namespace {

using snakes_scene_test::SnakesTest;

// Either `seats` is filled or `human` is set; a human of 0 means a match between people only.
struct Seats {
    std::vector<int> seats;
    int human = 0;  // a match against the computer, with the human on this colour
};

// GoogleTest finds this by its name and the parameter's type, and uses it to print the parameter
// in its output.
void PrintTo(const Seats& s, std::ostream* os) {
    if (s.human) {
        *os << "human " << s.human << " against the computer";
        return;
    }
    for (const int p : s.seats) *os << p << ' ';
}

// Runs each parameter with drawing off and frames of 0.1 s, so that long matches take few steps.
// The trace sink reports back through result_, which ends the play loop, and moves_.
class SnakesAutoplay : public SnakesTest, public ::testing::WithParamInterface<Seats> {
  protected:
    void SetUp() override {
        SnakesTest::SetUp();
        engine::director().setDrawingEnabled(false);
        engine::director().setFrameInterval(0.1f);
        engine::trace::setSink([this](std::string_view ev, const std::string& line) {
            if (ev == "result") result_ = line;
            if (ev == "move") ++moves_;
        });
    }

    std::string result_;
    long moves_ = 0;
};

TEST_P(SnakesAutoplay, EveryMatchEndsWithItsWinnerFirstAndEverySeatOnce) {
    const Seats& param = GetParam();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded before the match is opened, so a failing seed named in the trace can be played
        // again.
        engine::sharedRandom().seed(seed);
        (void)engine::director().audio().takePlayedEffects();
        // Must be empty before play starts, or the loop below would end at once on the result of
        // the match before.
        result_.clear();
        PlayArea_Snack* area =
            param.human ? openComputerMatch(param.human) : openMatch(param.seats);
        ASSERT_NE(area, nullptr);
        // ComputerPlayer is read after the match has been opened, so that it is the computer's
        // seat in this match.
        const std::vector<int> seats =
            param.human ? std::vector<int>{param.human, ComputerPlayer} : param.seats;
        // Three hours on the match clock, so a match that gets stuck fails the test and does not
        // hang it.
        const double limit = now() + 3 * 3600;
        while (result_.empty() && now() < limit) {
            const engine::Node* die = area->rollableDie();
            // The die is tapped only when it can be rolled, input is on, a person is to move and
            // no popup is in the way. Otherwise time just runs on, which also lets the computer
            // play.
            if (die && inputOn() && area->personOnTurn() && area->openPopup().empty()) {
                tapNode(*die);
            } else {
                step();
            }
        }
        ASSERT_FALSE(result_.empty()) << "no result";
        const auto rows = area->resultPopup().shownRows();
        ASSERT_EQ(rows.size(), seats.size());
        const int winner = rows[0].seat;
        EXPECT_EQ(area->matchState().tokenCell[winner], 100);
        EXPECT_EQ(rows[0].verdict, "Winner");
        std::vector<int> listed;
        for (size_t r = 0; r < rows.size(); ++r) {
            listed.push_back(rows[r].seat);
            if (r > 0) {
                EXPECT_EQ(rows[r].verdict, "Loser");
                // Equal cells are allowed, since two losers may share a cell or both still be on
                // 0.
                EXPECT_LE(area->matchState().tokenCell[rows[r].seat],
                          area->matchState().tokenCell[rows[r - 1].seat]);
            }
        }
        // Sorted copies are compared because the order was checked above. A seat listed twice or
        // left out makes them differ.
        std::sort(listed.begin(), listed.end());
        std::vector<int> expected = seats;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(area->matchState().winnerCount, 1);
    }
    // The total over all 40 seeds of this parameter.
    RecordProperty("moves", static_cast<int>(moves_));
}

// Six set-ups: four among people with two, three and four seats, and two against the computer with
// the human on 1 or 2.
INSTANTIATE_TEST_SUITE_P(Seats, SnakesAutoplay,
                         ::testing::Values(Seats{{2, 4}}, Seats{{1, 3}}, Seats{{1, 2, 4}},
                                           Seats{{1, 2, 3, 4}}, Seats{{}, 1}, Seats{{}, 2}));

}  // namespace
