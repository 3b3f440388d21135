// Ludo against the computer on the virtual clock: the seats by role, the computer's timers and
// further rolls, touches during its turn, the end of a match, play again and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "ludo/PlayArea_1.h"
#include "ludo/boards.h"
#include "ludo/computer_choice.h"
#include "ludo/popup_motion.h"
#include "ludo_scene_support.h"
#include "ludo_test_support.h"
#include "menus/SettingPanel.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

using ludo::MatchState;
using ludo_scene_test::BoardTest;
using ludo_scene_test::kFrame;
using ludo_scene_test::TraceEvent;
using ludo_test::putToken;

constexpr float d = 0.3f;
constexpr double kSlack = 2 * kFrame;

class ComputerMatch : public BoardTest {
  protected:
    // The setup screen's state for the human's colour; the computer takes the opposite one.
    PlayArea_1* open(int human) {
        GameType = 1;
        UserPlayerNo = human;
        ComputerPlayer = ludo::oppositeColour(human);
        Computer_Player_name = "Zed";
        enableSeats({human, ComputerPlayer});
        isLoadSaveGame = false;
        engine::director().runWithScene(PlayArea_1::createScene());
        step();
        return match();
    }
    static PlayArea_1* match() {
        engine::Scene* scene = engine::director().runningScene();
        return scene ? dynamic_cast<PlayArea_1*>(scene->mainLayer()) : nullptr;
    }
    // The human taps the die for `value` and the roll's animation ends.
    void humanRolls(int value) {
        nextRollIs(value, match()->matchState());
        tapNode(*match()->dieSprite());
        stepFor(0.4);
    }
    // The computer's next roll will be `value` (its state does not change until it rolls).
    static void computerRollsNext(int value) { nextRollIs(value, match()->matchState()); }

    [[nodiscard]] std::vector<TraceEvent> eventsOf(const std::string& ev, int seat) const {
        std::vector<TraceEvent> out;
        const std::string field = "\"seat\":" + std::to_string(seat) + ",";
        for (const TraceEvent& e : eventsNamed(ev))
            if (e.line.find(field) != std::string::npos) out.push_back(e);
        return out;
    }
    double stepUntilEvent(const std::string& ev, int seat, size_t count, double limit = 10) {
        return stepUntil([&] { return eventsOf(ev, seat).size() >= count; }, limit);
    }

    // Colour 1 against the computer's 3, the computer on turn with its tokens finished but the
    // given ones, every seat past its first six.
    static MatchState computerOnTurn() {
        MatchState s;
        s.currentPlayer = 3;
        for (int p = 1; p <= 4; ++p) {
            s.goOutLimit[p] = 10;
            s.isOneTimeGoOut[p] = true;
        }
        for (int k = 1; k <= 4; ++k) putToken(s, 3, k, -1, ludo::kFinishedTag);
        s.finishedCount[3] = 4;
        return s;
    }
    static void keep(MatchState& s, int computerToken, int cell, int tag = 0) {
        putToken(s, 3, computerToken, cell, tag);
        s.finishedCount[3] -= 1;
    }
};

