/*
 * Plays a Snakes and Ladders match: the snakes functions decide on state_, and this layer shows
 * the outcome with sprites. A turn is a chain of callbacks, from clickOnDice through
 * checkCookeryIsReadyForRun, moveCookery and checkCookeryEffect to goNextPlayer, with a ride in
 * between or win at the end. state_ changes at the start of each step and the sprites catch up.
 * Input goes off when the die is touched and returns when a person is on turn or the result opens.
 * The global isPlayerEnable says who still plays; enabledAtStart keeps the original seats.
 */
#include "snakes/PlayArea_Snack.h"

#include <algorithm>
#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "ludo/board_layout.h"
#include "ludo/die_roll.h"
#include "ludo/input_switch.h"
#include "ludo/match_trace.h"
#include "ludo/popup_motion.h"
#include "ludo/share_capture.h"
#include "ludo/token_animator.h"
#include "ludo/turn.h"
#include "menus/SettingPanel.h"
#include "menus/menu_button.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

using snakes::kSeats;

constexpr float kBase = 1;  // the mean of the layout factors, 1 in the design space
// The die's tag is the lock on rolling: a touch rolls it at 1 and is ignored at 2.
constexpr int kDieReady = 1;
constexpr int kDieRolling = 2;
constexpr float kPassWait = 0.5f;
constexpr float kComputerRollWait = 0.5f;
constexpr float kGoToLevelDelay = 0.5f;
// Counted in dice_speed steps: 11 * 0.3 gives the result popup a wait of 3.3 seconds.
constexpr int kResultWaitSteps = 11;
constexpr float kHomeScale = 0.7f;
constexpr int kHomeZOrder = 12;
constexpr float kLabelSize = 24;
constexpr float kLabelScaleX = 1.3f;
constexpr uint8_t kVeilAlpha = 200;
const engine::Vec2 kCentre{384, 512};
const char* const kComputerName = "Computer";

// Guards array access with UserPlayerNo and ComputerPlayer, which are globals that can hold any
// number.
bool isSeat(int p) {
    return p >= 1 && p <= kSeats;
}

}  // namespace

std::unique_ptr<engine::Scene> PlayArea_Snack::createScene() {
    auto scene = engine::Scene::create();
    PlayArea_Snack* layer = scene->addChild(std::make_unique<PlayArea_Snack>());
    scene->setMainLayer(layer);
    // Building is kept out of the constructor, so the layer is already the scene's main layer when
    // its children are made.
    layer->build();
    return scene;
}

PlayArea_Snack::PlayArea_Snack()
    : engine::LayerColor({255, 255, 255, 255}), motion_{dice_speed, scale_cookery, kBase} {
    setClassName("PlayArea_Snack");
}

// share() hands this flag to the capture along with a callback that uses this; clearing it records
// that the layer is gone.
PlayArea_Snack::~PlayArea_Snack() {
    *alive_ = false;
}

void PlayArea_Snack::build() {
    auto touches = std::make_shared<engine::TouchListener>();
    touches->began = [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); };
    addTouchListener(std::move(touches));
    auto keys = std::make_shared<engine::KeyListener>();
    keys->released = [this](int code) { onKeyReleased(code); };
    keys->whileInputOff = true;  // the back key leaves at any moment, a move or a ride too
    addKeyListener(std::move(keys));

    auto background = engine::Sprite::create(menus::numbered("PL_BG_%d.png", GameMode));
    background->setPosition(kCentre);
    background->setScale(kBase);
    addChild(std::move(background));
    addChild(engine::LayerColor::create({0, 0, 0, kVeilAlpha}));

    // Taken before play starts, because win clears the global flags. The result list and a replay
    // both need to know who took part.
    for (int p = 1; p <= kSeats; ++p) enabledAtStart[p] = isPlayerEnable[p];

    Create_PlayArea_Snack();
    CreatePopup();

    engine::Audio& audio = engine::director().audio();
    for (const char* sound : {"Change_Sound.mp3", "Button_Click.mp3", "tools_picked.mp3"})
        audio.preloadEffect(sound);

    auto panel = std::make_unique<SettingPanel>();
    panel->setPosition({-320, 450 - LongdeviceScaleYDiff});
    settingPanel_ = addChild(std::move(panel), 100);

    // A match that replaced one leaving with input off (retry) starts playable.
    ludo::touchesOn();
}

