// The Snakes and Ladders scene on the headless backend: the deal and seat places, entry, walks,
// climbs and slides with their timing, shared cells, the computer's turn, the result rows, and
// leaving by the popup buttons or the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/director.h"
#include "menus/SettingPanel.h"
#include "snakes_scene_support.h"

namespace {

using snakes_scene_test::SnakesTest;

// Tolerance for event times: one frame at 60 a second, plus a microsecond for rounding. The
// expected times below are sums of delays, and an event may be logged a frame away from the exact
// sum.
constexpr double kTick = 1.0 / 60 + 1e-6;

// Compares raw text, so the expected pieces below depend on the order and spacing of the fields in
// the logged line as well as on their values.
bool has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

class SnakesScene : public SnakesTest {};

// Seats 1 and 3 play and 2 and 4 sit out. The loop still checks all four, because an idle seat
// gets the same limit range, place, scale and order as a playing one and differs only in being
// hidden.
TEST_F(SnakesScene, DealsTheSeatsInPlayOnTheirHomeSpots) {
    PlayArea_Snack* area = openMatch({1, 3});
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(runningScreen(), "PlayArea_Snack");
    const auto deal = eventsNamed("deal");
    ASSERT_EQ(deal.size(), 1u);
    // The piece stops right after the first limit's key because the limits vary from deal to deal;
    // the loop below checks their range instead.
    EXPECT_TRUE(has(deal[0].line, R"("board":"snakes","seats":[1,3],"limits":{"1":)"))
        << deal[0].line;
    EXPECT_TRUE(has(deal[0].line, R"("first":1)"));
    EXPECT_FALSE(has(deal[0].line, "human"));
    for (int p = 1; p <= 4; ++p) {
        const bool inPlay = p == 1 || p == 3;
        const int limit = area->matchState().entryLimit[p];
        EXPECT_TRUE(limit >= 5 && limit <= 10) << limit;
        EXPECT_EQ(area->token(p)->isVisible(), inPlay);
        EXPECT_EQ(area->token(p)->position(), tables::snakes.homeSpot[p]);
        // A token waits at home at 0.7 of its size and order 12. Entering the board brings it to
        // full size and order 10, as the entry test below checks.
        EXPECT_FLOAT_EQ(area->token(p)->scale(), 0.7f);
        EXPECT_EQ(area->token(p)->localZOrder(), 12);
        EXPECT_EQ(area->panel(p)->isVisible(), inPlay);
        EXPECT_EQ(area->nameLabel(p)->isVisible(), inPlay);
        EXPECT_EQ(area->panel(p)->position(), snakes::kCorners[p].panel.position);
    }
    EXPECT_EQ(area->nameLabel(3)->text(), "Cy");
    EXPECT_EQ(area->panel(1)->picture(), "PA_Panel_1.png");
    EXPECT_EQ(area->dieSprite()->picture(), "Dice_1.png");
    EXPECT_EQ(area->dieSprite()->position(), (engine::Vec2{285.761f, 71.934f}));
    EXPECT_EQ(area->boardPicture()->picture(), "PA_GameBoard_Snack_1.png");
    EXPECT_EQ(area->settingPanel()->scaleX(), 1);
    EXPECT_TRUE(inputOn());
}

// The human keeps the bottom left and the computer the top right whatever their colours; the
// human rolls first.
TEST_F(SnakesScene, AgainstTheComputerTheSeatsTakeFixedPlaces) {
    for (const int human : {1, 2, 3, 4}) {
        SCOPED_TRACE("human " + std::to_string(human));
        // Four matches are dealt within one test, so the events of the last one must go, or the
        // check for exactly one deal would fail from the second round on.
        events.clear();
        PlayArea_Snack* area = openComputerMatch(human);
        // Set by openComputerMatch as (human + 1) % 4 + 1, the seat two places on: 1 meets 3, 2
        // meets 4, 3 meets 1 and 4 meets 2.
        const int computer = ComputerPlayer;
        EXPECT_EQ(area->matchState().currentPlayer, human);
        EXPECT_EQ(area->panel(human)->position(), snakes::kHumanPlace.panel.position);
        EXPECT_EQ(area->panel(computer)->position(), snakes::kComputerPlace.panel.position);
        // The computer's panel is mirrored on both axes, which amounts to a half turn and matches
        // the 180 degrees of its name label below.
        EXPECT_TRUE(area->panel(computer)->flippedX() && area->panel(computer)->flippedY());
        EXPECT_EQ(area->dieSprite()->position(), snakes::kHumanPlace.die);
        EXPECT_EQ(area->nameLabel(human)->text(), "Me");
        EXPECT_EQ(area->nameLabel(human)->position(), snakes::kHumanPlace.label);
        EXPECT_EQ(area->nameLabel(computer)->text(), "Computer");
        EXPECT_EQ(area->nameLabel(computer)->rotation(), 180);
        const auto deal = eventsNamed("deal");
        ASSERT_EQ(deal.size(), 1u);
        EXPECT_TRUE(has(deal[0].line, "\"human\":" + std::to_string(human) +
                                          ",\"computer\":" + std::to_string(computer)))
            << deal[0].line;
    }
}

// Seat 2 has used four of its five entry rolls, so the next one enters whatever it draws. The draw
// is a 3, to prove that the limit and not a natural one lets the token in.
TEST_F(SnakesScene, TheLimitRollEntersShowingAOneAndTheTurnPasses) {
    PlayArea_Snack* area = openMatch({2, 4});
    snakes::MatchState s = placed(2, {});
    s.entryLimit[2] = 5;
    s.entryRolls[2] = 4;
    area->setMatchState(s);
    const double t0 = rollDrawing(3);
    EXPECT_FALSE(inputOn());
    // The die takes 0.4 s to settle. By then the match state already has the token on cell 1 and
    // the move is logged, while the token's own walk is still to come.
    stepFor(0.4);
    EXPECT_EQ(area->dieSprite()->picture(), "Dice_1.png");
    EXPECT_TRUE(area->matchState().hasEntered[2]);
    EXPECT_EQ(area->matchState().tokenCell[2], 1);
    const auto moves = eventsNamed("move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(has(moves[0].line, R"("seat":2,"token":1,"from":[0,0],"to":[1,0],"cells":[1])"))
        << moves[0].line;
    stepUntil([&] { return !eventsNamed("turn").empty(); }, 3);
    // The sum is 0.4 s for the die, 0.6 s for the step onto cell 1 and a 0.5 s pause before the
    // turn passes, 1.5 s in all.
    EXPECT_NEAR(eventsNamed("turn")[0].t - t0, 0.4 + 0.6 + 0.5, kTick);
    EXPECT_TRUE(has(eventsNamed("turn")[0].line, R"("seat":4)"));
    EXPECT_EQ(area->token(2)->position(), snakes::cellPosition(1));
    EXPECT_FLOAT_EQ(area->token(2)->scale(), 1);
    EXPECT_EQ(area->token(2)->localZOrder(), 10);
}

// Every roll ends the turn: a waiting seat, a roll past 100 and a six alike.
TEST_F(SnakesScene, EveryRollPassesTheTurnAfterItsMove) {
    struct Case {
        const char* what;
        int cell, roll, to;
        double turnAfter;  // seconds from the roll
    };
    // A walk of n cells lasts 0.3 * (n + 1) seconds: 0.9 for two cells and 2.1 for six. A token
    // that stays put has no walk term, only the die's 0.4 s and the closing 0.5 s.
    const Case cases[] = {
        {"still waiting for a one", 0, 4, 0, 0.4 + 0.5},
        {"97 rolls 4 and stays", 97, 4, 97, 0.4 + 0.5},
        {"a six walks and passes", 40, 6, 46, 0.4 + 2.1 + 0.5},
        {"a plain walk", 5, 2, 7, 0.4 + 0.9 + 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        PlayArea_Snack* area = openMatch({1, 3});
        // The array is indexed by seat and entry 0 is unused: seat 1 stands on the case's cell and
        // seat 3 on 12. A cell of 0 also marks the seat as not entered, and since a dealt limit is
        // at least 5, a first roll of 4 cannot bring it in.
        area->setMatchState(placed(1, {0, c.cell, 0, 12, 0}));
        const double t0 = rollDrawing(c.roll);
        stepUntil([&] { return !eventsNamed("turn").empty(); }, 5);
        EXPECT_NEAR(eventsNamed("turn")[0].t - t0, c.turnAfter, kTick);
        EXPECT_EQ(area->matchState().currentPlayer, 3);
        EXPECT_EQ(area->matchState().tokenCell[1], c.to);
        // A roll that leaves the token where it was logs no move at all, rather than a move of
        // zero cells.
        EXPECT_EQ(eventsNamed("move").size(), c.to != c.cell ? 1u : 0u);
        EXPECT_EQ(area->dieSprite()->position(), snakes::kCorners[3].die);
        EXPECT_EQ(area->dieSprite()->tag(), 1);
        EXPECT_TRUE(inputOn());
    }
}

// Landing on 4 climbs to 26 in 4 hops (1.2 s); landing on 99 slides along 16 waypoints (1.6 s)
// to 7. Ladders and snakes act only where a move ends: passing 99 does nothing.
TEST_F(SnakesScene, LaddersAndSnakesRideWithTheirTiming) {
    // The walk runs from the die settling to the ride's event, and the ride from that event to the
    // change of turn.
    struct Case {
        const char* what;
        int cell, roll;
        const char* ev;
        int to;
        double walk, ride;
    };
    const Case cases[] = {
        {"ladder 4 to 26", 1, 3, "ladder", 26, 1.2, 1.2},
        {"ladder 79 to 81", 77, 2, "ladder", 81, 0.9, 0.9},
        {"snake 99 to 7", 97, 2, "snake", 7, 0.9, 1.6},
        {"snake 31 to 14", 29, 2, "snake", 14, 0.9, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        PlayArea_Snack* area = openMatch({1, 3});
        area->setMatchState(placed(1, {0, c.cell, 0, 50, 0}));
        const double t0 = rollDrawing(c.roll);
        stepUntil([&] { return !eventsNamed(c.ev).empty(); }, 5);
        const auto ride = eventsNamed(c.ev);
        EXPECT_NEAR(ride[0].t - t0, 0.4 + c.walk, kTick);
        EXPECT_TRUE(has(ride[0].line, "\"seat\":1,\"from\":" + std::to_string(c.cell + c.roll) +
                                          ",\"to\":" + std::to_string(c.to)))
            << ride[0].line;
        // The state jumps to the far end as soon as the ride begins; only the picture lags behind.
        // Code that reads tokenCell during a ride therefore sees the destination.
        EXPECT_EQ(area->matchState().tokenCell[1], c.to);
        // Half the ride is long enough to be under way and short enough not to have arrived, so
        // the token must be off its final cell and the turn not yet passed.
        stepFor(c.ride / 2);
        EXPECT_NE(area->token(1)->position(), snakes::cellPosition(c.to)) << "still riding";
        EXPECT_TRUE(eventsNamed("turn").empty());
        stepUntil([&] { return !eventsNamed("turn").empty(); }, 3);
        // The 0.5 s pause of a plain walk is absent after a ride. The ladder from 4 to 26 passes
        // the turn at 0.4 + 1.2 + 1.2 = 2.8 s.
        EXPECT_NEAR(eventsNamed("turn")[0].t - t0, 0.4 + c.walk + c.ride, kTick);
        EXPECT_EQ(area->token(1)->position(), snakes::cellPosition(c.to));
        EXPECT_EQ(area->token(1)->localZOrder(), snakes::cellZOrder(c.to));
        EXPECT_EQ(area->token(1)->numberOfRunningActions(), 0);
    }
}

TEST_F(SnakesScene, TokensSharingACellStandSideBySideUntilOneLeaves) {
    PlayArea_Snack* area = openMatch({1, 2, 3, 4});
    // Seats 2 and 4 share cell 14, seat 1 is alone on 60 and seat 3 has not entered. The pair
    // stands 10 units either side of the cell's middle at x 492, each at 0.8 of full size.
    area->setMatchState(placed(2, {0, 60, 14, 0, 14}));
    EXPECT_EQ(area->token(2)->position(), (engine::Vec2{482, 259}));
    EXPECT_EQ(area->token(4)->position(), (engine::Vec2{502, 259}));
    EXPECT_FLOAT_EQ(area->token(2)->scale(), 0.8f);
    // The token's name holds its scale as text with six decimals, so the two have to change
    // together.
    EXPECT_EQ(area->token(2)->name(), "0.800000");
    rollDrawing(2);
    // Just 0.05 s into the walk, seat 2 has barely left, yet the token that stays must already be
    // back in the middle at full size.
    stepFor(0.4 + 0.05);
    EXPECT_EQ(area->token(4)->position(), (engine::Vec2{492, 259})) << "closes up at once";
    EXPECT_FLOAT_EQ(area->token(4)->scale(), 1);
    stepUntil([&] { return !eventsNamed("turn").empty(); }, 3);
    EXPECT_EQ(area->token(2)->position(), snakes::cellPosition(16));
    EXPECT_FLOAT_EQ(area->token(2)->scale(), 1);
}

// The computer's roll starts 0.5 s after its turn begins, with no touch and no dice sound, and
// nobody can roll for it meanwhile.
TEST_F(SnakesScene, TheComputerRollsByItself) {
    PlayArea_Snack* area = openComputerMatch(2);
    area->setMatchState(placed(2, {0, 0, 30, 0, 60}));
    rollDrawing(2);
    stepUntil([&] { return !eventsNamed("turn").empty(); }, 3);
    const double turn = eventsNamed("turn")[0].t;
    EXPECT_EQ(area->matchState().currentPlayer, 4);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(area->personOnTurn());
    EXPECT_EQ(area->dieSprite()->position(), snakes::kComputerPlace.die);
    (void)engine::director().audio().takePlayedEffects();
    // The events are not cleared in this test: the first roll is the human's and the second, at
    // index 1, the computer's.
    stepUntil([&] { return eventsNamed("roll").size() == 2; }, 2);
    EXPECT_NEAR(eventsNamed("roll")[1].t - turn, 0.5, kTick);
    EXPECT_TRUE(has(eventsNamed("roll")[1].line, R"("seat":4)"));
    const auto effects = engine::director().audio().takePlayedEffects();
    // The effects were also taken when the turn changed, which keeps the sound of the human's own
    // roll out of this count.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Dice.mp3"), 0);
    // The computer's draw is not chosen here, so the wait has to cover the longest walk: a six
    // needs 0.4 + 2.1 + 0.5 = 3 s from the roll.
    stepUntil([&] { return eventsNamed("turn").size() == 2; }, 5);
    EXPECT_EQ(area->matchState().currentPlayer, 2);
    EXPECT_TRUE(inputOn());
}

// In each case the winner goes from 97 to exactly 100. Below the winner the rows run by cell,
// highest first: with 12, 64 and 5 left, seat 3 comes before 2 and 4. Seats out of play get no
// row.
TEST_F(SnakesScene, TheWinnerHeadsTheResultAndOnlyRowOneSaysWinner) {
    struct Case {
        const char* what;
        std::vector<int> seats;
        snakes::SeatNumbers cells;
        int winner;  // on 97, rolls 3
        bool computer;
        std::string rows;
    };
    const Case cases[] = {
        {"four by cell",
         {1, 2, 3, 4},
         {0, 97, 12, 64, 5},
         1,
         false,
         R"([[1,"Ann","Winner"],[3,"Cy","Loser"],[2,"Bob","Loser"],[4,"Di","Loser"]])"},
        {"1 and 3, 3 never entered",
         {1, 3},
         {0, 97, 0, 0, 0},
         1,
         false,
         R"([[1,"Ann","Winner"],[3,"Cy","Loser"]])"},
        {"the computer wins",
         {},
         {0, 97, 0, 40, 0},
         1,
         true,
         R"([[1,"Computer","Winner"],[3,"Me","Loser"]])"},
        {"the human wins",
         {},
         {0, 40, 0, 97, 0},
         3,
         true,
         R"([[3,"Me","Winner"],[1,"Computer","Loser"]])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // The computer cases leave their seats empty because openComputerMatch picks them: human 3
        // gives computer 1, which is why their cells are filled in for seats 1 and 3.
        PlayArea_Snack* area = c.computer ? openComputerMatch(3) : openMatch(c.seats);
        area->setMatchState(placed(c.winner, c.cells));
        // The die takes no tap from a person on the computer's turn, so this case seeds the draw
        // and calls the die's handler directly.
        if (c.computer && c.winner == ComputerPlayer) {
            nextDrawIs(3);
            area->clickOnDice();
        } else {
            rollDrawing(3);
        }
        stepUntil([&] { return !eventsNamed("result").empty(); }, 3);
        EXPECT_TRUE(has(eventsNamed("result")[0].line, "\"rows\":" + c.rows))
            << eventsNamed("result")[0].line;
        EXPECT_EQ(area->openPopup(), "result");
        EXPECT_FALSE(area->dieSprite()->isVisible());
        // The result clears the seat flags, so a new match cannot rely on them still being set;
        // the retry test checks that the same seats come back.
        EXPECT_TRUE(
            std::none_of(isPlayerEnable.begin(), isPlayerEnable.end(), [](bool b) { return b; }));
        EXPECT_TRUE(inputOn());
        // The result is logged before its popup shows: the root starts at zero width and has
        // reached full size 3.8 s later.
        EXPECT_EQ(area->resultPopup().root()->scaleX(), 0);
        stepFor(3.3 + 0.5);
        EXPECT_EQ(area->resultPopup().root()->scaleX(), 1);
        // A winning roll is the exception to every roll passing the turn: nobody is on turn after
        // it.
        EXPECT_TRUE(eventsNamed("turn").empty());
    }
}

// Retry plays the same seats again; the menu button leads to the multiplayer setup after either
// kind of match; the back key to the setup the match came from.
TEST_F(SnakesScene, RetryMenuAndTheBackKeyLeave) {
    // Plays a match to its end: the seat wins from 97 with a 3, then the wait lets the popup open
    // fully so that its buttons can be tapped. The seat must be a person's, since rollDrawing taps
    // the die. Clearing the events makes the next deal the first one logged.
    const auto finish = [this](PlayArea_Snack* area, int seat) {
        snakes::SeatNumbers cells{};
        cells[seat] = 97;
        area->setMatchState(placed(seat, cells));
        rollDrawing(3);
        stepUntil([&] { return !eventsNamed("result").empty(); }, 3);
        stepFor(3.3 + 0.6);
        events.clear();
    };
    PlayArea_Snack* area = openMatch({2, 4});
    finish(area, 2);
    tapNode(*area->resultPopup().replayButton());
    stepFor(0.6);
    ASSERT_NE(snack(), nullptr);
    // Retry opens a new layer instead of resetting the old one, so the old pointer is only
    // compared here and then replaced.
    EXPECT_NE(snack(), area);
    EXPECT_TRUE(has(eventsNamed("deal")[0].line, R"("seats":[2,4])"));
    EXPECT_TRUE(isPlayerEnable[2] && isPlayerEnable[4] && !isPlayerEnable[1] && !isPlayerEnable[3]);

    area = openComputerMatch(1);
    finish(area, 1);
    tapNode(*area->resultPopup().homeButton());
    stepFor(0.6);
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 5);

    // Here the two kinds of match part: back gives 4 after a computer match and 5 after a
    // multiplayer one, while the menu button above gave 5 even after a computer match.
    for (const bool computer : {true, false}) {
        area = computer ? openComputerMatch(2) : openMatch({1, 2, 3});
        backKey();
        step();
        EXPECT_EQ(runningScreen(), "LoadingScreen");
        EXPECT_EQ(sceneName, computer ? 4 : 5);
    }

    // In the middle of a ride, with input off, the back key still leaves.
    area = openMatch({1, 3});
    snakes::SeatNumbers cells{};
    cells[1] = 1;  // 1 + 3 is the foot of a ladder
    area->setMatchState(placed(1, cells));
    rollDrawing(3);
    stepUntil([&] { return !eventsNamed("ladder").empty(); }, 3);
    // Without this check the test could pass for the wrong reason, by pressing back after the ride
    // had ended and input had returned.
    ASSERT_FALSE(inputOn());
    backKey();
    step();
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 5);
}

// Switching twice shows the first picture again, at any moment; the next match opens with the
// picture last chosen.
TEST_F(SnakesScene, TheBoardSwitchTogglesThePictureForThisAndTheNextMatch) {
    PlayArea_Snack* area = openMatch({1, 3});
    tapNode(*area->boardSwitchButton());
    EXPECT_EQ(snack_cur_board, 2);
    EXPECT_EQ(area->boardPicture()->picture(), "PA_GameBoard_Snack_2.png");
    // Switching the picture leaves the match alone: no token has entered, before or after.
    EXPECT_EQ(area->matchState().tokenCell, snakes::SeatNumbers{});
    stepFor(0.4);
    tapNode(*area->boardSwitchButton());
    EXPECT_EQ(area->boardPicture()->picture(), "PA_GameBoard_Snack_1.png");
    stepFor(0.4);
    tapNode(*area->boardSwitchButton());
    stepFor(0.4);
    // Three taps in all leave picture 2 chosen. openMatch sets the seats and the kind of match but
    // no board, so the choice carries over.
    area = openMatch({1, 3});
    EXPECT_EQ(area->boardPicture()->picture(), "PA_GameBoard_Snack_2.png");
}

}  // namespace
