#include "ludo/PlayArea.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "bridge/CommanBridge.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "ludo/boards.h"
#include "ludo/candidates.h"
#include "ludo/dice.h"
#include "ludo/input_switch.h"
#include "ludo/match_trace.h"
#include "ludo/move.h"
#include "ludo/popup_motion.h"
#include "ludo/ranking.h"
#include "ludo/turn.h"
#include "menus/SettingPanel.h"
#include "saves/saved_game_check.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

using ludo::kTokensPerSeat;

constexpr int kSeats = 4;
constexpr float kBase = 1;  // the mean of the layout factors, 1 in the design space
constexpr int kDieReady = 1;
constexpr int kDieRolling = 2;
constexpr float kDieFrame = 0.05f;
constexpr float kDieGrowth = 1.2f;
constexpr float kDieHalf = 0.2f;
constexpr float kNoMoveWait = 0.3f;
constexpr float kCrownShowWait = 0.2f;
constexpr int kResultWaitSteps = 11;
constexpr float kGoToLevelDelay = 0.5f;
constexpr float kConfirmInput = 0.5f;

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

std::unique_ptr<engine::Scene> PlayArea::createScene() {
    auto scene = engine::Scene::create();
    PlayArea* layer = scene->addChild(std::make_unique<PlayArea>());
    scene->setMainLayer(layer);
    layer->build();
    return scene;
}

PlayArea::PlayArea()
    : engine::LayerColor({255, 255, 255, 255}),
      table_(ludo::board4),
      animator_(ludo::board4, dice_speed, scale_cookery, kBase) {
    setClassName("PlayArea");
}

PlayArea::~PlayArea() {
    *alive_ = false;
}

void PlayArea::build() {
    auto touches = std::make_shared<engine::TouchListener>();
    touches->began = [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); };
    addTouchListener(std::move(touches));
    auto keys = std::make_shared<engine::KeyListener>();
    keys->released = [this](int code) { onKeyReleased(code); };
    addKeyListener(std::move(keys));

    auto background = engine::Sprite::create(numbered("PL_BG_%d.png", GameMode));
    background->setPosition({384, 512});
    background->setScale(kBase);
    addChild(std::move(background));
    addChild(engine::LayerColor::create({0, 0, 0, 100}));

    for (int p = 1; p <= kSeats; ++p) enabledAtStart[p] = isPlayerEnable[p];
    TotalNoPlayer_Original = TotalNoPlayer;

    loadSaveGameData();
    Create_PlayArea();

    CreatePopup();
    CreateRemovePlayerPopup();
    CreateQuitGamePopup();
    CreateSaveGamePopup();

    engine::Audio& audio = engine::director().audio();
    for (const char* sound : {"Change_Sound.mp3", "Button_Click.mp3", "tools_picked.mp3"})
        audio.preloadEffect(sound);

    auto panel = std::make_unique<SettingPanel>();
    panel->setPosition({-320, 450 - LongdeviceScaleYDiff});
    panel->setScale(0);
    settingPanel_ = addChild(std::move(panel), 100);

    auto back = engine::Sprite::create("SG_Back.png");
    back->setPosition({65, 955 - LongdeviceScaleYDiff});
    back->setScale(1, scale_y_dev);
    backButton_ = addChild(std::move(back));
    auto remove = engine::Sprite::create("removeplayer_btn.png");
    remove->setPosition({695, 955 - LongdeviceScaleYDiff});
    remove->setScale(1, scale_y_dev);
    if (TotalNoPlayer - state_.completedGamePlayer <= 2) remove->setScale(0);
    removeButton_ = addChild(std::move(remove));

    // A board that replaced one leaving with input off (play again) starts playable.
    ludo::touchesOn();
}