// --- building and dealing

const snakes::SeatPlace& PlayArea_Snack::placeOf(int seat) const {
    // Against the computer the two players get fixed places whatever their colours; otherwise each
    // seat sits in the corner of its own number.
    if (isComputerEnable && seat == UserPlayerNo) return snakes::kHumanPlace;
    if (isComputerEnable && seat == ComputerPlayer) return snakes::kComputerPlace;
    return snakes::kCorners[seat];
}

// The names the seats go by: against the computer the person is Computer_Player_name.
std::array<std::string, ludo::kSlots> PlayArea_Snack::seatNames() const {
    std::array<std::string, ludo::kSlots> names;
    for (int p = 1; p <= kSeats; ++p) names[p] = Player_name_color_wice[p].c_str();  // as "%s"
    if (isComputerEnable) {
        if (isSeat(UserPlayerNo)) names[UserPlayerNo] = Computer_Player_name.c_str();
        if (isSeat(ComputerPlayer)) names[ComputerPlayer] = kComputerName;
    }
    return names;
}

// Panels, labels and tokens are made for every seat, playing or not, so later loops over 1 to
// kSeats can use the pointers without a null check. The deal comes last because it works on these
// sprites.
void PlayArea_Snack::Create_PlayArea_Snack() {
    matchOver = false;
    auto layer = engine::Layer::create();
    // Both flags can be set at once, and then isIPhone5 wins with 0.76.
    if (isIPhone5) {
        layer->setScaleY(0.76f);
    } else if (isiPhoneX) {
        layer->setScaleY(0.68f);
    }
    boardLayer_ = addChild(std::move(layer));

    for (int p = 1; p <= kSeats; ++p) {
        seatPanel_[p] = ludo::addSeatPanel(*boardLayer_, placeOf(p).panel, isPlayerEnable[p]);
        auto unseen = engine::Sprite::create(menus::numbered("cookery_%d.png", p));
        unseen->setScale(0);
        seatPanel_[p]->addChild(std::move(unseen));
    }

    ludo::addBoardPicture(*boardLayer_, "PA_GameBoard1.png");
    // The button hangs on this layer and not on boardLayer_, so the board's vertical squeeze does
    // not reach it and it needs its own scale_y_dev.
    auto button = engine::Sprite::create("colour_invert.png");
    button->setPosition({714.656f, 959.265f - LongdeviceScaleYDiff});
    button->setScale(1, scale_y_dev);
    boardSwitchButton_ = addChild(std::move(button));
    // Kept in a member so that switchBoard can swap the picture later without rebuilding the
    // board.
    boardPicture_ = ludo::addBoardPicture(*boardLayer_,
                                          menus::numbered("PA_GameBoard_Snack_%d.png", snack_cur_board));

    const std::array<std::string, ludo::kSlots> names = seatNames();
    for (int p = 1; p <= kSeats; ++p) {
        const snakes::SeatPlace& place = placeOf(p);
        auto label = engine::Label::create(names[p], "arial.ttf", kLabelSize);
        label->setScale(kBase);
        // Has to follow setScale, which sets both axes and would undo the 1.3.
        label->setScaleX(kLabelScaleX);
        label->setAnchorPoint(place.labelAnchor);
        label->setPosition(place.label);
        label->setRotation(place.labelRotation);
        label->setTextColor({255, 255, 255, 255});
        label->enableOutline(snakes::kSeatColour[p], 1);
        label->setVisible(isPlayerEnable[p]);
        seatLabel_[p] = boardLayer_->addChild(std::move(label));
    }

    for (int p = 1; p <= kSeats; ++p) {
        auto token = ludo::tokenSprite(p);
        token->setPosition(tables::snakes.homeSpot[p]);
        // A token waits at home at 0.7 of its board size, while its recorded resting scale is
        // already the full one that moveCookery gives it.
        token->setScale(kHomeScale * scale_cookery * kBase);
        ludo::TokenAnimator::setRestingScale(*token, scale_cookery);
        tokens_[p] = boardLayer_->addChild(std::move(token), 1);
        // Replaces the order 1 it was added with, so a waiting token is drawn at 12.
        tokens_[p]->setLocalZOrder(kHomeZOrder);
    }
    startPlayArea_Snack();
}

