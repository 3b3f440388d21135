// The popups of a Ludo board (result, remove player, quit, save), leaving the match, sharing the
// result, and the routing of touches and the back key.
#include <memory>
#include <string>
#include <vector>

#include "bridge/CommanBridge.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ludo/board_core.h"
#include "ludo/match_trace.h"
#include "ludo/share_capture.h"
#include "ludo/popup_motion.h"
#include "ludo/ranking.h"
#include "menus/SettingPanel.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace ludo {

namespace {

constexpr int kResultWaitSteps = 11;
constexpr float kGoToLevelDelay = 0.5f;
constexpr float kConfirmInput = 0.5f;
constexpr float kAdAfterResult = 0.5f;

}  // namespace

std::string BoardScene::seatName(int seat) const {
    return Player_name_color_wice[seat];
}

// Built for the number of seats the match started with, not for those still playing.
void BoardCore::CreatePopup() {
    result_.create(owner_, TotalNoPlayer_Original, Player_name_color_wice, config_.result);
}

// Order matters: the rows are filled before the popup opens, and the trace is written last because
// it reads the rows back from the popup.
void BoardCore::DisplayPopup() {
    matchOver = true;
    if (resuming_) CommanBridge::getInstance().resumedMatchEnded();
    settingPanel_->disableAll();
    isResultShown = true;
    // Both the popup and the ad count from this wait. With a dice_speed of 0.1 the popup gets 11 *
    // 0.1 = 1.1 s, and an AfterResult ad comes at 1.6 s.
    const float wait = static_cast<float>(kResultWaitSteps) * dice_speed;
    // A match that ends at its first finish filled every row then.
    if (config_.end == MatchEnd::OneLeft)
        result_.showRows(resultRows(state_, isPlayerEnable, seats()), Player_name_color_wice);
    result_.open(wait);
    if (config_.ad == AdMoment::AfterResult)
        owner_.scheduleOnce([this] { showAd(); }, wait + kAdAfterResult, "showAd");
    std::vector<trace::ResultLine> lines;
    for (const auto& row : result_.shownRows()) lines.push_back({row.seat, row.name, row.verdict});
    trace::result(lines);
}

void BoardCore::showAd() {
    // Pushed, not replaced, so the board and its result popup stay on the scene stack underneath.
    engine::director().pushScene(LoadingScreen::createScene(shell::kPopBack));
}

void BoardCore::share() {
    // The callback captures a bare `this`, valid only while the board lives, so alive_ goes along
    // with it as the board's lifetime marker.
    captureForSharing(alive_, [this](bool ok, const std::string& path) { afterCaptured(ok, path); });
}

void BoardCore::afterCaptured(bool succeeded, const std::string& path) {
    if (succeeded) openShareSheet(path);
}

// Acts on nextAction, which the caller must set first: 1 goes home, 2 plays again, and other
// values do nothing and leave leaving_ unset. The delay is ignored; touchResult does its waiting
// with a timer.
void BoardCore::goToLevel(float /*delay*/) {
    if (leaving_) return;  // two leaving touches in one frame leave once
    if (nextAction == 1) {
        leaving_ = true;
        engine::director().replaceScene(LoadingScreen::createScene(config_.homeDestination));
    } else if (nextAction == 2) {
        leaving_ = true;
        // RemovePlayer changes these globals, and they outlive the scene, so they are put back
        // before againScene() is called. With OriginalSeats, a match begun by four that lost one
        // goes from 3 back to 4.
        if (config_.again == Again::OriginalSeats) TotalNoPlayer = TotalNoPlayer_Original;
        for (int p = 1; p <= table_.seats; ++p) isPlayerEnable[p] = enabledAtStart[p];
        engine::director().replaceScene(scene_.againScene());
    }
}

void BoardCore::leaveUnsaved() {
    if (resuming_) CommanBridge::getInstance().resumedMatchEnded();
    nextAction = 1;
    goToLevel(0);
}

// --- remove-player, quit and save popups

void BoardCore::buttonClickAction(engine::Node* button) {
    // The ludo:: is needed: without it the name would find this member instead of the free
    // function. A null button is ignored.
    if (button) ludo::buttonClickAction(*button);
}

void BoardCore::CreateRemovePlayerPopup() {
    remove_.create(owner_, seats(), Player_name_color_wice, config_.removeList);
}

// Type 1 opens the list and ignores the seat. Type 2 moves on to the confirmation for that seat,
// with seat 0 meaning none chosen; the settings panel is still disabled from the list step.
void BoardCore::DisplayRemovePlayerPopup(int type, int seat) {
    if (type == 1) {
        setToucheOff(kPopupOpenInput);
        settingPanel_->disableAll();
        isRemoveListOpen = true;
        remove_.openList(isPlayerEnable);
    } else if (type == 2 && seat != 0) {
        setToucheOff(kConfirmInput);
        isRemoveListOpen = false;
        isRemoveConfirmOpen = true;
        remove_.openConfirmation(seat);
    }
}