TEST_F(ComputerMatch, EachColourSitsInItsRolesCornerAndTheHumanRollsFirst) {
    const ludo::BoardTable& b = ludo::board4;
    for (int human = 1; human <= 4; ++human) {
        SCOPED_TRACE(human);
        events.clear();
        PlayArea_1* m = open(human);
        ASSERT_NE(m, nullptr);
        const int computer = ludo::oppositeColour(human);
        EXPECT_EQ(m->computerColour(), computer);
        EXPECT_EQ(m->boardPicture()->picture(), "PA_GameBoard_" + std::to_string(human) + ".png");

        // The human rolls first, also when the computer's colour comes first.
        EXPECT_EQ(m->matchState().currentPlayer, human);
        EXPECT_EQ(m->dieSprite()->position(), b.dicePosition[1]);
        EXPECT_EQ(m->panel(human)->picture(), "PA_Panel_1.png");
        ASSERT_EQ(eventsNamed("deal").size(), 1u);
        const std::string& deal = eventsNamed("deal")[0].line;
        EXPECT_NE(deal.find("\"board\":\"computer\""), std::string::npos) << deal;
        EXPECT_NE(deal.find("\"first\":" + std::to_string(human)), std::string::npos) << deal;
        EXPECT_NE(deal.find("\"human\":" + std::to_string(human) +
                            ",\"computer\":" + std::to_string(computer)),
                  std::string::npos)
            << deal;

        // Corners by role, pictures by colour.
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(m->token(human, k)->position(), b.yardSlot[1][k]);
            EXPECT_EQ(m->token(computer, k)->position(), b.yardSlot[3][k]);
            EXPECT_EQ(m->token(computer, k)->picture(),
                      "cookery_" + std::to_string(computer) + ".png");
        }
        EXPECT_EQ(m->panel(human)->position(), b.panel[1].position);
        EXPECT_EQ(m->panel(computer)->position(), b.panel[3].position);
        EXPECT_TRUE(m->panel(computer)->flippedX() && m->panel(computer)->flippedY());
        EXPECT_FALSE(m->panel(human)->flippedX() || m->panel(human)->flippedY());

        // Names: the stored one bottom left upright, "Computer" top right upside down, outlined
        // in black; the colours without a role show nothing.
        const engine::Label& you = *m->nameLabel(human);
        const engine::Label& it = *m->nameLabel(computer);
        EXPECT_EQ(you.text(), "Zed");
        EXPECT_EQ(it.text(), "Computer");
        EXPECT_EQ(you.position(), b.namePosition[1]);
        EXPECT_EQ(it.position(), b.namePosition[3]);
        EXPECT_EQ(you.rotation(), 0);
        EXPECT_EQ(it.rotation(), 180);
        EXPECT_EQ(it.font(), "arial.ttf");
        EXPECT_EQ(it.outlineWidth(), 3);
        EXPECT_EQ(it.outlineColor(), (engine::Color4B{0, 0, 0, 255}));
        for (int other = 1; other <= 4; ++other) {
            if (other == human || other == computer) continue;
            EXPECT_FALSE(m->nameLabel(other)->isVisible()) << other;
            EXPECT_FALSE(m->panel(other)->isVisible()) << other;
            EXPECT_FALSE(m->token(other, 1)->isVisible()) << other;
        }
        // The settings bar's gear stands in the top-left corner; no back or remove button.
        EXPECT_EQ(m->settingPanel()->scaleX(), 1);
        EXPECT_EQ(m->settingPanel()->position(), (engine::Vec2{-320, 450 - LongdeviceScaleYDiff}));
    }
}

TEST_F(ComputerMatch, WithColourTwoTheHumanStartsBottomLeftAndTheComputerTopRight) {
    PlayArea_1* m = open(2);
    const ludo::BoardTable& b = ludo::board4;
    EXPECT_EQ(m->table().homeEntryCell[2], 51);
    EXPECT_EQ(m->table().homeEntryCell[4], 25);

    humanRolls(6);
    tapNode(*m->token(2, 1));
    stepFor(2 * d + kFrame);
    EXPECT_EQ(m->matchState().cookery_current[2][1], 1);
    EXPECT_EQ(m->token(2, 1)->position(), b.cellPosition[1]);
    humanRolls(2);  // token 1 on to cell 3; the turn passes to the computer
    stepFor(3 * d + kFrame);
    ASSERT_EQ(m->matchState().currentPlayer, 4);
    computerRollsNext(6);
    stepUntil([&] { return m->matchState().cookery_current[4][1] == 27; }, 2);
    stepFor(2 * d + kFrame);
    EXPECT_EQ(m->token(4, 1)->position(), b.cellPosition[27]);
}