// deal must run first: the lit panel and the die's picture and place all come from the state it
// fills in.
void PlayArea_Snack::startPlayArea_Snack() {
    // Seats count from 1, so 0 tells the deal and the trace that no computer plays.
    const int computer = isComputerEnable ? ComputerPlayer : 0;
    snakes::deal(state_, isPlayerEnable, computer, engine::sharedRandom());
    for (int p = 1; p <= kSeats; ++p) {
        if (!isPlayerEnable[p]) continue;
        tokens_[p]->setVisible(true);
        tokens_[p]->setTag(0);
    }
    const int cp = state_.currentPlayer;
    seatPanel_[cp]->setPicture("PA_Panel_1.png");
    auto die = engine::Sprite::create(menus::numbered("Dice_%d.png", state_.currentDiceCount));
    die->setPosition(placeOf(cp).die);
    die->setScale(kBase);
    die->setTag(kDieReady);
    die_ = boardLayer_->addChild(std::move(die));
    ludo::trace::deal(ludo::trace::kBoardSnakes, isPlayerEnable, kSeats, state_.entryLimit, cp,
                      isComputerEnable ? UserPlayerNo : 0, computer);
}

// Shows a given state at once, without animation. All tokens first go home, since the cell loop
// below reaches just those standing on the board and would leave the others where they were.
void PlayArea_Snack::setMatchState(const snakes::MatchState& state) {
    state_ = state;
    for (int p = 1; p <= kSeats; ++p) {
        engine::Sprite& t = *tokens_[p];
        // A move still under way would otherwise carry the token on, and its callbacks would act
        // on the new state.
        t.stopAllActions();
        t.setPosition(tables::snakes.homeSpot[p]);
        t.setScale(kHomeScale * scale_cookery * kBase);
        t.setLocalZOrder(kHomeZOrder);
        seatPanel_[p]->setPicture(p == state_.currentPlayer ? "PA_Panel_1.png" : "PA_Panel_0.png");
    }
    for (int cell = snakes::kFirstCell; cell <= snakes::kLastCell; ++cell)
        checkCookeryPosition(cell);
    die_->setPicture(menus::numbered("Dice_%d.png", state_.currentDiceCount));
    die_->setPosition(placeOf(state_.currentPlayer).die);
    die_->setTag(kDieReady);
}

// --- a turn

void PlayArea_Snack::setToucheOff(float delay) {
    ludo::touchesOff(*this, delay);
}

// The delay is ignored: input comes back at once whatever is passed.
void PlayArea_Snack::setToucheOn(float /*delay*/) {
    ludo::touchesOn();
}

bool PlayArea_Snack::computerOnTurn() const {
    return isComputerEnable && state_.currentPlayer == ComputerPlayer;
}

// Serves a person's touch and the computer's timer alike. The number is fixed and stored before
// the animation starts; the animation shows it and, when finished, continues the turn.
void PlayArea_Snack::clickOnDice() {
    die_->setTag(kDieRolling);
    const int roll = snakes::rollDice(state_, engine::sharedRandom());
    ludo::trace::roll(state_.currentPlayer, roll);
    die_->runAction(ludo::dieRoll(*die_, roll, kBase, 0, [this] { checkCookeryIsReadyForRun(); }));
}