void PlayArea::Create_PlayArea() {
    matchOver = false;
    auto layer = engine::Layer::create();
    if (isIPhone5) {
        layer->setScaleY(0.76f);
    } else if (isiPhoneX) {
        layer->setScaleY(0.68f);
    }
    boardLayer_ = addChild(std::move(layer));

    for (int p = 1; p <= kSeats; ++p) {
        const ludo::PanelPlace& place = table_.panel[p];
        auto panel = engine::Sprite::create("PA_Panel_0.png");
        panel->setAnchorPoint(place.anchor);
        panel->setFlippedX(place.flipX);
        panel->setFlippedY(place.flipY);
        panel->setPosition(place.position);
        panel->setScale(1.1f * kBase);
        panel->setVisible(isPlayerEnable[p]);
        panels_[p] = boardLayer_->addChild(std::move(panel));
    }
    auto under = engine::Sprite::create("PA_GameBoard1.png");
    under->setPosition({384, 512});
    under->setScale(kBase);
    boardLayer_->addChild(std::move(under));
    auto board = engine::Sprite::create("PA_GameBoard.png");
    board->setPosition({384, 512});
    board->setScale(kBase);
    boardPicture_ = boardLayer_->addChild(std::move(board));

    const engine::Size boardSize = boardPicture_->contentSize();
    for (int p = 1; p <= kSeats; ++p) {
        auto name = engine::Label::create(Player_name_color_wice[p], "arial.ttf", 32);
        name->setScale(kBase);
        name->setScaleX(1.3f);
        name->setPosition(table_.namePosition[p]);
        name->setTextColor({255, 255, 255, 255});
        name->enableOutline({255, 255, 255, 255}, 1);
        name->setVisible(isPlayerEnable[p]);
        name->setRotation(table_.nameRotation[p]);
        names_[p] = boardLayer_->addChild(std::move(name));

        auto character = engine::Sprite::create(numbered("PA_Char_4_%d.png", p));
        character->setPosition({boardSize.width / 2, boardSize.height / 2});
        character->setVisible(false);
        characters_[p] = boardPicture_->addChild(std::move(character));
    }
    for (int p = 1; p <= kSeats; ++p) {
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            auto sprite = animator_.createToken(p, k);
            sprite->setTag(0);
            tokens_[p][k] = boardLayer_->addChild(std::move(sprite), 1);
        }
    }
    startPlayArea();
}

void PlayArea::startPlayArea() {
    if (resuming_) {
        restoreTokens();
    } else {
        dealTokens();
    }
    const int cp = state_.currentPlayer;
    panels_[cp]->setPicture("PA_Panel_1.png");
    auto die = engine::Sprite::create(numbered("Dice_%d.png", state_.currentDiceCount));
    die->setPosition(table_.dicePosition[cp]);
    die->setScale(kBase);
    die->setTag(kDieReady);
    die_ = boardLayer_->addChild(std::move(die));
}

void PlayArea::dealTokens() {
    ludo::dealFreshMatch(state_, table_, isPlayerEnable, engine::sharedRandom());
    for (int p = 1; p <= kSeats; ++p) {
        if (!isPlayerEnable[p]) continue;
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            tokens_[p][k]->setVisible(true);
            syncTag(p, k);
        }
    }
    ludo::trace::deal(ludo::trace::kBoard4, state_, isPlayerEnable, kSeats);
}

void PlayArea::restoreTokens() {
    state_ = restored_.state;
    for (int p = 1; p <= kSeats; ++p) {
        if (!restored_.seatShown[p]) continue;
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            tokens_[p][k]->setVisible(true);
            syncTag(p, k);
        }
    }
    updatePlayAreaInformation();
    ludo::trace::resume(ludo::trace::kBoard4, curPlayareaInfo);
}

// --- a turn

void PlayArea::setToucheOff(float delay) {
    ludo::touchesOff(*this, delay);
}

void PlayArea::setToucheOn(float /*delay*/) {
    ludo::touchesOn();
}

