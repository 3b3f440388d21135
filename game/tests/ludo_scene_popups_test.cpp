// The four-player board's popups on the headless backend: removing a seat, the back-key routes,
// quitting with and without saving, and the result popup with its way out and play again.
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "ludo/boards.h"
#include "ludo/popup_motion.h"
#include "ludo_scene_support.h"
#include "ludo_test_support.h"
#include "menus/SettingPanel.h"

namespace {

using ludo::MatchState;
using ludo_scene_test::BoardTest;
using ludo_test::putToken;

// Unit of the waits checked in BoardResult, in seconds: 3 * d + 0.2 is 1.1 s and 11 * d + 1.0 is
// 4.3 s.
constexpr float d = 0.3f;

// The helpers are public because the back-key table calls openRemoveList through a BoardPopups
// reference, and a test class derived from this one could not reach a protected member that way.
class BoardPopups : public BoardTest {
  public:
    // Opens the remove-player list and waits until it has grown and input is back.
    void openRemoveList() {
        tapNode(*board()->removeButton());
        stepUntil(inputOn, 2);
    }
    // Needs the remove list open already. Each tap is followed by a wait for input, since the
    // popup locks touches while it moves and the next tap would be lost.
    void removeSeat(int seat) {
        tapNode(*board()->removePlayerPopup().rowButton(seat));
        stepUntil(inputOn, 2);
        tapNode(*board()->removePlayerPopup().yesButton());
        stepUntil(inputOn, 2);
    }
    // Takes the gear item as the sign of whether the setting panel accepts touches while a popup
    // is up.
    static bool panelEnabled() {
        return board()->settingPanel()->item(SettingPanel::kGearTag)->isEnabled();
    }
};

TEST_F(BoardPopups, RemovingSeatsOneByOne) {
    PlayArea* area = openFresh({1, 2, 3, 4});
    // The button is shown and hidden by its scale: 1 while a seat may be removed, 0 once it may
    // not.
    ASSERT_EQ(area->removeButton()->scaleX(), 1);
    openRemoveList();
    EXPECT_EQ(area->openPopup(), "removeList");
    EXPECT_FALSE(panelEnabled());
    EXPECT_EQ(area->removePlayerPopup().root()->scaleX(), 1);
    EXPECT_FLOAT_EQ(area->removePlayerPopup().listPanel()->scaleY(), 0.8f);
    for (int p = 1; p <= 4; ++p) EXPECT_FALSE(area->removePlayerPopup().rowCover(p)->isVisible());

    tapNode(*area->removePlayerPopup().rowButton(2));
    stepUntil(inputOn, 2);
    EXPECT_EQ(area->openPopup(), "removeConfirm");
    EXPECT_EQ(area->removePlayerPopup().seatToRemove(), 2);
    // The removal takes effect within the tap itself. The checks up to the locked input run before
    // any further frame, so they hold while the popup is still closing.
    tapNode(*area->removePlayerPopup().yesButton());
    ASSERT_EQ(eventsNamed("remove").size(), 1u);
    EXPECT_FALSE(isPlayerEnable[2]);
    EXPECT_EQ(TotalNoPlayer, 3);
    EXPECT_EQ(area->matchState().currentPlayer, 1);  // seat 1 keeps the die
    EXPECT_TRUE(eventsNamed("turn").empty());
    EXPECT_TRUE(area->character(2)->isVisible());
    // Removed tokens stay in the scene as nodes; they are hidden and carry the removed tag, so
    // token(2, k) can still be asked for.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(area->token(2, k)->isVisible());
        EXPECT_EQ(area->token(2, k)->tag(), ludo::kRemovedTag);
    }
    EXPECT_FALSE(inputOn());
    // Long enough for the popup to shrink away and hand input back to the board and the setting
    // panel.
    stepFor(0.7);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(area->openPopup(), "");
    EXPECT_EQ(area->removePlayerPopup().root()->scaleX(), 0);
    EXPECT_TRUE(panelEnabled());
    EXPECT_EQ(area->removeButton()->scaleX(), 1);  // three unfinished seats remain

    openRemoveList();
    EXPECT_TRUE(area->removePlayerPopup().rowCover(2)->isVisible());
    tapNode(*area->removePlayerPopup().rowButton(2));  // covered: nothing happens
    // Thirty frames give a wrongly accepted tap time to show itself before the popup is checked.
    step(30);
    EXPECT_EQ(area->openPopup(), "removeList");
    removeSeat(3);
    // Two seats remain, and removing one more would leave nobody to play against, so the button
    // shrinks away.
    EXPECT_EQ(TotalNoPlayer, 2);
    EXPECT_EQ(area->removeButton()->scaleX(), 0);
    // A touch on the shrunk button's point opens nothing.
    tap(area->removeButton()->position());
    step(40);
    EXPECT_EQ(area->openPopup(), "");
}