void PlayArea_Snack::checkCookeryIsReadyForRun() {
    const int p = state_.currentPlayer;
    // A token that still has an action running is reported to the rules as busy, so that they can
    // take it into account.
    const bool busy = tokens_[p]->numberOfRunningActions() > 0;
    if (snakes::decideMove(state_, busy).kind != snakes::MoveKind::Stay) {
        moveCookery(p);
        return;
    }
    using namespace engine::act;
    // No move is possible, so the die stays in view for half a second before the turn passes on.
    die_->runAction(seq(delay(kPassWait), callFunc([this] { goNextPlayer(); })));
}

// Starts the move that the rules chose for seat p and returns at once; the rest of the turn runs
// in the callbacks of the token's action.
void PlayArea_Snack::moveCookery(int p) {
    using namespace engine::act;
    setToucheOff(0);
    engine::Sprite& t = *tokens_[p];
    if (engine::Node* star = t.childByTag(ludo::kMarkerTag)) star->setVisible(false);
    ludo::TokenAnimator::setRestingScale(t, scale_cookery);
    t.setScale(scale_cookery * kBase);

    const snakes::Move move = snakes::decideMove(state_, false);
    // The state moves ahead of the sprite. From here on the token no longer counts for the cell it
    // leaves, so laying out that cell does not stop the action that is about to carry it.
    snakes::applyMove(state_, move);
    std::vector<std::string> cells;
    for (const int c : move.cells) cells.push_back(std::to_string(c));
    ludo::trace::move(p, 1, {move.from, 0}, {move.to, 0}, cells);
    const float d = dice_speed;
    // A copy for the callbacks, which run after this method has returned and move is gone.
    const int to = move.to;
    t.setLocalZOrder(ludo::kMovingZOrder);

    // Entering is one straight glide onto the board after a wait of one step, with no hops and no
    // cell left behind to tidy.
    if (move.kind == snakes::MoveKind::Enter) {
        t.runAction(seq(delay(d), moveTo(d, snakes::cellPosition(to)), callFunc([this, p, to, &t] {
                            checkCookeryEffect(p);
                            ludo::playSound("tools_picked.mp3");
                            changeZOrder(&t, snakes::cellZOrder(to));
                            checkCookeryPosition(to);
                        })));
        setToucheOff(move.duration(d));
        return;
    }
    std::vector<engine::ActionPtr> steps;
    const int from = move.from;
    // The tokens left on the old cell are arranged again for their smaller number before the first
    // hop.
    steps.push_back(callFunc([this, from] { checkCookeryPosition(from); }));
    steps.push_back(delay(d));
    // With cells 6, 7 and 8 the token makes three hops, each followed by the sound, and the
    // landing step after the loop runs for 8.
    for (const int c : move.cells) {
        steps.push_back(motion_.hopTo(snakes::cellPosition(c)));
        steps.push_back(callFunc([] { ludo::playSound("tools_picked.mp3"); }));
    }
    // A climb or slide starts here and runs on after the landing cell's order and layout.
    steps.push_back(callFunc([this, p, to, &t] {
        checkCookeryEffect(p);
        changeZOrder(&t, snakes::cellZOrder(to));
        // Does not disturb a ride: checkCookeryEffect has by then moved the token on to the ride's
        // end in state_, so this cell's layout leaves it out.
        checkCookeryPosition(to);
    }));
    t.runAction(sequence(std::move(steps)));
}

// Lets the rules act on the cell just reached and picks who ends the turn: a ride hands over when
// it arrives, a win opens the result with no handover, and a plain cell passes on after half a
// second.
void PlayArea_Snack::checkCookeryEffect(int p) {
    const snakes::Effect effect = snakes::applyEffect(state_);
    switch (effect.kind) {
        case snakes::EffectKind::Ladder:
        case snakes::EffectKind::Snake:
            ride(p, effect);
            return;
        case snakes::EffectKind::Win:
            win(p);
            return;
        case snakes::EffectKind::None:
            break;
    }
    using namespace engine::act;
    // Runs on the layer and not on the token, because the caller lays out the landing cell right
    // afterwards, which stops the token's actions and would lose the handover.
    runAction(seq(delay(kPassWait), callFunc([this] { goNextPlayer(); })));
}