void PlayArea::clickOnDice() {
    using namespace engine::act;
    ++rolls_;
    die_->setTag(kDieRolling);
    const int roll = ludo::rollDice(state_, engine::sharedRandom());
    ludo::trace::roll(state_.currentPlayer, roll);
    std::vector<std::string> frames;
    for (int i = 1; i <= 8; ++i) frames.push_back(numbered("Dice_Run_%d.png", i));
    die_->runAction(
        seq(together(animate(std::move(frames), kDieFrame),
                     seq(scaleTo(kDieHalf, kDieGrowth * kBase), scaleTo(kDieHalf, kBase))),
            callFunc([this, roll] { die_->setPicture(numbered("Dice_%d.png", roll)); }),
            callFunc([this] { checkCookeryIsReadyForRun(); })));
}

void PlayArea::checkCookeryIsReadyForRun() {
    const int cp = state_.currentPlayer;
    ludo::TokenFlags busy{};
    for (int k = 1; k <= kTokensPerSeat; ++k)
        busy[k] = tokens_[cp][k]->numberOfRunningActions() > 0;
    const ludo::MovableTokens movable = ludo::evaluateRoll(state_, busy);
    ludo::trace::candidates(cp, state_.currentDiceCount, movable);
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        if (!movable.token[k]) continue;
        engine::Sprite& t = *tokens_[cp][k];
        animator_.startHighlight(t);
        highlighted_[cp][k] = true;
        const int cell = state_.cookery_current[cp][k];
        if (cell >= 1) t.setLocalZOrder(table_.cellZOrder[cell]);
    }
    if (movable.count == 1) {
        moveCookery(movable.first);
    } else if (movable.count > 1) {
        setToucheOn(0);
    } else {
        using namespace engine::act;
        die_->runAction(seq(delay(kNoMoveWait), callFunc([this] { goNextPlayer(); })));
    }
}

// Every highlight of the seat ends, whatever else its token is doing: a token still walking
// back from a capture must not keep a pulse that would later read as "movable".
void PlayArea::endHighlights(int seat, int movedToken) {
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        if (!highlighted_[seat][k]) continue;
        highlighted_[seat][k] = false;
        engine::Sprite& t = *tokens_[seat][k];
        animator_.endHighlight(t);
        if (k == movedToken) {
            ludo::TokenAnimator::setRestingScale(t, scale_cookery);
            t.setScale(scale_cookery * kBase);
        }
    }
}

void PlayArea::moveCookery(int k) {
    using namespace engine::act;
    setToucheOff(0);
    const int cp = state_.currentPlayer;
    endHighlights(cp, k);
    engine::Sprite& t = *tokens_[cp][k];
    const float d = dice_speed;
    const int fromTag = state_.cookeryTag[cp][k];
    const ludo::TokenMove move = ludo::moveToken(state_, table_, k);
    syncTag(cp, k);
    ludo::trace::move(move, fromTag);
    const int D = move.dice;

    if (move.kind == ludo::MoveKind::LeaveYard) {
        // A walk back from a capture that has not ended yet is cut short at the yard.
        if (t.numberOfRunningActions() > 0) {
            t.stopAllActions();
            t.setPosition(animator_.spotPosition(cp, {ludo::PlaceKind::Yard, k}));
        }
        const int start = move.cell;
        animator_.queueMove(t, move, [this, k, start, &t](const ludo::Place&) {
            checkCookeryEffect(k, 1);
            ludo::playSound("tools_picked.mp3");
            t.setLocalZOrder(table_.cellZOrder[start]);
        });
        setToucheOff(static_cast<float>(move.durationInSteps()) * d);
        return;
    }

    const float wait = static_cast<float>(move.durationInSteps()) * d;
    animator_.queueMove(t, move, [](const ludo::Place& place) {
        ludo::playSound(place.kind == ludo::PlaceKind::Finish ? "achievement.mp3"
                                                              : "tools_picked.mp3");
    });
    if (move.kind == ludo::MoveKind::Track) {
        const int type = D == 6 ? 1 : 2;
        die_->runAction(seq(delay(wait), callFunc([this, k, type, cp, &t] {
                                checkCookeryEffect(k, type);
                                const int cell = state_.cookery_current[cp][k];
                                const int tag = state_.cookeryTag[cp][k];
                                t.setLocalZOrder(tag == 0 ? table_.cellZOrder[cell]
                                                          : table_.homeColumnZOrder[cp][tag]);
                            })));
    } else if (move.seatFinished) {
        seatFinishes(move);
    } else if (move.reachedFinish) {
        const int z = table_.finishZOrder[cp][move.finishSpot];
        die_->runAction(seq(delay(wait), callFunc([this, z, &t] {
                                die_->setTag(kDieReady);
                                t.setLocalZOrder(z);
                            })));
    } else {
        const int z = table_.homeColumnZOrder[cp][move.tag];
        die_->runAction(seq(delay(wait), callFunc([this, D, z, &t] {
                                if (D != 6) {
                                    goNextPlayer();
                                } else {
                                    die_->setTag(kDieReady);
                                }
                                t.setLocalZOrder(z);
                            })));
    }
    setToucheOff(wait);
    if (move.relayoutDepartedCell) checkCookeryPosition(move.fromCell);
}