TEST_F(BoardPopups, RemovingTheSeatOnTurnHandsTheDieOn) {
    PlayArea* area = openFresh({1, 2, 4});
    openRemoveList();
    // Seat 3 was not dealt in, and its row is covered just like that of a seat removed during
    // play.
    EXPECT_TRUE(area->removePlayerPopup().rowCover(3)->isVisible());
    EXPECT_FALSE(area->removePlayerPopup().rowCover(4)->isVisible());
    removeSeat(1);
    // Seat 1 holds the die in a fresh match, so removing it must hand over at once, here to seat
    // 2. Removing a seat that is not on turn logs no such event.
    ASSERT_EQ(eventsNamed("turn").size(), 1u);
    EXPECT_NE(eventsNamed("turn")[0].line.find(R"("seat":2)"), std::string::npos);
    EXPECT_EQ(area->dieSprite()->position(), ludo::board4.dicePosition[2]);
    // 3 - 1 = 2 seats are left, too few for another removal.
    EXPECT_EQ(area->removeButton()->scaleX(), 0);
}

TEST_F(BoardPopups, TheBackKeyClosesWhatIsOpenOrAsksToQuit) {
    struct Case {
        const char* what;
        std::function<void(BoardPopups&)> open;
        std::string popup;
        std::string after;  // popup open after the back key
        bool leaves;
    };
    const Case cases[] = {
        {"nothing open: the quit popup", [](BoardPopups&) {}, "", "quit", false},
        {"the quit popup closes",
         [](BoardPopups&) {
             backKey();
             stepUntil(inputOn, 2);
         },
         "quit", "", false},
        {"the remove list closes", [](BoardPopups& t) { t.openRemoveList(); }, "removeList", "",
         false},
        {"the confirmation closes the whole popup",
         [](BoardPopups& t) {
             t.openRemoveList();
             tapNode(*board()->removePlayerPopup().rowButton(3));
             stepUntil(inputOn, 2);
         },
         "removeConfirm", "", false},
        {"the save popup leaves without saving",
         [](BoardPopups&) {
             tapNode(*board()->backButton());
             stepUntil(inputOn, 2);
             // Yes on the quit popup does not leave yet; it leads to the save popup, which is
             // where the back key is tried.
             tapNode(*board()->quitPopup().yesButton());
             stepUntil(inputOn, 3);
         },
         "save", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own match, so a popup left open by one case, such as the quit
        // popup of the first, cannot reach the next.
        PlayArea* area = openFresh({1, 2, 3, 4});
        c.open(*this);
        EXPECT_EQ(area->openPopup(), c.popup);
        backKey();
        if (c.leaves) {
            // The screen changes on the frame after the key, not within the key press.
            step();
            EXPECT_EQ(runningScreen(), "LoadingScreen");
            // The same number is expected after a quit with saving and after the home button of
            // the result popup.
            EXPECT_EQ(sceneName, 5);
            EXPECT_TRUE(gameSaveData.empty());
            // The remaining checks look at the board's popups, and the loading screen is already
            // running here.
            continue;
        }
        EXPECT_EQ(area->openPopup(), c.after);
        stepUntil(inputOn, 2);
        EXPECT_EQ(area->removePlayerPopup().root()->scaleX(), 0);
        // Only the first case ends with the quit popup standing; in the others that stay on the
        // board it must be shrunk to 0.
        EXPECT_EQ(area->quitPopup().root()->scaleX(), c.after == "quit" ? 1 : 0);
    }
}

TEST_F(BoardPopups, QuitThenSaveKeepsTheMatchAndLeaves) {
    PlayArea* area = openFresh({1, 3});
    tapNode(*area->backButton());
    EXPECT_FALSE(inputOn());
    stepUntil(inputOn, 2);
    EXPECT_EQ(area->openPopup(), "quit");
    // No returns to the match with nothing changed, so the same button must be able to open the
    // popup a second time.
    tapNode(*area->quitPopup().noButton());
    stepUntil(inputOn, 2);
    EXPECT_EQ(area->openPopup(), "");
    EXPECT_EQ(area->quitPopup().root()->scaleX(), 0);

    tapNode(*area->backButton());
    stepUntil(inputOn, 2);
    tapNode(*area->quitPopup().yesButton());
    stepUntil(inputOn, 2);
    EXPECT_EQ(area->openPopup(), "save");
    const std::string shown = area->savePopup().dateLabel()->text();
    // A match at position 0 makes this a test of the prefix. The seconds are left out of it, and
    // the minutes are written without a leading zero.
    EXPECT_EQ(shown.rfind("Sun, 5 Jan 2025 9:7:", 0), 0u) << shown;
    tapNode(*area->savePopup().yesButton());
    ASSERT_EQ(gameSaveData.size(), 1u);
    const playareaInfo& saved = gameSaveData[0];
    // The record keeps the very text the popup showed, so the time is not read anew when yes is
    // tapped.
    EXPECT_EQ(saved.saveGameTime, shown);
    EXPECT_EQ(saved.TotalNoPlayer_Original, 2);
    EXPECT_TRUE(saved.isPlayerEnable[1] && saved.isPlayerEnable[3]);
    EXPECT_EQ(saved.name[3], "Cy");
    // Seat 2 never played, yet its tokens are saved with tag 0 and not with the removed tag;
    // isPlayerEnable is what marks the seat as absent.
    EXPECT_EQ(saved.cookeryTag[2][1], 0);
    ASSERT_EQ(eventsNamed("save").size(), 1u);
    EXPECT_NE(eventsNamed("save")[0].line.find(R"("index":0,"count":1)"), std::string::npos);
    EXPECT_NE(store().getString("savedGameData").find("Game_1"), std::string::npos);
    // The record, the event and the stored text are all there before this frame; only the change
    // of screen needs it.
    step();
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 5);
}