// The computer's turn runs on its timers: the roll 0.3 s after the hand-over, its choice 0.5 s
// after the roll, its further roll 0.1 s after a token left its yard, a single movable token at
// once. Touches on the die and its tokens meanwhile do nothing, even with input on.
TEST_F(ComputerMatch, TheComputerRollsAndChoosesOnItsTimersAndIgnoresTouches) {
    PlayArea_1* m = open(1);
    humanRolls(2);  // nothing movable: the turn passes after 0.3 s
    const double handedOver = stepUntil([&] { return !eventsNamed("turn").empty(); }, 1);
    EXPECT_EQ(m->matchState().currentPlayer, 3);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(m->personOnTurn());
    computerRollsNext(6);

    engine::director().setInputEnabled(true);
    tapNode(*m->dieSprite());
    const double rolled = stepUntilEvent("roll", 3, 1, 1);
    EXPECT_NEAR(rolled - handedOver, 0.3, kSlack);
    ASSERT_EQ(eventsOf("roll", 3).size(), 1u);

    // Four tokens may leave: it takes the first (no capture, no home column) after 0.5 s.
    const double marked = stepUntilEvent("candidates", 3, 1, 1);
    EXPECT_NEAR(marked - rolled, 0.4, kSlack);
    engine::director().setInputEnabled(true);
    tapNode(*m->token(3, 3));
    tapNode(*m->dieSprite());
    EXPECT_TRUE(eventsOf("move", 3).empty());
    const double moved = stepUntilEvent("move", 3, 1, 1);
    EXPECT_NEAR(moved - marked, 0.5, kSlack);
    ASSERT_EQ(eventsOf("move", 3).size(), 1u);
    EXPECT_NE(eventsOf("move", 3)[0].line.find("\"token\":1"), std::string::npos);
    EXPECT_EQ(eventsOf("roll", 3).size(), 1u);

    // Out on cell 27, it rolls again by itself 0.1 s after landing; one token may move (a 3) and
    // moves at once, and the turn comes back to the human with input on.
    computerRollsNext(3);
    const double again = stepUntilEvent("roll", 3, 2, 2);
    EXPECT_NEAR(again - moved, 2 * d + 0.1, kSlack);
    const double marked2 = stepUntilEvent("candidates", 3, 2, 1);
    ASSERT_EQ(eventsOf("move", 3).size(), 2u);
    EXPECT_NEAR(eventsOf("move", 3)[1].t, marked2, kFrame / 2);
    stepUntil([&] { return m->matchState().currentPlayer == 1 && inputOn(); }, 3);
    EXPECT_TRUE(m->personOnTurn());
    EXPECT_EQ(m->dieSprite()->tag(), ludo::kDieReady);
}

// When the computer rolls again after a move that caught nothing, how long after the move.
struct FurtherRoll {
    const char* name;
    int cell, tag, roll;
    double wait;  // from the move to the next roll
};

TEST_F(ComputerMatch, TheComputerRollsAgainAfterSixesAndFinishesAtTheirDelays) {
    const FurtherRoll cases[] = {
        {"a six out of the yard: 0.1 s after it lands", 0, 0, 6, 2 * d + 0.1},
        {"a six along the track: 0.1 s after it lands", 28, 0, 6, 7 * d + 0.1},
        {"a column token finishing: (D + 2) d", -1, 2, 4, 6 * d},
        {"from the home-entry cell to the finish: (D + 2) d", 25, 0, 6, 8 * d},
    };
    for (const FurtherRoll& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        PlayArea_1* m = open(1);
        MatchState s = computerOnTurn();
        keep(s, 1, c.cell, c.tag);
        keep(s, 2, -1, 1);  // left, so a finish is not the seat's last; no six moves it
        m->setUpPosition(s);
        computerRollsNext(c.roll);
        m->clickOnDice();
        const double moved = stepUntilEvent("move", 3, 1, 2);
        const double next = stepUntilEvent("roll", 3, 2, 4);
        EXPECT_NEAR(next - moved, c.wait, kSlack);
    }
}

// Its move lands on an unsafe cell holding two of the human's tokens: both walk back to their
// yard at the draw order of the way back and stay drawn over it; the computer rolls once, 0.3 s
// after they are there. With two tokens movable it chose the one that captures.
TEST_F(ComputerMatch, ACaptureOfTwoTokensGivesTheComputerOneRollAfterTheWalkBack) {
    PlayArea_1* m = open(1);
    MatchState s = computerOnTurn();
    keep(s, 1, 10);
    keep(s, 2, 28);
    putToken(s, 1, 1, 30);
    putToken(s, 1, 2, 30);
    m->setUpPosition(s);
    computerRollsNext(2);
    m->clickOnDice();
    const double marked = stepUntilEvent("candidates", 3, 1, 1);
    const double moved = stepUntilEvent("move", 3, 1, 1);
    EXPECT_NEAR(moved - marked, 0.5, kSlack);
    EXPECT_NE(eventsOf("move", 3)[0].line.find("\"token\":2"), std::string::npos);

    stepUntil([&] { return eventsNamed("capture").size() == 2; }, 2);
    computerRollsNext(3);
    const double home = stepUntil(
        [&] {
            return m->token(1, 1)->numberOfRunningActions() == 0 &&
                   m->token(1, 2)->numberOfRunningActions() == 0;
        },
        5);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(m->token(1, k)->position(), ludo::board4.yardSlot[1][k]);
        EXPECT_EQ(m->token(1, k)->localZOrder(), ludo::kMovingZOrder);
    }
    const double rolled = stepUntilEvent("roll", 3, 2, 1);
    EXPECT_NEAR(rolled - home, 0.3, kSlack);
    stepFor(1.5);
    EXPECT_EQ(eventsOf("roll", 3).size(), 2u);
}