void PlayArea::checkCookeryEffect(int k, int type) {
    const int cp = state_.currentPlayer;
    const std::vector<ludo::Capture> caught = ludo::captureAt(state_, table_, cp, k);
    if (!caught.empty()) {
        for (const ludo::Capture& c : caught) {
            ludo::trace::capture(c, cp);
            moveBackCookery(c.token, c.seat, c.cell);
        }
        return;
    }
    if (state_.cookeryTag[cp][k] == 0) checkCookeryPosition(state_.cookery_current[cp][k]);
    if (type == 1) {
        die_->setTag(kDieReady);
        setToucheOn(0);
    } else {
        goNextPlayer();
    }
}

void PlayArea::moveBackCookery(int k, int seat, int cell) {
    ludo::playSound("cookeryback.m4a");
    syncTag(seat, k);
    const ludo::Capture capture{seat, k, cell, ludo::walkBackPath(table_, seat, cell)};
    const int roll = rolls_;
    const float off = animator_.queueWalkBack(*tokens_[seat][k], capture, [this, roll] {
        if (roll == rolls_) die_->setTag(kDieReady);
    });
    setToucheOff(off);
}

void PlayArea::checkCookeryPosition(int cell) {
    for (const ludo::TokenLayout& layout :
         ludo::layoutSharedCell(state_, table_, cell, scale_cookery)) {
        highlighted_[layout.seat][layout.token] = false;
        animator_.applyLayout(*tokens_[layout.seat][layout.token], layout);
    }
}

void PlayArea::goNextPlayer() {
    if (!matchOver) {
        panels_[state_.currentPlayer]->setPicture("PA_Panel_0.png");
        ludo::passTurn(state_, isPlayerEnable, kSeats);
        const int cp = state_.currentPlayer;
        panels_[cp]->setPicture("PA_Panel_1.png");
        die_->setPicture(numbered("Dice_%d.png", state_.currentDiceCount));
        die_->setPosition(table_.dicePosition[cp]);
        die_->setTag(kDieReady);
        ludo::trace::turn(cp);
    }
    setToucheOn(0);
}

// --- finishing and the result

void PlayArea::addCrown(int seat, int rank, bool restored) {
    using namespace engine::act;
    auto crown = engine::Sprite::create(numbered("_sp_taj_%d.png", rank));
    crown->setPosition(table_.crownPosition[seat]);
    crown->setScale((restored ? 0.9f : 1.0f) * kBase);
    crown->setVisible(restored);
    auto star = engine::Sprite::create("star_lighting.png");
    const engine::Size size = crown->contentSize();
    star->setPosition(restored ? engine::Vec2{size.width / 2, size.height / 2}
                               : engine::Vec2{135.5f, 105});
    star->setScale(restored ? 0.6f : 0.7f);
    star->runAction(repeatForever(rotateBy(0.1f, 10)));
    crown->addChild(std::move(star), -1);
    crowns_[seat] = boardLayer_->addChild(std::move(crown));
}