class BoardResult : public BoardTest {
  protected:
    // Seats 1 and 3; seat 1 has three tokens home and its last one at column step 5.
    static MatchState oneStepFromTheEnd() {
        MatchState s;
        s.currentPlayer = 1;
        s.currentDiceCount = 1;
        // A token in the home column has cell -1 and its column step as the tag, and step 6 is
        // home. The fourth token on step 5 therefore needs exactly a 1.
        for (int k = 1; k <= 3; ++k) putToken(s, 1, k, -1, 6);
        putToken(s, 1, 4, -1, 5);
        putToken(s, 3, 1, 30);
        for (int p = 1; p <= 4; ++p) s.goOutLimit[p] = 10;
        return s;
    }
};

TEST_F(BoardResult, TheLastFinishEndsTheMatch) {
    enableSeats({1, 3});
    PlayArea* area = openRecord(recordOf(oneStepFromTheEnd(), {1, 3}));
    nextRollIs(1);
    tapNode(*area->dieSprite());
    // No token is tapped: the fourth is the only one that can move, so it goes by itself after the
    // roll. The time of the finish is the base for the two waits measured below.
    const double finished = stepUntil([&] { return !eventsNamed("finish").empty(); }, 2);
    EXPECT_NE(eventsNamed("finish")[0].line.find(R"("seat":1,"rank":1)"), std::string::npos);
    ASSERT_EQ(eventsNamed("result").size(), 1u);
    EXPECT_NE(eventsNamed("result")[0].line.find(R"("rows":[[1,"Ann","Winner"],[3,"Cy","Loser"]])"),
              std::string::npos)
        << eventsNamed("result")[0].line;
    // The result counts as the open popup from the moment of the finish, although it is not fully
    // grown until seconds later.
    EXPECT_EQ(area->openPopup(), "result");
    EXPECT_FALSE(isPlayerEnable[1]);
    EXPECT_EQ(area->matchState().playerWinSequence[1], 1);
    // The crown already has its picture but stays hidden until the loading screen has been pushed.
    EXPECT_FALSE(area->crown(1)->isVisible());
    EXPECT_EQ(area->crown(1)->picture(), "_sp_taj_1.png");
    EXPECT_FALSE(area->settingPanel()->item(SettingPanel::kGearTag)->isEnabled());

    // 0.2 s after the finishing move the loading screen is pushed and pops back a second later.
    const double pushed = stepUntil([] { return stackScreens().size() == 2; }, 3);
    // 3 * 0.3 + 0.2 = 1.1 s, give or take one frame.
    EXPECT_NEAR(pushed - finished, 3 * d + 0.2, ludo_scene_test::kFrame);
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_TRUE(area->crown(1)->isVisible());
    stepUntil([] { return stackScreens().size() == 1; }, 2);
    EXPECT_TRUE(eventsNamed("turn").empty());  // the match is over: no hand-over

    // The popup comes up 11 d after the finish on the match's own clock (paused 1 s meanwhile).
    stepUntil([&] { return area->resultPopup().root()->scaleX() == 1; }, 5);
    // 11 * 0.3 = 3.3 s of the match's clock plus the 1 s it stood still, so 4.3 s in all.
    EXPECT_NEAR(now() - finished, 11 * d + 1.0, 2 * ludo_scene_test::kFrame);
    // The picture may still be moving when the root has reached full size, so its rest is awaited
    // separately.
    stepUntil([&] { return ludo::isIdle(*area->resultPopup().picture()); }, 1);
    EXPECT_TRUE(inputOn());

    // Play again: the seats the match began with, on a new board.
    isLoadSaveGame = false;
    // With isLoadSaveGame cleared, replay deals a new match. The next test leaves the flag as
    // openRecord set it, and there replay resumes the record instead.
    tapNode(*area->resultPopup().replayButton());
    EXPECT_FALSE(inputOn());
    stepFor(0.5);
    EXPECT_EQ(runningScreen(), "PlayArea");
    // The replay runs a new scene, so the board has to be looked up again and area must not be
    // used from here on.
    PlayArea* again = board();
    ASSERT_NE(again, area);
    // Seat 1 was disabled when it finished, so replay has to restore the opening seats and not
    // take over the current ones.
    EXPECT_TRUE(isPlayerEnable[1] && isPlayerEnable[3]);
    EXPECT_FALSE(isPlayerEnable[2] || isPlayerEnable[4]);
    EXPECT_EQ(TotalNoPlayer, 2);
    EXPECT_TRUE(inputOn());
    const auto deals = eventsNamed("deal");
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_NE(deals[0].line.find(R"("seats":[1,3])"), std::string::npos);
}

