// The board core under the knobs and callbacks the other boards set: a small board scene on the
// four-player table, built with the values the four-player board does not use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "ludo/board_core.h"
#include "ludo/boards.h"
#include "ludo/popup_motion.h"
#include "ludo_scene_support.h"
#include "ludo_test_support.h"
#include "menus/SettingPanel.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

using ludo::MatchState;
using ludo_scene_test::BoardTest;
using ludo_test::putToken;

constexpr float d = 0.3f;

// The look of the larger boards: dice by colour, the roll sound inside clickOnDice, half-size
// finished tokens, walk-backs at 50 and full size, labelled crowns, other popup rows.
constexpr ludo::BoardConfig kOtherLook = [] {
    ludo::BoardConfig c;
    c.table = &ludo::board4;
    c.traceBoard = "4";
    c.dieByColour = true;
    c.rollStart = ludo::RollStart::InClickOnDice;
    c.tokens = {.finishedScale = 0.5f,
                .walkBackZOrder = 50,
                .walkBackFullSize = true,
                .yardOrderByToken = true};
    c.crown = ludo::CrownStyle::RankLabel;
    c.result = {.firstRowY = 470, .rowStep = 60, .rowFont = "Marker Felt.ttf"};
    c.removeList = {.firstRowY = 620, .rowStep = 90};
    c.homeDestination = shell::kMultiplayerSetup;
    return c;
}();

// The rules of the computer match: result popup only, the back key leaving, the first finish
// ending the match, the ad after the result, play again keeping TotalNoPlayer. Saving stays on
// so that a test can start from a record.
constexpr ludo::BoardConfig kResultOnly = [] {
    ludo::BoardConfig c;
    c.table = &ludo::board4;
    c.traceBoard = "4";
    c.rollStart = ludo::RollStart::InClickOnDice;
    c.leavePopups = false;
    c.settingsShown = true;
    c.backKey = ludo::BackKey::LeaveAtOnce;
    c.ad = ludo::AdMoment::AfterResult;
    c.end = ludo::MatchEnd::FirstFinish;
    c.again = ludo::Again::SeatsOnly;
    c.homeDestination = shell::kComputerSetup;
    return c;
}();

constexpr ludo::BoardConfig kResultOnlyNoSaves = [] {
    ludo::BoardConfig c = kResultOnly;
    c.saves = false;
    return c;
}();

// A board scene that records the callbacks; seat `machineSeat` is played by the scene.
class KnobBoard final : public engine::LayerColor, public ludo::BoardScene {
  public:
    static std::unique_ptr<engine::Scene> createScene(const ludo::BoardConfig& config,
                                                      int machineSeat) {
        auto scene = engine::Scene::create();
        KnobBoard* layer = scene->addChild(std::make_unique<KnobBoard>(config, machineSeat));
        scene->setMainLayer(layer);
        layer->core.build();
        return scene;
    }
    KnobBoard(const ludo::BoardConfig& config, int machineSeat)
        : engine::LayerColor({255, 255, 255, 255}),
          core(config, *this, *this),
          config_(config),
          machine_(machineSeat) {
        setClassName("KnobBoard");
    }

    void createBoard() override {
        core.adoptBoardLayer(engine::Layer::create());
        core.addTokens();
        core.startPlayArea();
    }
    void showOnTurn(int seat, bool onTurn) override { shown.push_back(onTurn ? seat : -seat); }
    std::unique_ptr<engine::Scene> againScene() override { return createScene(config_, machine_); }
    [[nodiscard]] int notFirstSeat() const override { return machine_; }
    bool playsTurn(int seat) override { return seat == machine_; }
    bool choosesToken(const ludo::MovableTokens& movable) override {
        if (core.matchState().currentPlayer != machine_) return false;
        chosen.push_back(movable.count);
        return true;
    }
    bool rollsAgain(ludo::Reroll why) override {
        rerolls.push_back(why);
        return core.matchState().currentPlayer == machine_;
    }
    [[nodiscard]] bool personOnTurn() const override {
        return !core.isMatchOver() && core.matchState().currentPlayer != machine_;
    }

    ludo::BoardCore core;
    std::vector<int> shown;  // seat shown on turn, or minus the seat no longer shown
    std::vector<int> chosen;
    std::vector<ludo::Reroll> rerolls;

