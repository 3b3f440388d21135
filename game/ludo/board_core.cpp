/*
 * Sets up a match for a board scene, deals or restores it, and reports it to the automation.
 * build() prepares the seat counts and any saved record, then calls the scene's createBoard, which
 * calls back into adoptBoardLayer, addTokens and startPlayArea, in that order. The position lives
 * in state_, and the sprites are placed and tagged from it. The query methods at the end combine
 * state_, the sprites and the popup flags without changing them.
 */
#include "ludo/board_core.h"

#include <utility>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "ludo/dice.h"
#include "ludo/input_switch.h"
#include "ludo/die_roll.h"
#include "ludo/match_trace.h"
#include "ludo/place.h"
#include "ludo/share_layout.h"
#include "ludo/popup_motion.h"
#include "ludo/track.h"
#include "menus/SettingPanel.h"
#include "menus/menu_button.h"
#include "shell/globals.h"

namespace ludo {

// config.table must be set, because it is dereferenced here for both the table and the animator.
BoardCore::BoardCore(const BoardConfig& config, BoardScene& scene, engine::LayerColor& owner)
    : config_(config),
      table_(*config.table),
      scene_(scene),
      owner_(owner),
      animator_(*config.table, dice_speed, scale_cookery, kBaseScale, config.tokens) {}

BoardCore::~BoardCore() {
    *alive_ = false;
}

// With seatsFromOriginal the count is a global that build() sets before createBoard, so the token
// loops see this match's number.
int BoardCore::seats() const {
    return config_.seatsFromOriginal ? TotalNoPlayer_Original : table_.seats;
}

void BoardCore::build() {
    auto touches = std::make_shared<engine::TouchListener>();
    touches->began = [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); };
    owner_.addTouchListener(std::move(touches));
    auto keys = std::make_shared<engine::KeyListener>();
    keys->released = [this](int code) { onKeyReleased(code); };
    owner_.addKeyListener(std::move(keys));

    auto background = engine::Sprite::create(menus::numbered("PL_BG_%d.png", GameMode));
    background->setPosition({384, 512});
    background->setScale(kBaseScale);
    owner_.addChild(std::move(background));
    owner_.addChild(engine::LayerColor::create({0, 0, 0, 100}));

    // Loops over the table's seats rather than seats(), which may still read the previous match's
    // count until the next line sets it.
    for (int p = 1; p <= table_.seats; ++p) enabledAtStart[p] = isPlayerEnable[p];
    TotalNoPlayer_Original = TotalNoPlayer;

    // Has to precede createBoard, which ends in startPlayArea, where resuming_ chooses between
    // restoring and dealing.
    if (config_.saves) loadSaveGameData();
    scene_.createBoard();

    CreatePopup();
    if (config_.leavePopups) {
        CreateRemovePlayerPopup();
        CreateQuitGamePopup();
        CreateSaveGamePopup();
    }
    // Comes after createBoard because the remove button's visibility depends on state_, which is
    // filled only by the deal or the restore.
    buildButtons();

    // A board that replaced one leaving with input off (play again) starts playable.
    touchesOn();
}

void BoardCore::buildButtons() {
    engine::Audio& audio = engine::director().audio();
    for (const char* sound : {"Change_Sound.mp3", "Button_Click.mp3", "tools_picked.mp3"})
        audio.preloadEffect(sound);

    auto panel = std::make_unique<SettingPanel>();
    panel->setPosition({-320, 450 - LongdeviceScaleYDiff});
    // The panel is created on every board and scaled to 0 where it is not wanted, so settingPanel_
    // is set either way.
    panel->setScale(config_.settingsShown ? 1 : 0);
    settingPanel_ = owner_.addChild(std::move(panel), 100);
    if (!config_.leavePopups) return;

    auto back = engine::Sprite::create("SG_Back.png");
    back->setPosition({65, 955 - LongdeviceScaleYDiff});
    back->setScale(1, scale_y_dev);
    backButton_ = owner_.addChild(std::move(back));
    auto remove = engine::Sprite::create("removeplayer_btn.png");
    remove->setPosition({695, 955 - LongdeviceScaleYDiff});
    remove->setScale(1, scale_y_dev);
    // Removing a seat needs at least three still playing: with 4 players and 2 finished, 4 - 2 = 2
    // hides the button, while with 1 finished 3 are left and it stays. Scale 0 hides it but keeps
    // the node.
    if (TotalNoPlayer - state_.completedGamePlayer <= 2) remove->setScale(0);
    removeButton_ = owner_.addChild(std::move(remove));
}