// The ride's end lays out its cell and hands over in one step: the layout stops the token's
// actions, this one included.
void PlayArea_Snack::ride(int p, const snakes::Effect& effect) {
    using namespace engine::act;
    // Called for Ladder and Snake effects alone. A set ladder pointer selects the climb; without
    // it the snake pointer is followed and so must be set.
    engine::Sprite& t = *tokens_[p];
    t.setLocalZOrder(ludo::kMovingZOrder);
    const int to = effect.to;
    auto arrive = [this, to] {
        checkCookeryPosition(to);
        goNextPlayer();
    };
    if (effect.ladder) {
        ludo::trace::ladder(p, effect.from, to);
        t.runAction(seq(motion_.climb(*effect.ladder), callFunc([arrive] {
                            ludo::playSound("tools_picked.mp3");
                            arrive();
                        })));
    } else {
        ludo::trace::snake(p, effect.from, to);
        t.runAction(seq(callFunc([] { ludo::playSound("cookeryback.m4a"); }),
                        snakes::TokenMotion::slide(*effect.snake), callFunc(arrive)));
    }
}

// Places, through applyLayout, the tokens that state_ has on this cell so that they share it. A
// layout stops a token's actions, so the cell must not hold one that is still meant to travel.
void PlayArea_Snack::checkCookeryPosition(int cell) {
    for (const ludo::TokenLayout& layout : snakes::layoutSharedCell(state_, cell, scale_cookery))
        ludo::applyLayout(*tokens_[layout.seat], layout, kBase);
}

void PlayArea_Snack::changeZOrder(engine::Node* sprite, int z) {
    if (sprite) sprite->setLocalZOrder(z);
}

// The one place where the turn changes hands. Moves, rides and passes all end here, and it leaves
// the die ready at the new seat with input set for whoever plays it.
void PlayArea_Snack::goNextPlayer() {
    // After a win the turn stays where it is, but input must be on so that the popup can be
    // touched.
    if (matchOver) {
        setToucheOn(0);
        return;
    }
    seatPanel_[state_.currentPlayer]->setPicture("PA_Panel_0.png");
    // Seats that are not enabled are passed over, so the flags must stay intact until the match is
    // won.
    state_.currentPlayer = ludo::nextSeat(state_.currentPlayer, isPlayerEnable, kSeats);
    const int cp = state_.currentPlayer;
    seatPanel_[cp]->setPicture("PA_Panel_1.png");
    die_->setPicture(menus::numbered("Dice_%d.png", state_.currentDiceCount));
    die_->setPosition(placeOf(cp).die);
    die_->setTag(kDieReady);
    ludo::trace::turn(cp);
    if (computerOnTurn()) {
        // Nobody may roll the computer's die for it in the meantime.
        setToucheOff(0);
        // Tagged ready, the die waits half a second at the computer's seat before the same method
        // a touch uses rolls it.
        scheduleOnce([this] { clickOnDice(); }, kComputerRollWait, "clickOnDice");
    } else {
        setToucheOn(0);
    }
}

// --- the end of a match and leaving

void PlayArea_Snack::win(int p) {
    // Clearing the flags ends play for every seat. The loop keeps the highest seat still enabled:
    // with 1, 2 and 4 playing and 2 the winner, other ends as 4. Against the computer that is the
    // one opponent.
    isPlayerEnable[p] = false;
    int other = 0;
    for (int q = 1; q <= kSeats; ++q) {
        seatPanel_[q]->setVisible(false);
        if (!isPlayerEnable[q]) continue;
        other = q;
        isPlayerEnable[q] = false;
    }
    die_->setVisible(false);
    if (isComputerEnable) {
        if (engine::Node* star = tokens_[p]->childByTag(ludo::kMarkerTag)) star->setVisible(true);
    }
    // Uses enabledAtStart because the live flags have just been cleared.
    const std::vector<int> seats = snakes::resultSeats(
        state_, enabledAtStart, std::min(TotalNoPlayer, kSeats), p, isComputerEnable, other);
    std::array<ludo::ResultRow, ludo::kSlots + 1> rows{};
    // Rows count from 1 and the first seat is marked as the winner: seats 3 and 1 become row 1
    // with true and row 2 with false. The second condition stops before the end of the array.
    for (size_t i = 0; i < seats.size() && i + 1 < rows.size(); ++i)
        rows[i + 1] = {seats[i], i == 0};
    // The rows are filled before the popup opens, since DisplayPopup reads them back for the
    // trace.
    result_.showRows(rows, seatNames(), false);
    DisplayPopup();
}