// Played by touch to the end: the first finish ends the match with both rows filled, the ad's
// loading screen comes once, 11 d + 0.5 s after the popup, and play again gives both colours
// back; nothing is ever saved.
TEST_F(ComputerMatch, TheFirstFinishEndsTheMatchAndPlayAgainRestoresBothColours) {
    PlayArea_1* m = open(2);
    const auto over = [&] { return !eventsNamed("result").empty(); };
    for (int guard = 0; !over() && guard < 200000; ++guard) {
        step();
        if (!inputOn() || !m->personOnTurn()) continue;
        if (const engine::Node* die = m->rollableDie()) {
            tapNode(*die);
        } else if (const auto tokens = m->tappableTokens(); !tokens.empty()) {
            tapNode(*tokens.front());
        }
    }
    ASSERT_TRUE(over());
    const double shown = eventsNamed("result")[0].t;
    ASSERT_EQ(eventsNamed("finish").size(), 1u);
    const std::string& finish = eventsNamed("finish")[0].line;
    const int winner = finish.find("\"seat\":2") != std::string::npos ? 2 : 4;
    const std::string rows = eventsNamed("result")[0].line;
    const std::string you = "[2,\"Zed\",", it = "[4,\"Computer\",";
    const auto inOrder = [](const std::string& first, const std::string& second) {
        return "[" + first + "\"Winner\"]," + second + "\"Loser\"]]";
    };
    EXPECT_NE(rows.find(winner == 2 ? inOrder(you, it) : inOrder(it, you)), std::string::npos)
        << rows;
    EXPECT_FALSE(isPlayerEnable[2] || isPlayerEnable[4]);
    EXPECT_EQ(m->openPopup(), "result");

    const double pushed = stepUntil([] { return stackScreens().size() == 2; }, 6);
    EXPECT_NEAR(pushed - shown, 11 * d + 0.5, kSlack);
    stepUntil([] { return stackScreens().size() == 1; }, 2);
    stepUntil([&] { return ludo::isIdle(*m->resultPopup().picture()); }, 2);

    tapNode(*m->resultPopup().replayButton());
    stepFor(0.5);
    step();
    PlayArea_1* again = match();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, m);
    EXPECT_TRUE(isPlayerEnable[2] && isPlayerEnable[4]);
    EXPECT_FALSE(isPlayerEnable[1] || isPlayerEnable[3]);
    EXPECT_EQ(TotalNoPlayer, 2);
    EXPECT_EQ(again->matchState().currentPlayer, 2);
    EXPECT_EQ(again->nameLabel(2)->text(), "Zed");
    EXPECT_TRUE(gameSaveData.empty());
    EXPECT_TRUE(eventsNamed("save").empty());
}

// The back key leaves for the computer-match setup at once, also during the computer's turn,
// and keeps nothing of the match.
TEST_F(ComputerMatch, TheBackKeyLeavesAtOnceWithoutAPopup) {
    for (const bool computersTurn : {false, true}) {
        SCOPED_TRACE(computersTurn);
        PlayArea_1* m = open(1);
        if (computersTurn) {
            humanRolls(2);
            stepUntil([&] { return m->matchState().currentPlayer == 3; }, 1);
            engine::director().setInputEnabled(true);  // as between two of its moves
        }
        backKey();
        step();
        EXPECT_EQ(runningScreen(), "LoadingScreen");
        EXPECT_EQ(sceneName, shell::kComputerSetup);
        EXPECT_TRUE(gameSaveData.empty());
    }
}

}  // namespace