// The owner layer takes ownership, and the returned pointer only refers to it. The horizontal
// factor applies on all devices, the vertical one only on the two tall-screen kinds. Call it
// before addTokens and startPlayArea, which add their sprites to boardLayer_.
engine::Node* BoardCore::adoptBoardLayer(std::unique_ptr<engine::Node> layer) {
    if (config_.layerScaleX != 1) layer->setScaleX(config_.layerScaleX);
    if (isIPhone5) {
        layer->setScaleY(config_.layerScaleIPhone5);
    } else if (isiPhoneX) {
        layer->setScaleY(config_.layerScaleIPhoneX);
    }
    boardLayer_ = owner_.addChild(std::move(layer));
    return boardLayer_;
}

// Creates tokens for seats that are not in play too, so tokens_[p][k] can be used for any seat up
// to seats(). The tag 0 is provisional; showTokens syncs it with the state.
void BoardCore::addTokens() {
    for (int p = 1; p <= seats(); ++p) {
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            auto sprite = animator_.createToken(p, k);
            sprite->setTag(0);
            tokens_[p][k] = boardLayer_->addChild(std::move(sprite), animator_.yardZOrder(k));
        }
    }
}

// Depends on the seat on turn when the die is coloured, so state_.currentPlayer must be up to date
// before a face is shown.
int BoardCore::dieColour() const {
    return config_.dieByColour ? state_.currentPlayer : 0;
}

void BoardCore::showDieFace(int value) {
    die_->setPicture(dieFace(value, dieColour()));
}

// Runs once per board, after addTokens, since it adds the die sprite. The die is made last because
// its face and place follow from the seat and count that the deal or restore has just put in
// state_.
void BoardCore::startPlayArea() {
    if (resuming_) {
        restoreTokens();
    } else {
        dealTokens();
    }
    const int cp = state_.currentPlayer;
    scene_.showOnTurn(cp, true);
    auto die = engine::Sprite::create(
        dieFace(state_.currentDiceCount, dieColour()));
    die->setPosition(table_.dicePosition[cp]);
    die->setScale(kBaseScale);
    die->setTag(kDieReady);
    die_ = boardLayer_->addChild(std::move(die));
}

// Replaces the position of a board that is already running, so the tokens and the die must exist.
// It reuses those sprites instead of building new ones.
void BoardCore::setUpPosition(const MatchState& state) {
    // Done while state_ still names the old seat; after the assignment its highlight could no
    // longer be found.
    scene_.showOnTurn(state_.currentPlayer, false);
    state_ = state;
    for (int p = 1; p <= seats(); ++p) {
        int finished = 0;
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            const int tag = state_.cookeryTag[p][k];
            // Finished tokens take finish spots in token order: if tokens 2 and 4 are finished,
            // they get spots 1 and 2. Others pass 0.
            const int spot = tag == kFinishedTag ? ++finished : 0;
            const Place place = restingPlace(state_.cookery_current[p][k], tag, k, spot);
            const Spot s = spotOf(table_, p, place);
            engine::Sprite& t = *tokens_[p][k];
            // A walk still running would otherwise carry the token away from the place set next.
            t.stopAllActions();
            t.setPosition(s.position);
            t.setLocalZOrder(s.zOrder);
            syncTag(p, k);
        }
    }
    // A separate pass after the loop, so that a cell shared by several seats is checked with all
    // its tokens already placed.
    for (int cell = 1; cell <= table_.trackLength; ++cell) checkCookeryPosition(cell);
    const int cp = state_.currentPlayer;
    scene_.showOnTurn(cp, true);
    showDieFace(state_.currentDiceCount);
    die_->setPosition(table_.dicePosition[cp]);
    die_->setTag(kDieReady);
}