  private:
    const ludo::BoardConfig& config_;
    int machine_;
};

class BoardCore : public BoardTest {
  protected:
    KnobBoard* open(const ludo::BoardConfig& config, int machineSeat = 0) {
        engine::director().runWithScene(KnobBoard::createScene(config, machineSeat));
        step();
        return knob();
    }
    KnobBoard* openFreshKnob(const ludo::BoardConfig& config, std::initializer_list<int> seats,
                             int machineSeat = 0) {
        enableSeats(seats);
        isLoadSaveGame = false;
        return open(config, machineSeat);
    }
    KnobBoard* openRecordKnob(const ludo::BoardConfig& config, const playareaInfo& record,
                              int machineSeat = 0) {
        curPlayareaInfo = record;
        isLoadSaveGame = true;
        TotalNoPlayer = record.TotalNoPlayer_Original;
        return open(config, machineSeat);
    }
    static KnobBoard* knob() {
        engine::Scene* scene = engine::director().runningScene();
        return scene ? dynamic_cast<KnobBoard*>(scene->mainLayer()) : nullptr;
    }
    // A person's roll: seeds, taps the die, waits out the animation.
    void rollByTouch(KnobBoard& board, int value) {
        nextRollIs(value, board.core.matchState());
        tapNode(*board.core.dieSprite());
        stepFor(0.4);
    }

    // Seat 1 with three tokens home and the last at column step 5; seat 3 on cell 30.
    static MatchState oneStepFromTheEnd(int onTurn) {
        MatchState s;
        s.currentPlayer = onTurn;
        s.currentDiceCount = 1;
        for (int k = 1; k <= 3; ++k) putToken(s, onTurn, k, -1, 6);
        putToken(s, onTurn, 4, -1, 5);
        for (int p = 1; p <= 4; ++p) s.goOutLimit[p] = 10;
        return s;
    }
};

std::vector<const engine::Label*> labelsAt(const engine::Node& parent, float x) {
    std::vector<const engine::Label*> out;
    for (const engine::Node* n : parent.children())
        if (const auto* l = dynamic_cast<const engine::Label*>(n); l && l->position().x == x)
            out.push_back(l);
    return out;
}