// Made with the board and opened by DisplayPopup later. The row count is held between 1 and
// kSeats, whatever TotalNoPlayer says.
void PlayArea_Snack::CreatePopup() {
    ludo::ResultLayout layout;
    layout.innerScaleY = scale_y_dev;
    result_.create(*this, std::clamp(TotalNoPlayer, 1, kSeats), Player_name_color_wice, layout);
}

// Input has been off since the roll and must return for the buttons. matchOver then keeps any late
// goNextPlayer from starting a turn, and isResultShown sends touches to the popup instead of the
// die.
void PlayArea_Snack::DisplayPopup() {
    setToucheOn(0);
    matchOver = true;
    settingPanel_->disableAll();
    isResultShown = true;
    result_.open(static_cast<float>(kResultWaitSteps) * dice_speed);
    std::vector<ludo::trace::ResultLine> lines;
    for (const auto& row : result_.shownRows()) lines.push_back({row.seat, row.name, row.verdict});
    ludo::trace::result(lines);
}

// The capture finishes later through a callback, possibly after the player has left, which is why
// alive_ goes with it.
void PlayArea_Snack::share() {
    ludo::captureForSharing(alive_,
                            [this](bool ok, const std::string& path) { afterCaptured(ok, path); });
}

void PlayArea_Snack::afterCaptured(bool succeeded, const std::string& path) {
    // A failed capture ends here without a message, and the popup stays open.
    if (succeeded) ludo::openShareSheet(path);
}

// Carries out the choice stored by touchPopup: 1 leads through the loading screen to the
// multiplayer setup, 2 starts a new match, and any other value does nothing.
void PlayArea_Snack::goToLevel(float /*delay*/) {
    if (leaving_) return;  // two leaving touches in one frame leave once
    if (nextAction == 1) {
        leaving_ = true;
        engine::director().replaceScene(LoadingScreen::createScene(shell::kMultiplayerSetup));
    } else if (nextAction == 2) {
        leaving_ = true;
        // Must come before createScene, because the new board reads these flags as it is built and
        // win has cleared them.
        for (int p = 1; p <= kSeats; ++p) isPlayerEnable[p] = enabledAtStart[p];
        engine::director().replaceScene(PlayArea_Snack::createScene());
    }
}

// --- input

void PlayArea_Snack::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    // leaving_ is shared with goToLevel, so the back key and a popup button cannot both replace
    // the scene.
    if (keyCode != engine::kKeyBack || leaving_) return;
    leaving_ = true;
    engine::director().replaceScene(LoadingScreen::createScene(
        isComputerEnable ? shell::kComputerSetup : shell::kMultiplayerSetup));
}

void PlayArea_Snack::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    // When several fingers land together, the last one in the list counts and the rest are
    // ignored.
    const engine::Vec2 at = touches.back().location;
    // An open result takes every touch, so neither the die nor the board switch reacts beneath it.
    if (isResultShown) {
        touchPopup(at);
    } else if (ludo::isPressed(*die_, at) && die_->tag() == kDieReady) {
        // Stays off through the roll and the move, until goNextPlayer or the result turns input on
        // again.
        setToucheOff(0);
        ludo::playSound("Dice.mp3");
        clickOnDice();
    } else if (ludo::isPressed(*boardSwitchButton_, at)) {
        switchBoard();
    }
}