// Both callers fill state_ first, so the tags are synced with the new position and not with an
// earlier one.
void BoardCore::showTokens(int seat) {
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        tokens_[seat][k]->setVisible(true);
        syncTag(seat, k);
    }
}

void BoardCore::dealTokens() {
    // The last argument keeps one seat from opening: a match against the computer passes the
    // computer's colour, so with human 1 and computer 3 the human starts. 0 excludes nobody.
    dealFreshMatch(state_, table_, isPlayerEnable, engine::sharedRandom(), scene_.notFirstSeat());
    for (int p = 1; p <= seats(); ++p)
        if (isPlayerEnable[p]) showTokens(p);
    const Roles roles = scene_.roles();
    trace::deal(config_.traceBoard, isPlayerEnable, seats(), state_.goOutLimit, state_.currentPlayer,
                roles.human, roles.computer);
}

void BoardCore::restoreTokens() {
    state_ = restored_.state;
    // Visibility follows the record's seatShown, not isPlayerEnable as in a fresh deal.
    for (int p = 1; p <= seats(); ++p)
        if (restored_.seatShown[p]) showTokens(p);
    // Comes before the trace, which reports curPlayareaInfo.
    updatePlayAreaInformation();
    trace::resume(config_.traceBoard, curPlayareaInfo);
}

void BoardCore::setToucheOff(float delay) {
    touchesOff(owner_, delay);
}

// The delay is ignored: input comes back at once, unlike setToucheOff, which passes its delay on.
void BoardCore::setToucheOn(float /*delay*/) {
    touchesOn();
}

// --- what the automation reads

void BoardCore::writeMatchFields(shell::MatchFields& out) const {
    // The set of keys depends on the board: the original count and save time appear only where
    // matches are saved, the popup flags only where the leave popups exist. A reader must not
    // expect them elsewhere.
    out.add("cookery_current", state_.cookery_current)
        .add("cookeryTag", state_.cookeryTag)
        .add("isOneTimeGoOut", state_.isOneTimeGoOut)
        .add("goOutLimit", state_.goOutLimit)
        .add("rollsWithoutSix", state_.rollsWithoutSix)
        .add("finishedCount", state_.finishedCount)
        .add("playerWinSequence", state_.playerWinSequence)
        .add("enabledAtStart", enabledAtStart)
        .add("currentPlayer", state_.currentPlayer)
        .add("currentDiceCount", state_.currentDiceCount)
        .add("rollsThisTurn", state_.rollsThisTurn)
        .add("completedGamePlayer", state_.completedGamePlayer);
    if (config_.saves) out.add("TotalNoPlayer_Original", TotalNoPlayer_Original);
    out.add("matchOver", matchOver).add("nextAction", nextAction);
    if (config_.saves) out.add("saveGameTime", saveGameTime);
    out.add("isResultShown", isResultShown);
    if (!config_.leavePopups) return;
    out.add("isQuitPopupOpen", isQuitPopupOpen)
        .add("isSavePopupOpen", isSavePopupOpen)
        .add("isRemoveListOpen", isRemoveListOpen)
        .add("isRemoveConfirmOpen", isRemoveConfirmOpen);
}