TEST_F(BoardCore, TheLookKnobsShapeTokensDiceAndPopups) {
    KnobBoard* board = openFreshKnob(kOtherLook, {1, 2, 3});
    ASSERT_NE(board, nullptr);
    ludo::BoardCore& core = board->core;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(core.token(2, k)->localZOrder(), k);
    EXPECT_EQ(core.dieSprite()->picture(), "Dice_1_1.png");
    EXPECT_EQ(board->shown, std::vector<int>{1});

    // Result rows 60 apart in the board's font; remove rows from 620, 90 apart.
    const std::vector<const engine::Label*> verdicts = labelsAt(*core.resultPopup().picture(), 420);
    ASSERT_EQ(verdicts.size(), 3u);
    for (size_t r = 0; r < verdicts.size(); ++r) {
        EXPECT_EQ(verdicts[r]->position().y, 470 - 60 * static_cast<float>(r));
        EXPECT_EQ(verdicts[r]->font(), "Marker Felt.ttf");
    }
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(core.removePlayerPopup().rowButton(p)->position().y,
                  620 - 90 * static_cast<float>(p - 1));

    // The roll sounds and switches input off in clickOnDice itself, with the colour's frames.
    nextRollIs(2, core.matchState());
    (void)audio().takePlayedEffects();
    core.clickOnDice();
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(audio().takePlayedEffects(), std::vector<std::string>{"Dice.mp3"});
    step(3);
    EXPECT_EQ(core.dieSprite()->picture().rfind("Dice_Run_1_", 0), 0u)
        << core.dieSprite()->picture();
    stepFor(0.4);
    EXPECT_EQ(core.dieSprite()->picture(), "Dice_1_2.png");
    stepFor(0.4);  // nothing movable: the turn passes and seat 2's die shows its colour
    EXPECT_EQ(board->shown, (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(core.dieSprite()->picture(), "Dice_2_2.png");
}

TEST_F(BoardCore, AFinishedTokenRestsAtHalfSizeUnderALabelledCrown) {
    MatchState s = oneStepFromTheEnd(1);
    putToken(s, 3, 1, 30);
    for (int k = 1; k <= 4; ++k) putToken(s, 2, k, -1, 6);
    s.finishedCount[2] = 4;
    s.playerWinSequence[2] = 1;  // seat 2 finished first before the match was saved
    s.completedGamePlayer = 1;
    enableSeats({1, 3});
    KnobBoard* board = openRecordKnob(kOtherLook, recordOf(s, {1, 3}));
    ludo::BoardCore& core = board->core;

    // On resume the crown is the rank's picture, shown, without a label.
    ASSERT_NE(core.crown(2), nullptr);
    EXPECT_EQ(core.crown(2)->picture(), "_sp_taj_1.png");
    EXPECT_FLOAT_EQ(core.crown(2)->scaleX(), 0.9f);
    EXPECT_TRUE(core.crown(2)->isVisible());
    for (const engine::Node* n : core.crown(2)->children())
        EXPECT_EQ(dynamic_cast<const engine::Label*>(n), nullptr);

    rollByTouch(*board, 1);
    stepUntil([&] { return !eventsNamed("finish").empty(); }, 2);
    stepFor(3 * d + 0.1);
    const engine::Sprite& last = *core.token(1, 4);
    EXPECT_FLOAT_EQ(last.scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(ludo::TokenAnimator::restingScale(last), 0.5f);

    const engine::Sprite& crown = *core.crown(1);
    EXPECT_EQ(crown.picture(), "_sp_taj_4.png");
    EXPECT_FLOAT_EQ(crown.scaleX(), 1.5f);
    const engine::Label* rank = nullptr;
    const engine::Sprite* star = nullptr;
    for (const engine::Node* n : crown.children()) {
        if (const auto* l = dynamic_cast<const engine::Label*>(n)) rank = l;
        if (const auto* p = dynamic_cast<const engine::Sprite*>(n)) star = p;
    }
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->text(), "2");
    EXPECT_EQ(rank->font(), "BD_Cartoon_Shout.ttf");
    EXPECT_EQ(rank->position(), (engine::Vec2{50, 20}));
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->scaleX(), 0.2f);
    EXPECT_EQ(star->position(),
              (engine::Vec2{crown.contentSize().width / 2, crown.contentSize().height / 2}));
}

TEST_F(BoardCore, ACaughtTokenWalksBackAtItsOrderAndFullSize) {
    MatchState s;
    s.currentPlayer = 1;
    s.currentDiceCount = 1;
    for (int p = 1; p <= 4; ++p) {
        s.goOutLimit[p] = 10;
        s.isOneTimeGoOut[p] = true;
    }
    putToken(s, 1, 1, 28);
    putToken(s, 3, 1, 30);
    putToken(s, 3, 2, 30);  // two on the cell: drawn smaller
    enableSeats({1, 3});
    KnobBoard* board = openRecordKnob(kOtherLook, recordOf(s, {1, 3}));
    ludo::BoardCore& core = board->core;
    ASSERT_LT(core.token(3, 1)->scaleX(), 1.0f);

    rollByTouch(*board, 2);
    stepUntil([&] { return !eventsNamed("capture").empty(); }, 3);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(core.token(3, k)->localZOrder(), 50);
        EXPECT_FLOAT_EQ(core.token(3, k)->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(ludo::TokenAnimator::restingScale(*core.token(3, k)), 1.0f);
    }
    stepUntil([&] { return core.token(3, 1)->numberOfRunningActions() == 0; }, 5);
    EXPECT_EQ(core.token(3, 1)->localZOrder(), 1);
    EXPECT_EQ(board->rerolls,
              (std::vector<ludo::Reroll>{ludo::Reroll::Capture, ludo::Reroll::Capture}));
    EXPECT_EQ(core.dieSprite()->tag(), ludo::kDieReady);
}

TEST_F(BoardCore, ABoardWithTheResultPopupOnlyLeavesByTheBackKey) {
    // A record is no use to a board that does not save: the match is dealt afresh.
    MatchState s = oneStepFromTheEnd(3);
    enableSeats({1, 3});
    curPlayareaInfo = recordOf(s, {1, 3});
    isLoadSaveGame = true;
    KnobBoard* board = open(kResultOnlyNoSaves, 1);
    ludo::BoardCore& core = board->core;
    EXPECT_EQ(eventsNamed("resume").size(), 0u);
    ASSERT_EQ(eventsNamed("deal").size(), 1u);
    // Seat 1 is the scene's, so the deal gives the first roll to seat 3.
    EXPECT_EQ(core.matchState().currentPlayer, 3);
    EXPECT_EQ(core.backButton(), nullptr);
    EXPECT_EQ(core.removeButton(), nullptr);
    EXPECT_EQ(core.settingPanel()->scaleX(), 1);
    EXPECT_EQ(core.removePlayerPopup().root(), nullptr);

    backKey();
    step();
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    EXPECT_EQ(sceneName, shell::kComputerSetup);
}

TEST_F(BoardCore, TheScenePlaysItsSeatThroughTheCallbacks) {
    KnobBoard* board = openFreshKnob(kResultOnly, {1, 3}, 1);
    ludo::BoardCore& core = board->core;
    ASSERT_EQ(core.matchState().currentPlayer, 3);

    // Nothing movable for seat 3: the turn passes to the scene's seat and input stays off.
    rollByTouch(*board, 2);
    stepFor(0.4);
    EXPECT_EQ(core.matchState().currentPlayer, 1);
    EXPECT_FALSE(inputOn());
    // A touch on the die during the scene's turn rolls nothing.
    engine::director().setInputEnabled(true);
    tapNode(*core.dieSprite());
    EXPECT_EQ(eventsNamed("roll").size(), 1u);

    // The scene rolls a six: four tokens may leave, the scene chooses, and its further roll is
    // its own (the die is not made ready for a touch).
    nextRollIs(6, core.matchState());
    core.clickOnDice();
    stepFor(0.4);
    EXPECT_EQ(board->chosen, std::vector<int>{4});
    core.moveCookery(2);
    stepFor(3 * d);
    EXPECT_EQ(board->rerolls, std::vector<ludo::Reroll>{ludo::Reroll::Effect});
    EXPECT_EQ(core.dieSprite()->tag(), ludo::kDieRolling);
}

TEST_F(BoardCore, TheFirstFinishEndsTheMatchAndTheAdFollowsTheResult) {
    MatchState s = oneStepFromTheEnd(3);
    enableSeats({1, 2, 3});
    KnobBoard* board = openRecordKnob(kResultOnly, recordOf(s, {1, 2, 3}, 4));
    ludo::BoardCore& core = board->core;
    ASSERT_EQ(TotalNoPlayer, 3);

    rollByTouch(*board, 1);
    stepUntil([&] { return !eventsNamed("result").empty(); }, 2);
    const double finished = eventsNamed("result")[0].t;
    EXPECT_EQ(core.openPopup(), "result");
    EXPECT_TRUE(core.isMatchOver());
    for (int p = 1; p <= 4; ++p) EXPECT_FALSE(isPlayerEnable[p]) << p;
    const auto rows = core.resultPopup().shownRows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].seat, 3);
    EXPECT_EQ(rows[1].seat, 1);
    EXPECT_EQ(rows[2].seat, 2);

    // No loading screen at the finish; one 11 d + 0.5 s after the popup.
    const double pushed = stepUntil([] { return stackScreens().size() == 2; }, 6);
    EXPECT_NEAR(pushed - finished, 11 * d + 0.5, 2 * ludo_scene_test::kFrame);
    stepUntil([] { return stackScreens().size() == 1; }, 2);
    stepUntil([&] { return ludo::isIdle(*core.resultPopup().picture()); }, 2);

    // Play again gives the seats back and keeps TotalNoPlayer.
    isLoadSaveGame = false;
    tapNode(*core.resultPopup().replayButton());
    stepFor(0.5);
    step();
    ASSERT_NE(knob(), nullptr);
    EXPECT_NE(knob(), board);
    EXPECT_TRUE(isPlayerEnable[1] && isPlayerEnable[2] && isPlayerEnable[3]);
    EXPECT_FALSE(isPlayerEnable[4]);
    EXPECT_EQ(TotalNoPlayer, 3);
}

}  // namespace