void PlayArea_Snack::switchBoard() {
    // Changes the picture and the remembered choice; state_ and the tokens stay as they are, so it
    // can be used in the middle of a match. The global keeps the choice for the next board.
    snack_cur_board = snack_cur_board == 1 ? 2 : 1;
    boardPicture_->setPicture(menus::numbered("PA_GameBoard_Snack_%d.png", snack_cur_board));
    ludo::buttonClickAction(*boardSwitchButton_);
}

// Home and replay go through leave, which waits half a second so that the button's click can be
// seen; share acts at once and keeps the popup and its input.
void PlayArea_Snack::touchPopup(engine::Vec2 at) {
    const auto leave = [this](engine::Node* button, int action) {
        nextAction = action;
        setToucheOff(0);
        ludo::buttonClickAction(*button);
        // Dropping a pending timer first leaves one departure, half a second after the latest
        // press and with the latest action.
        unschedule("goToLevel");
        scheduleOnce([this] { goToLevel(0); }, kGoToLevelDelay, "goToLevel");
    };
    if (ludo::isPressed(*result_.homeButton(), at)) {
        leave(result_.homeButton(), 1);
    } else if (ludo::isPressed(*result_.replayButton(), at)) {
        leave(result_.replayButton(), 2);
    } else if (ludo::isPressed(*result_.shareButton(), at)) {
        ludo::buttonClickAction(*result_.shareButton());
        share();
    }
}

// --- what the automation reads

void PlayArea_Snack::writeMatchFields(shell::MatchFields& out) const {
    // The first arguments are the keys that readers of the dump look up, so renaming one changes
    // the output. "isResultShown" is a name the inspector's contract calls for.
    out.add("tokenCell", state_.tokenCell)
        .add("hasEntered", state_.hasEntered)
        .add("entryLimit", state_.entryLimit)
        .add("entryRolls", state_.entryRolls)
        .add("lastCell", state_.lastCell)
        .add("startCell", state_.startCell)
        .add("enabledAtStart", enabledAtStart)
        .add("currentPlayer", state_.currentPlayer)
        .add("currentDiceCount", state_.currentDiceCount)
        .add("winnerCount", state_.winnerCount)
        .add("matchOver", matchOver)
        .add("isResultShown", isResultShown)
        .add("nextAction", nextAction);
}

// Lists every seat, including those not playing. While a token moves, its cell is already the
// destination, so its sprite may be far from the resting place given here.
std::vector<shell::MatchToken> PlayArea_Snack::tokens() const {
    std::vector<shell::MatchToken> out;
    for (int p = 1; p <= kSeats; ++p) {
        const int cell = state_.tokenCell[p];
        std::vector<engine::Vec2> places;
        // Off the board the resting place is the seat's home spot; on a cell it comes from the
        // same layout that checkCookeryPosition applies, taking this seat's entry.
        if (cell == snakes::kOffBoard) {
            places.push_back(tables::snakes.homeSpot[p]);
        } else {
            for (const ludo::TokenLayout& l : snakes::layoutSharedCell(state_, cell, scale_cookery))
                if (l.seat == p) places.push_back(l.position);
        }
        out.push_back({p, 1, cell, tokens_[p], std::move(places)});
    }
    return out;
}

std::string PlayArea_Snack::openPopup() const {
    return isResultShown ? "result" : std::string();
}

bool PlayArea_Snack::personOnTurn() const {
    return !matchOver && !computerOnTurn();
}

// Looks at the die and not at whose turn it is: it is also ready during the half second before the
// computer rolls, so a caller needs personOnTurn as well.
const engine::Node* PlayArea_Snack::rollableDie() const {
    const bool ready = !matchOver && die_->tag() == kDieReady && ludo::isIdle(*die_);
    return ready ? die_ : nullptr;
}

std::vector<const engine::Node*> PlayArea_Snack::tappableTokens() const {
    // Each seat has a single token that moves by itself after the roll, so there is never a choice
    // to offer.
    return {};
}