void PlayArea::seatFinishes(const ludo::TokenMove& move) {
    using namespace engine::act;
    const int cp = move.seat;
    const float wait = static_cast<float>(move.durationInSteps()) * dice_speed;
    const ludo::SeatFinish finish = ludo::finishSeat(state_, cp, TotalNoPlayer);
    ludo::trace::finish(cp, finish.rank);
    if (finish.removalClosed) removeButton_->setScale(0);
    addCrown(cp, finish.rank, false);
    isPlayerEnable[cp] = false;

    engine::Sprite* t = tokens_[cp][move.token];
    const int z = table_.finishZOrder[cp][move.finishSpot];
    die_->runAction(seq(delay(wait), callFunc([this, t, z] {
                            goNextPlayer();
                            t->setLocalZOrder(z);
                        })));
    crowns_[cp]->runAction(seq(delay(wait), delay(kCrownShowWait), show()));
    scheduleOnce([this] { showAd(); }, wait + kCrownShowWait, "showAd");
    result_.fillRow(state_.completedGamePlayer, cp, Player_name_color_wice[cp]);
    setToucheOff(wait);
    if (finish.matchOver) DisplayPopup();
}

void PlayArea::CreatePopup() {
    result_.create(*this, TotalNoPlayer_Original, Player_name_color_wice);
}

void PlayArea::DisplayPopup() {
    matchOver = true;
    if (resuming_) CommanBridge::getInstance().resumedMatchEnded();
    settingPanel_->disableAll();
    isResultShown = true;
    result_.showRows(ludo::resultRows(state_, isPlayerEnable, kSeats), Player_name_color_wice);
    result_.open(static_cast<float>(kResultWaitSteps) * dice_speed);
    std::vector<ludo::trace::ResultLine> lines;
    for (const auto& row : result_.shownRows()) lines.push_back({row.seat, row.name, row.verdict});
    ludo::trace::result(lines);
}

void PlayArea::showAd() {
    engine::director().pushScene(LoadingScreen::createScene(shell::kPopBack));
}

void PlayArea::share() {
    CommanBridge::getInstance().showLoadingBar();
    if (engine::Scene* s = scene()) s->setScaleY(1);
    std::weak_ptr<bool> alive = alive_;
    engine::director().captureScreen("Saved_Image.png",
                                     [this, alive](bool ok, const std::string& path) {
                                         if (const auto a = alive.lock(); a && *a)
                                             afterCaptured(ok, path);
                                     });
}

void PlayArea::afterCaptured(bool succeeded, const std::string& path) {
    if (!succeeded) return;
    CommanBridge::getInstance().openShareSheet(path.c_str());
    const float ratio = CommanBridge::GetFloatUserDefault("AdScaleRatio");
    // A missing key reads 0, which would squeeze the scene to nothing.
    if (ratio > 0 && ratio < 1) {
        if (engine::Scene* s = scene()) s->setScaleY(ratio);
    }
}

void PlayArea::goToLevel(float /*delay*/) {
    if (leaving_) return;  // two leaving touches in one frame leave once
    if (nextAction == 1) {
        leaving_ = true;
        engine::director().replaceScene(LoadingScreen::createScene(shell::kMultiplayerSetup));
    } else if (nextAction == 2) {
        leaving_ = true;
        TotalNoPlayer = TotalNoPlayer_Original;
        for (int p = 1; p <= kSeats; ++p) isPlayerEnable[p] = enabledAtStart[p];
        engine::director().replaceScene(PlayArea::createScene());
    }
}

// --- remove-player, quit and save popups

void PlayArea::buttonClickAction(engine::Node* button) {
    if (button) ludo::buttonClickAction(*button);
}

void PlayArea::CreateRemovePlayerPopup() {
    remove_.create(*this, kSeats, Player_name_color_wice);
}