TEST_F(BoardResult, PlayingAResumedMatchAgainRestoresTheSnapshot) {
    enableSeats({1, 3});
    PlayArea* area = openRecord(recordOf(oneStepFromTheEnd(), {1, 3}));
    roll(1);
    // All three conditions matter: the root at full size, the picture at rest and input on. The
    // limit of 8 s leaves room for the 4.3 s the popup takes.
    stepUntil(
        [&] {
            return ludo::isIdle(*area->resultPopup().picture()) &&
                   area->resultPopup().root()->scaleX() == 1 && inputOn();
        },
        8);
    tapNode(*area->resultPopup().replayButton());
    stepFor(0.5);
    // One event comes from opening the record, the other from the replay.
    ASSERT_EQ(eventsNamed("resume").size(), 2u);
    // The token had reached step 6 when the match ended; step 5 shows that the record was loaded
    // again.
    EXPECT_EQ(board()->matchState().cookeryTag[1][4], 5);
    EXPECT_EQ(board()->matchState().currentPlayer, 1);
}

TEST_F(BoardResult, AfterARemovalTwoOfTheThreeLeftFinishing) {
    // Four seats: seat 2 removed, seat 1 finished first; seat 3 finishing ends the match.
    MatchState s;
    s.currentPlayer = 3;
    s.currentDiceCount = 1;
    s.completedGamePlayer = 1;
    s.playerWinSequence[1] = 1;
    // Seat 1 is home, seat 2 is removed, and seat 3 has its last token on step 4, so a roll of 2
    // brings it to 6.
    for (int k = 1; k <= 4; ++k) {
        putToken(s, 1, k, -1, 6);
        putToken(s, 2, k, 0, ludo::kRemovedTag);
        putToken(s, 3, k, -1, k == 4 ? 4 : 6);
    }
    putToken(s, 4, 1, 45);
    PlayArea* area = openRecord(recordOf(s, {3, 4}, 4));
    // The total counts seats 3 and 4 and also the finished seat 1, but not the removed seat 2.
    EXPECT_EQ(TotalNoPlayer, 3);
    // 3 seats less 1 finished leaves 2 playing, so removal is already closed when the match is
    // resumed.
    EXPECT_EQ(area->removeButton()->scaleX(), 0);
    EXPECT_TRUE(area->character(2)->isVisible());
    roll(2);
    // Seat 3 is the second of three to finish, which ends the match. Were the removed seat still
    // counted, a third finish would be needed.
    ASSERT_EQ(eventsNamed("result").size(), 1u);
    EXPECT_NE(eventsNamed("result")[0].line.find(
                  R"("rows":[[1,"Ann","Winner"],[3,"Cy","Winner"],[4,"Di","Loser"]])"),
              std::string::npos)
        << eventsNamed("result")[0].line;
}

TEST_F(BoardResult, HomeLeavesForTheMultiplayerSetup) {
    enableSeats({1, 3});
    PlayArea* area = openRecord(recordOf(oneStepFromTheEnd(), {1, 3}));
    roll(1);
    stepUntil(
        [&] {
            return ludo::isIdle(*area->resultPopup().picture()) &&
                   area->resultPopup().root()->scaleX() == 1 && inputOn();
        },
        8);
    tapNode(*area->resultPopup().shareButton());
    // One tap on share makes both host calls and leaves the popup up, so the home button can still
    // be tapped.
    EXPECT_EQ(host.count("showLoadingBar"), 1);
    EXPECT_EQ(host.count("sharePhoto"), 1);
    tapNode(*area->resultPopup().homeButton());
    stepFor(0.5);
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_EQ(sceneName, 5);
}

}  // namespace