void BoardCore::CloseRemovePlayerPopup(int type) {
    // Unknown types leave before input is switched off. Closing the confirmation returns to the
    // board, not to the list, whose flag was cleared when the confirmation opened.
    if (type != 1 && type != 2) return;
    setToucheOff(kPopupCloseInput);
    settingPanel_->enableAll();
    if (type == 1) {
        isRemoveListOpen = false;
        remove_.closeList();
    } else {
        isRemoveConfirmOpen = false;
        remove_.closeConfirmation();
    }
}

// Takes a seat out in the middle of a match. The seat is disabled and its tokens cleared before
// the turn moves on, so goNextPlayer already sees the match without it.
void BoardCore::RemovePlayer(int p) {
    if (p < 1 || p > seats()) return;
    isPlayerEnable[p] = false;
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        engine::Sprite& t = *tokens_[p][k];
        highlighted_[p][k] = false;
        // Stops a walk or highlight in progress, which would otherwise go on changing a token that
        // is out of the game.
        t.stopAllActions();
        if (engine::Node* marker = t.childByTag(kMarkerTag)) marker->setVisible(false);
        t.setVisible(false);
        // The match state is written first, since syncTag copies the tag from it to the sprite.
        state_.cookeryTag[p][k] = kRemovedTag;
        state_.cookery_current[p][k] = kInYard;
        syncTag(p, k);
    }
    scene_.showSeatLeft(p);
    // The count is lowered between these two calls on purpose. With four players, row 4 is hidden,
    // the count drops to 3 and row 3 becomes the loser's row.
    result_.hideRow(TotalNoPlayer);
    --TotalNoPlayer;
    result_.makeLoserRow(TotalNoPlayer);
    // Removing needs more than two seats still racing: with 3 left and 1 of them finished, 3 - 1 =
    // 2 hides the button. Zero scale is what removeButtonShown() tests for.
    if (TotalNoPlayer - state_.completedGamePlayer <= 2) removeButton_->setScale(0);
    trace::remove(p);
    if (p == state_.currentPlayer) goNextPlayer();
    CloseRemovePlayerPopup(2);
}

void BoardCore::CreateQuitGamePopup() {
    quit_.create(owner_);
    isResultShown = false;
}

void BoardCore::DisplayQuitGamePopup() {
    setToucheOff(kPopupOpenInput);
    settingPanel_->disableAll();
    isQuitPopupOpen = true;
    quit_.open();
}

void BoardCore::CloseQuitGamePopup() {
    setToucheOff(kPopupCloseInput);
    settingPanel_->enableAll();
    isQuitPopupOpen = false;
    quit_.close();
}

void BoardCore::CreateSaveGamePopup() {
    save_.create(owner_);
}

void BoardCore::DisplaySaveGamePopup() {
    setToucheOff(kPopupOpenInput);
    settingPanel_->disableAll();
    isSavePopupOpen = true;
    // Read once at opening and kept, so the time shown in the popup is the one held in
    // saveGameTime.
    saveGameTime = CommanBridge::getInstance().getCurrentDateTime();
    save_.open(saveGameTime);
}

// --- input

void BoardCore::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    if (keyCode != engine::kKeyBack) return;
    // LeaveAtOnce comes before any popup check, so it leaves even with one open. Otherwise back
    // acts like No on the save popup, leaving without saving, and closes the quit or remove
    // popups.
    if (config_.backKey == BackKey::LeaveAtOnce) {
        leaveUnsaved();
    } else if (isSavePopupOpen) {
        leaveUnsaved();
    } else if (isQuitPopupOpen) {
        CloseQuitGamePopup();
    } else if (isRemoveConfirmOpen) {
        CloseRemovePlayerPopup(2);
    } else if (isRemoveListOpen) {
        CloseRemovePlayerPopup(1);
    } else {
        DisplayQuitGamePopup();
    }
}

void BoardCore::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    // When several touches arrive together, just the last one counts.
    const engine::Vec2 at = touches.back().location;
    const std::string open = openPopup();
    if (open == "result") {
        touchResult(at);
    } else if (!open.empty()) {
        touchPopups(at);
    } else {
        touchBoard(at);
    }
}