void PlayArea::DisplayRemovePlayerPopup(int type, int seat) {
    if (type == 1) {
        setToucheOff(ludo::kPopupOpenInput);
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

void PlayArea::CloseRemovePlayerPopup(int type) {
    if (type != 1 && type != 2) return;
    setToucheOff(ludo::kPopupCloseInput);
    settingPanel_->enableAll();
    if (type == 1) {
        isRemoveListOpen = false;
        remove_.closeList();
    } else {
        isRemoveConfirmOpen = false;
        remove_.closeConfirmation();
    }
}

void PlayArea::RemovePlayer(int p) {
    if (p < 1 || p > kSeats) return;
    isPlayerEnable[p] = false;
    for (int k = 1; k <= kTokensPerSeat; ++k) {
        engine::Sprite& t = *tokens_[p][k];
        highlighted_[p][k] = false;
        t.stopAllActions();
        if (engine::Node* marker = t.childByTag(ludo::kMarkerTag)) marker->setVisible(false);
        t.setVisible(false);
        state_.cookeryTag[p][k] = ludo::kRemovedTag;
        state_.cookery_current[p][k] = ludo::kInYard;
        syncTag(p, k);
    }
    characters_[p]->setVisible(true);
    result_.hideRow(TotalNoPlayer);
    --TotalNoPlayer;
    result_.makeLoserRow(TotalNoPlayer);
    if (TotalNoPlayer - state_.completedGamePlayer <= 2) removeButton_->setScale(0);
    ludo::trace::remove(p);
    if (p == state_.currentPlayer) goNextPlayer();
    CloseRemovePlayerPopup(2);
}

void PlayArea::CreateQuitGamePopup() {
    quit_.create(*this);
    isResultShown = false;
}

void PlayArea::DisplayQuitGamePopup() {
    setToucheOff(ludo::kPopupOpenInput);
    settingPanel_->disableAll();
    isQuitPopupOpen = true;
    quit_.open();
}

void PlayArea::CloseQuitGamePopup() {
    setToucheOff(ludo::kPopupCloseInput);
    settingPanel_->enableAll();
    isQuitPopupOpen = false;
    quit_.close();
}

void PlayArea::CreateSaveGamePopup() {
    save_.create(*this);
}

void PlayArea::DisplaySaveGamePopup() {
    setToucheOff(ludo::kPopupOpenInput);
    settingPanel_->disableAll();
    isSavePopupOpen = true;
    saveGameTime = CommanBridge::getInstance().getCurrentDateTime();
    save_.open(saveGameTime);
}

// --- snapshot and resume

// As drawn, except that a token caught in a pulse or a walk back is kept where it comes to rest:
// a resumed match should not show a token frozen half-way.
ludo::TokenViews PlayArea::tokenViews() const {
    ludo::TokenViews views{};
    for (int p = 1; p <= kSeats; ++p) {
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            const engine::Sprite& t = *tokens_[p][k];
            ludo::TokenView& v = views[p][k];
            v = {t.position(), t.scale(), t.localZOrder(), t.isVisible()};
            if (t.numberOfRunningActions() == 0) continue;
            v.scale = kBase * ludo::TokenAnimator::restingScale(t);
            if (state_.cookery_current[p][k] == ludo::kInYard) {
                v.position = animator_.spotPosition(p, {ludo::PlaceKind::Yard, k});
                v.zOrder = 1;
            }
        }
    }
    return views;
}

void PlayArea::saveGameData() {
    ludo::SnapshotScene scene;
    scene.TotalNoPlayer_Original = TotalNoPlayer_Original;
    scene.TotalNoPlayer = TotalNoPlayer;
    scene.saveGameTime = saveGameTime;
    for (int p = 1; p <= kSeats; ++p) {
        scene.names[p] = Player_name_color_wice[p];
        scene.isPlayerEnable[p] = isPlayerEnable[p];
    }
    const playareaInfo record = ludo::takeSnapshot(state_, tokenViews(), scene, table_);
    // A match that is over (one seat left) could never be played on: it is not kept.
    if (const auto why = saves::whyUnplayable(record)) {
        engine::log("PlayArea: the match is not saved: %s", why->c_str());
    } else {
        gameSaveData.push_back(record);
        const int count = static_cast<int>(gameSaveData.size());
        ludo::trace::save(count - 1, count);
        if (resuming_) {
            CommanBridge::getInstance().resumedMatchEnded();  // the new record replaces it
        } else {
            CommanBridge::getInstance().savedGamesChanged();
        }
    }
    nextAction = 1;
    goToLevel(0);
}

void PlayArea::leaveWithoutSaving() {
    if (resuming_) CommanBridge::getInstance().resumedMatchEnded();
    nextAction = 1;
    goToLevel(0);
}

void PlayArea::loadSaveGameData() {
    if (!isLoadSaveGame) return;
    const playareaInfo& record = curPlayareaInfo;
    std::optional<std::string> why = saves::whyUnplayable(record);
    if (!why && record.TotalNoPlayer_Original > kSeats)
        why = "it was taken on the " + std::to_string(record.TotalNoPlayer_Original) +
              "-player board";
    if (why) {
        engine::log("PlayArea: the saved match cannot be resumed (%s); a new match is dealt",
                    why->c_str());
        // The seats the menus left, or the first ones when fewer than two are left.
        int enabled = 0;
        for (int p = 1; p <= kSeats; ++p) enabled += isPlayerEnable[p] ? 1 : 0;
        if (enabled < 2) {
            enabled = std::clamp(TotalNoPlayer, 2, kSeats);
            for (int p = 1; p <= kSeats; ++p) isPlayerEnable[p] = p <= enabled;
        }
        TotalNoPlayer = enabled;
        TotalNoPlayer_Original = enabled;
        for (int p = 1; p <= kSeats; ++p) enabledAtStart[p] = isPlayerEnable[p];
        return;
    }
    restored_ = ludo::restoreSnapshot(record, table_, scale_cookery);
    resuming_ = true;
    TotalNoPlayer_Original = record.TotalNoPlayer_Original;
    TotalNoPlayer = record.TotalNoPlayer;
    state_.currentPlayer = record.currentPlayer;
    state_.currentDiceCount = record.currentDiceCount;
    state_.completedGamePlayer = record.completedGamePlayer;
    for (int p = 1; p <= kSeats; ++p) {
        isPlayerEnable[p] = record.isPlayerEnable[p];
        Player_name_color_wice[p] = record.name[p];
        state_.playerWinSequence[p] = record.playerWinSequence[p];
    }
    if (restored_.viewsReplaced > 0)
        engine::log(
            "PlayArea: %d token(s) of the saved match had no drawable size or place and "
            "stand where their state puts them",
            restored_.viewsReplaced);
}

void PlayArea::updatePlayAreaInformation() {
    for (int p = 1; p <= kSeats; ++p) {
        if (!restored_.seatShown[p]) {
            for (int k = 1; k <= kTokensPerSeat; ++k) {
                tokens_[p][k]->setVisible(false);
                syncTag(p, k);
            }
            characters_[p]->setVisible(true);
            continue;
        }
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            engine::Sprite& t = *tokens_[p][k];
            if (t.numberOfRunningActions() > 0) t.stopAllActions();
            const ludo::TokenView& v = restored_.views[p][k];
            t.setPosition(v.position);
            t.setScale(v.scale);
            // The end of a pulse returns to the name's size, so it must be the size drawn.
            ludo::TokenAnimator::setRestingScale(t, v.scale / kBase);
            t.setLocalZOrder(v.zOrder);
        }
        if (const int rank = state_.playerWinSequence[p]; rank != 0) addCrown(p, rank, true);
    }
}