// Lists the positions where a token may properly stand, which can be several for one state. An
// invalid cell and tag pair gives an empty list. On the track it adds the spot from the current
// layout and then the spots of each row size from 2 up; sizes 2 and 3 alone add 2 + 3 = 5.
std::vector<engine::Vec2> BoardCore::restingPlaces(int seat, int k) const {
    const int cell = state_.cookery_current[seat][k];
    const int tag = state_.cookeryTag[seat][k];
    if (!isValidTokenState(table_, cell, tag)) return {};
    if (cell >= 1) {
        std::vector<engine::Vec2> spots;
        for (const TokenLayout& l : layoutSharedCell(state_, table_, cell, scale_cookery))
            if (l.seat == seat && l.token == k) spots.push_back(l.position);
        // A token leaving for its home column does not lay out the cell it left: the tokens
        // there keep the spots they had among more.
        for (int n = 2; n <= kMaxShareRow; ++n)
            for (int i = 1; i <= n; ++i)
                spots.push_back(table_.cellPosition[cell] + table_.shareLayout[n].offset[i]);
        return spots;
    }
    // From here the cell is below 1, so the tag tells yard, home column and finish apart. An
    // unfinished token has one place, and its finish spot is 0.
    if (tag != kFinishedTag) return {spotOf(table_, seat, restingPlace(cell, tag, k, 0)).position};
    std::vector<engine::Vec2> spots;
    // The state does not say which finish spot a token took, so all of them are offered.
    for (int n = 1; n <= kTokensPerSeat; ++n)
        spots.push_back(spotOf(table_, seat, {PlaceKind::Finish, n}).position);
    return spots;
}

// Covers all seats up to seats(), including those not in play, so readers must check the state
// before treating a token as active.
std::vector<shell::MatchToken> BoardCore::tokens() const {
    std::vector<shell::MatchToken> out;
    for (int p = 1; p <= seats(); ++p)
        for (int k = 1; k <= kTokensPerSeat; ++k)
            out.push_back(
                {p, k, state_.cookery_current[p][k], tokens_[p][k], restingPlaces(p, k)});
    return out;
}

// The order decides when several flags are set: with both the remove list and its confirmation
// open, the answer is the confirmation. Empty text means no popup is open.
std::string BoardCore::openPopup() const {
    if (isSavePopupOpen) return "save";
    if (isQuitPopupOpen) return "quit";
    if (isRemoveConfirmOpen) return "removeConfirm";
    if (isRemoveListOpen) return "removeList";
    if (isResultShown) return "result";
    return {};
}

// Null unless the die is tagged ready, has come to rest and no popup is open. Needs startPlayArea
// to have run, as die_ is dereferenced.
const engine::Node* BoardCore::rollableDie() const {
    const bool ready = die_->tag() == kDieReady && isIdle(*die_);
    return ready && openPopup().empty() ? die_ : nullptr;
}

bool BoardCore::tokenTappable(int k) const {
    const int cp = state_.currentPlayer;
    // Exactly one action must be running on a highlighted token; with 0 or 2 it does not count as
    // tappable.
    return highlighted_[cp][k] && tokens_[cp][k]->numberOfRunningActions() == 1;
}

// Only the seat on turn is searched, in token order, and an open popup empties the list.
std::vector<const engine::Node*> BoardCore::tappableTokens() const {
    std::vector<const engine::Node*> out;
    if (!openPopup().empty()) return out;
    for (int k = 1; k <= kTokensPerSeat; ++k)
        if (tokenTappable(k)) out.push_back(tokens_[state_.currentPlayer][k]);
    return out;
}

// Finds the token by comparing sprite pointers, then turns its cell and tag into steps from the
// yard. A node that is no token also gives 0, so 0 alone does not prove that a token was found.
int BoardCore::tokenAdvance(const engine::Node* token) const {
    for (int p = 1; p <= seats(); ++p)
        for (int k = 1; k <= kTokensPerSeat; ++k)
            if (tokens_[p][k] == token)
                return stepsFromYard(table_, p, state_.cookery_current[p][k],
                                     state_.cookeryTag[p][k]);
    return 0;
}

}  // namespace ludo