void BoardCore::touchPopups(engine::Vec2 at) {
    // A button answers only while its popup's picture is idle, so taps during the opening or
    // closing motion are dropped.
    const auto popupButton = [at](const engine::Node* button, const engine::Node* picture) {
        return isPressed(*button, at) && isIdle(*picture);
    };
    if (isSavePopupOpen) {
        if (popupButton(save_.noButton(), save_.picture())) {
            buttonClickAction(save_.noButton());
            leaveUnsaved();
        } else if (popupButton(save_.yesButton(), save_.picture())) {
            buttonClickAction(save_.yesButton());
            saveGameData();
        }
    } else if (isQuitPopupOpen) {
        if (popupButton(quit_.noButton(), quit_.picture())) {
            buttonClickAction(quit_.noButton());
            CloseQuitGamePopup();
        } else if (popupButton(quit_.yesButton(), quit_.picture())) {
            buttonClickAction(quit_.yesButton());
            // Close first, then open: closing enables the settings panel and opening disables it
            // again. The other way round, the panel would stay active under the save popup.
            CloseQuitGamePopup();
            DisplaySaveGamePopup();
        }
    } else if (isRemoveConfirmOpen) {
        if (popupButton(remove_.noButton(), remove_.confirmPanel())) {
            buttonClickAction(remove_.noButton());
            CloseRemovePlayerPopup(2);
        } else if (popupButton(remove_.yesButton(), remove_.confirmPanel())) {
            buttonClickAction(remove_.yesButton());
            RemovePlayer(remove_.seatToRemove());
        }
    } else if (isRemoveListOpen) {
        if (popupButton(remove_.closeButton(), remove_.listPanel())) {
            buttonClickAction(remove_.closeButton());
            CloseRemovePlayerPopup(1);
            return;
        }
        // Both panels must be at rest, so a row can't be picked while the list or the confirmation
        // is still moving.
        if (!isIdle(*remove_.listPanel()) || !isIdle(*remove_.confirmPanel())) return;
        for (int p = 1; p <= seats(); ++p) {
            engine::Node* row = remove_.rowButton(p);
            // Rows of seats that are already out are skipped, and the first matching row ends the
            // search.
            if (!isTouched(*row, at) || !isPlayerEnable[p]) continue;
            buttonClickAction(row);
            DisplayRemovePlayerPopup(2, p);
            return;
        }
    }
}

void BoardCore::touchResult(engine::Vec2 at) {
    // Notes the choice at once but leaves half a second later. Dropping the pending timer first
    // means a second press restarts the wait and its action wins, so there is one departure.
    const auto leave = [this](engine::Node* button, int action) {
        nextAction = action;
        setToucheOff(0);
        buttonClickAction(button);
        owner_.unschedule("goToLevel");
        owner_.scheduleOnce([this] { goToLevel(0); }, kGoToLevelDelay, "goToLevel");
    };
    if (isPressed(*result_.homeButton(), at)) {
        leave(result_.homeButton(), 1);
    } else if (isPressed(*result_.replayButton(), at)) {
        leave(result_.replayButton(), 2);
    } else if (isPressed(*result_.shareButton(), at)) {
        buttonClickAction(result_.shareButton());
        share();
    }
}

bool BoardCore::removeButtonShown() const {
    // The button is hidden by scale rather than by visibility, and the pointer may be null.
    return removeButton_ && removeButton_->scaleX() != 0 && removeButton_->scaleY() != 0;
}

void BoardCore::touchBoard(engine::Vec2 at) {
    // Gates the die and the tokens only; the remove and back buttons also work while no person is
    // on turn.
    const bool person = scene_.personOnTurn();
    // The ready tag keeps a touch on a die that is already rolling from starting another roll.
    if (person && isPressed(*die_, at) && die_->tag() == kDieReady) {
        if (config_.rollStart == RollStart::OnDieTouch) {
            setToucheOff(0);
            playSound("Dice.mp3");
        }
        clickOnDice();
    } else if (removeButtonShown() && isPressed(*removeButton_, at)) {
        setToucheOff(0);
        buttonClickAction(removeButton_);
        DisplayRemovePlayerPopup(1, 0);
    } else if (backButton_ && isPressed(*backButton_, at)) {
        setToucheOff(0);
        buttonClickAction(backButton_);
        DisplayQuitGamePopup();
    } else if (person) {
        const int cp = state_.currentPlayer;
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            // Only the current seat's tokens are tried, in order, and the first tappable one hit
            // moves. If tokens 1 and 3 overlap under the finger and both may move, token 1 goes.
            if (!tokenTappable(k) || !isTouched(*tokens_[cp][k], at)) continue;
            // Input goes off before the move starts, so a further touch can't send a second token
            // on the same roll.
            setToucheOff(0);
            moveCookery(k);
            return;
        }
    }
}

}  // namespace ludo