// --- input

void PlayArea::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    if (keyCode != engine::kKeyBack) return;
    if (isSavePopupOpen) {
        leaveWithoutSaving();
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

void PlayArea::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    const engine::Vec2 at = touches.back().location;
    if (isSavePopupOpen || isQuitPopupOpen || isRemoveConfirmOpen || isRemoveListOpen ||
        isResultShown) {
        touchPopups(at);
    } else {
        touchBoard(at);
    }
}

void PlayArea::touchPopups(engine::Vec2 at) {
    using ludo::isIdle;
    using ludo::isPressed;
    const auto popupButton = [at](const engine::Node* button, const engine::Node* picture) {
        return isPressed(*button, at) && isIdle(*picture);
    };
    if (isSavePopupOpen) {
        if (popupButton(save_.noButton(), save_.picture())) {
            buttonClickAction(save_.noButton());
            leaveWithoutSaving();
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
        if (!isIdle(*remove_.listPanel()) || !isIdle(*remove_.confirmPanel())) return;
        for (int p = 1; p <= kSeats; ++p) {
            engine::Node* row = remove_.rowButton(p);
            if (!ludo::isTouched(*row, at) || !isPlayerEnable[p]) continue;
            buttonClickAction(row);
            DisplayRemovePlayerPopup(2, p);
            return;
        }
    } else if (isResultShown) {
        const auto leave = [this](engine::Node* button, int action) {
            nextAction = action;
            setToucheOff(0);
            buttonClickAction(button);
            unschedule("goToLevel");
            scheduleOnce([this] { goToLevel(0); }, kGoToLevelDelay, "goToLevel");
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
}

bool PlayArea::removeButtonShown() const {
    return removeButton_->scaleX() != 0 && removeButton_->scaleY() != 0;
}

bool PlayArea::tokenTappable(int k) const {
    const int cp = state_.currentPlayer;
    return highlighted_[cp][k] && tokens_[cp][k]->numberOfRunningActions() == 1;
}

void PlayArea::touchBoard(engine::Vec2 at) {
    if (ludo::isPressed(*die_, at) && die_->tag() == kDieReady) {
        setToucheOff(0);
        ludo::playSound("Dice.mp3");
        clickOnDice();
    } else if (removeButtonShown() && ludo::isPressed(*removeButton_, at)) {
        setToucheOff(0);
        buttonClickAction(removeButton_);
        DisplayRemovePlayerPopup(1, 0);
    } else if (ludo::isPressed(*backButton_, at)) {
        setToucheOff(0);
        buttonClickAction(backButton_);
        DisplayQuitGamePopup();
    } else {
        const int cp = state_.currentPlayer;
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            if (!tokenTappable(k) || !ludo::isTouched(*tokens_[cp][k], at)) continue;
            setToucheOff(0);
            moveCookery(k);
            return;
        }
    }
}

// --- what the automation reads

void PlayArea::writeMatchFields(shell::MatchFields& out) const {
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
        .add("completedGamePlayer", state_.completedGamePlayer)
        .add("TotalNoPlayer_Original", TotalNoPlayer_Original)
        .add("matchOver", matchOver)
        .add("nextAction", nextAction)
        .add("saveGameTime", saveGameTime)
        .add("isResultShown", isResultShown)
        .add("isQuitPopupOpen", isQuitPopupOpen)
        .add("isSavePopupOpen", isSavePopupOpen)
        .add("isRemoveListOpen", isRemoveListOpen)
        .add("isRemoveConfirmOpen", isRemoveConfirmOpen);
}

std::vector<shell::MatchToken> PlayArea::tokens() const {
    std::vector<shell::MatchToken> out;
    for (int p = 1; p <= kSeats; ++p)
        for (int k = 1; k <= kTokensPerSeat; ++k)
            out.push_back({p, k, state_.cookery_current[p][k], tokens_[p][k]});
    return out;
}

std::string PlayArea::openPopup() const {
    if (isSavePopupOpen) return "save";
    if (isQuitPopupOpen) return "quit";
    if (isRemoveConfirmOpen) return "removeConfirm";
    if (isRemoveListOpen) return "removeList";
    if (isResultShown) return "result";
    return {};
}

const engine::Node* PlayArea::rollableDie() const {
    const bool ready = die_->tag() == kDieReady && ludo::isIdle(*die_);
    return ready && openPopup().empty() ? die_ : nullptr;
}

std::vector<const engine::Node*> PlayArea::tappableTokens() const {
    std::vector<const engine::Node*> out;
    if (!openPopup().empty()) return out;
    for (int k = 1; k <= kTokensPerSeat; ++k)
        if (tokenTappable(k)) out.push_back(tokens_[state_.currentPlayer][k]);
    return out;
}
