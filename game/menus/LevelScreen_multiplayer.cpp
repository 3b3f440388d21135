/*
 * Sets up a match of several people, or resumes a saved one. The chosen player count decides which
 * panel is shown and how a touch is read: pairs for two players, colour tokens for three, name
 * rows for each count. Names, colours and the pair live in globals that the match scene is started
 * from, so Play first ends editing, then applies the seats and stores the names. While the
 * saved-games list is open it takes over touches and the back key.
 */
#include "menus/LevelScreen_multiplayer.h"

#include <utility>

#include "bridge/CommanBridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "ludo/popup_motion.h"
#include "menus/choice_screen.h"
#include "menus/match_scenes.h"
#include "menus/menu_button.h"
#include "menus/seat_setup.h"
#include "shell/LoadingScreen.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

using engine::Vec2;

constexpr Vec2 kCentre{384, 512};
constexpr Vec2 kFrameAt{384, 472};
constexpr Vec2 kPlayAt{384, 82};
constexpr Vec2 kSavedGamesAt{384, -50};
constexpr Vec2 kIconOnButton{61, 60};
constexpr float kCountButtonY = 865;
// Both rows are centred on x 384: Ludo's five buttons run from 84 to 684, the three for Snakes and
// Ladders from 204 to 564.
constexpr float kLudoCountX = 84, kLudoCountStep = 150;
constexpr float kSnakesCountX = 204, kSnakesCountStep = 180;
constexpr uint8_t kChosenOpacity = 150;
constexpr uint8_t kOtherOpacity = 255;

constexpr int kLudo = 1;
constexpr int kLudoMaxPlayers = 6;
constexpr int kSnakesMaxPlayers = 4;
// All six entries are stored whatever the player count, so names beyond the current match are kept
// as well.
constexpr int kStoredPlayers = 6;

std::string key(const char* pattern, int n) {
    return menus::numbered(pattern, n);
}

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen_multiplayer::createScene() {
    auto scene = engine::Scene::create();
    scene->setMainLayer(scene->addChild(std::make_unique<LevelScreen_multiplayer>()));
    return scene;
}

LevelScreen_multiplayer::LevelScreen_multiplayer() {
    setClassName("LevelScreen_multiplayer");
    GameType = 2;
    // Clears what an earlier resumed match left behind; playGame sets it again.
    isLoadSaveGame = false;

    menus::listen(
        *this, [this](const std::vector<engine::Touch>& t) { onTouchesBegan(t); },
        [this](int keyCode) { onKeyReleased(keyCode); },
        [this](const std::vector<engine::Touch>& t) { onTouchesEnded(t); });

    // The colours come from the store; a broken set would show a panel with missing frames
    // and let two players share a colour.
    if (!menus::areThreePlayerColours(_3_PlayerSelectedColor)) {
        engine::log(
            "Three-player colours %d, %d, %d are not three different colours of 1 to 4; "
            "using 1, 2, 3",
            _3_PlayerSelectedColor[1], _3_PlayerSelectedColor[2], _3_PlayerSelectedColor[3]);
        // Only entries 1 to 3 are replaced. This must happen before the panels are created and
        // shown.
        for (int p = 1; p <= 3; ++p) _3_PlayerSelectedColor[p] = p;
    }

    // createLayout uses this to decide how many count buttons and panels to make.
    maxPlayerCount = GameMode == kLudo ? kLudoMaxPlayers : kSnakesMaxPlayers;
    createLayout();
    selectedPlayerCount = 2;
    countButtons_[2]->setOpacity(kChosenOpacity);
    panels_.show(2);

    // Shows and applies the stored pair directly; applyPair is for touches and would also set
    // pairJustChosen.
    panels_.showPair(_2_PlayerSelectedCombination);
    menus::applyTwoPlayerPair(_2_PlayerSelectedCombination);

    nameEditor_.create(*this, kNameLength, this);
    engine::director().audio().preloadEffect(menus::kClickSound);
    CreateSaveGamePopup();
}

void LevelScreen_multiplayer::createLayout() {
    menus::addPicture(*this, menus::numbered("PL_BG_%d.png", GameMode), kCentre);
    addChild(engine::LayerColor::create({0, 0, 0, 200}));
    content_ = addChild(engine::Layer::create());
    content_->setScale(1, scale_y_dev);
    menus::addPicture(*content_, "color_box.png", kFrameAt);

    back_ = menus::addCornerButton(*this, "back.png");
    play_ =
        menus::addIdleButton(*content_, "MN_Button_1.png",
                             menus::framePictures("MN_Button_%d.png", {1, 2, 3, 4}), kPlayAt, 1, 1);
    menus::addPicture(*play_, "MN_play.png", kIconOnButton);

    savedGamesButton_ = menus::addPicture(*content_, "loadSavedGame.png", kSavedGamesAt);
    // Scale 0 hides the button, and onTouchesBegan takes the same value as the sign to ignore it.
    // Saved games are offered for Ludo only, and only if there are some.
    if (GameMode != kLudo || gameSaveData.empty()) savedGamesButton_->setScale(0);

    const bool ludo = GameMode == kLudo;
    // Counts start at 2, so countButtons_ is indexed by the number of players and entries 0 and 1
    // are not filled here.
    for (int n = 2; n <= maxPlayerCount; ++n) {
        const float x = ludo ? kLudoCountX + kLudoCountStep * static_cast<float>(n - 2)
                             : kSnakesCountX + kSnakesCountStep * static_cast<float>(n - 2);
        countButtons_[n] = menus::addPicture(*content_, menus::numbered("button_%dplayer.png", n),
                                             {x, kCountButtonY});
    }
    panels_.create(*content_, maxPlayerCount);
}

// Shared by Play, Back and playGame, each of which sets nextAction first: 1 for the match, -1 for
// the mode screen.
void LevelScreen_multiplayer::goToLevel(float) {
    if (nextAction == 1) {
        engine::director().replaceScene(menus::multiplayerMatchScene());
    } else if (nextAction == -1) {
        engine::director().replaceScene(LoadingScreen::createScene(shell::kModeScreen));
    }
}

void LevelScreen_multiplayer::StartEditBox() {
    // editingPlayer must already name the row being edited.
    nameEditor_.open(Player_name[static_cast<size_t>(editingPlayer)]);
}

void LevelScreen_multiplayer::EndEditBox() {
    if (editingLabel == nullptr) return;
    // Clearing editingLabel before close keeps an editingDidEnd caused by the closing from saving
    // a second time.
    const std::string name = std::exchange(editingLabel, nullptr)->text();
    Player_name[static_cast<size_t>(editingPlayer)] = name;
    panels_.setName(editingPlayer, name);
    nameEditor_.close();
}

void LevelScreen_multiplayer::textChanged(engine::EditBox*, const std::string& text) {
    if (editingLabel) editingLabel->setText(text);
}

void LevelScreen_multiplayer::editingDidEnd(engine::EditBox*) {
    EndEditBox();
}

void LevelScreen_multiplayer::buttonClickAction(engine::Node* sprite) {
    if (sprite) menus::buttonClickAction(*sprite);
}

void LevelScreen_multiplayer::setToucheOff(float delay) {
    menus::setToucheOff(*this, delay);
}

void LevelScreen_multiplayer::setToucheOn(float) {
    menus::setToucheOn();
}

// Takes 2 to maxPlayerCount. The seats stay as they are until Play applies this count.
void LevelScreen_multiplayer::selectCount(int n) {
    selectedPlayerCount = n;
    buttonClickAction(countButtons_[n]);
    // All buttons go back to full opacity first, so only the new choice ends up dimmed.
    for (int k = 2; k <= maxPlayerCount; ++k) countButtons_[k]->setOpacity(kOtherOpacity);
    panels_.show(n);
    countButtons_[n]->setOpacity(kChosenOpacity);
    // The name being edited belongs to the panel just hidden, so it is saved and the editor
    // closed.
    if (nameEditor_.isOpen()) EndEditBox();
}

void LevelScreen_multiplayer::applyPair(int combination) {
    _2_PlayerSelectedCombination = combination;
    // Tells onTouchesEnded that this touch chose a pair, so that lifting the finger does not also
    // open a name for editing.
    pairJustChosen = true;
    panels_.showPair(combination);
}

void LevelScreen_multiplayer::chooseColour(int row, int colour) {
    // A result other than 0 is another row whose colour has to be redrawn too, since two rows may
    // not share one.
    const int other = menus::chooseThreePlayerColour(_3_PlayerSelectedColor, row, colour);
    if (other != 0) panels_.showThreePlayerColour(other, _3_PlayerSelectedColor[other]);
    panels_.showThreePlayerColour(row, colour);
}

void LevelScreen_multiplayer::storeNamesAndColours() const {
    for (int i = 1; i <= kStoredPlayers; ++i) {
        CommanBridge::SetStringUserDefault(key("Player_Name_%d", i), Player_name[i]);
        CommanBridge::SetIntUserDefault(key("Player_Selected_Color_%d", i),
                                        _3_PlayerSelectedColor[i]);
    }
}

void LevelScreen_multiplayer::pressPlay() {
    // A name still being typed is the name the player means to play under.
    EndEditBox();
    // Seats follow the final player count, and they must be set before goToLevel creates the match
    // scene.
    menus::applySeats(selectedPlayerCount);
    storeNamesAndColours();
    nextAction = 1;
    menus::pressAndLeave(*this, *play_, [this] { goToLevel(0); });
}

void LevelScreen_multiplayer::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    const Vec2 at = touches.back().location;
    // With the list open only its close button is handled here, and the return keeps touches from
    // reaching the controls underneath.
    if (saveListOpen) {
        engine::Sprite* close = savedGames_.closeButton();
        if (menus::isPressed(*close, at, 0)) {
            setToucheOff(menus::kPressLock);
            buttonClickAction(close);
            CloseSaveGamePopup();
        }
        return;
    }
    // From here on the checks run in order, and back, saved games, Play and OK each end the
    // handling.
    if (menus::isPressed(*back_, at)) {
        nextAction = -1;
        menus::pressAndLeave(*this, *back_, [this] { goToLevel(0); });
        return;
    }
    if (savedGamesButton_->scaleX() != 0 && menus::isPressed(*savedGamesButton_, at, 0)) {
        setToucheOff(menus::kPressLock);
        buttonClickAction(savedGamesButton_);
        DisplaySaveGamePopup();
        return;
    }
    if (menus::isPressed(*play_, at)) {
        pressPlay();
        return;
    }
    if (nameEditor_.isOkTouched(at)) {
        EndEditBox();
        return;
    }
    // No return follows a colour or pair choice, so the count buttons are still checked for the
    // same touch.
    if (selectedPlayerCount == 3) {
        const auto [row, colour] = panels_.colourTokenAt(at);
        if (row != 0) chooseColour(row, colour);
    }
    if (selectedPlayerCount == 2) {
        // Reset at the start of each touch in the two-player panel, so the flag speaks only for
        // the touch in progress.
        pairJustChosen = false;
        if (const int pair = panels_.pairCoverAt(at); pair != 0) applyPair(pair);
    }
    for (int n = 2; n <= maxPlayerCount; ++n) {
        // The count already chosen is skipped, which spares its panel a needless reset.
        if (n != selectedPlayerCount && menus::isPressed(*countButtons_[n], at, 0)) {
            selectCount(n);
            break;
        }
    }
}

void LevelScreen_multiplayer::onTouchesEnded(const std::vector<engine::Touch>& touches) {
    if (touches.empty() || saveListOpen) return;
    // The touch that just picked a pair ends here; the next one may open a name.
    if (selectedPlayerCount == 2 && pairJustChosen) return;
    // The pair is passed along because it matters to which two-player row is found.
    const menus::NameRow* row =
        panels_.rowAt(selectedPlayerCount, touches.back().location, _2_PlayerSelectedCombination);
    if (row == nullptr) return;
    // Moving to another name keeps the one typed so far.
    EndEditBox();
    // Changed only after EndEditBox, which saves the old text under the old editingPlayer. If the
    // order were turned round, player 1's text would land on player 2.
    editingPlayer = row->player;
    editingLabel = row->label;
    StartEditBox();
}

void LevelScreen_multiplayer::onKeyReleased(int keyCode) {
    engine::log("Key with keycode %d released", keyCode);
    if (keyCode != engine::kKeyBack) return;
    // The first press of the back key closes the list, and only the next one leaves the screen.
    if (saveListOpen) {
        CloseSaveGamePopup();
        return;
    }
    engine::director().replaceScene(LoadingScreen::createScene(shell::kModeScreen));
}

// --- saved-games popup

void LevelScreen_multiplayer::CreateSaveGamePopup() {
    // The list reports a touched entry by its index, which deleteGame and playGame use as a
    // position in gameSaveData; the two must therefore keep the same order.
    savedGames_.create(
        *this, [this](int index) { deleteGame(index); }, [this](int index) { playGame(index); });
}

void LevelScreen_multiplayer::DisplaySaveGamePopup() {
    setToucheOff(ludo::kPopupOpenInput);
    saveListOpen = true;
    // Filled on each opening, so the list shows gameSaveData as it is now.
    reloadSaveGame();
    savedGames_.open();
}

void LevelScreen_multiplayer::CloseSaveGamePopup() {
    setToucheOff(ludo::kPopupCloseInput);
    saveListOpen = false;
    savedGames_.close();
}

void LevelScreen_multiplayer::reloadSaveGame() {
    savedGames_.reload(gameSaveData);
}

void LevelScreen_multiplayer::deleteGame(int index) {
    // Accepts 0 to size - 1: with three saved games, index 3 or -1 is ignored.
    if (index < 0 || static_cast<size_t>(index) >= gameSaveData.size()) return;
    CommanBridge::getInstance().deleteSavedGame(static_cast<size_t>(index));
    engine::trace::emit("delete", engine::TraceFields()
                                      .add("index", index)
                                      .add("count", static_cast<int>(gameSaveData.size())));
    // Takes the one entry out of the open list instead of reloading it.
    savedGames_.removeEntry(index);
}

void LevelScreen_multiplayer::playGame(int index) {
    if (index < 0 || static_cast<size_t>(index) >= gameSaveData.size()) return;
    // Has to come first, because TotalNoPlayer below is read from this entry.
    curPlayareaInfo = gameSaveData[static_cast<size_t>(index)];
    CommanBridge::getInstance().resumeSavedGame(static_cast<size_t>(index));
    TotalNoPlayer = curPlayareaInfo.TotalNoPlayer_Original;
    isLoadSaveGame = true;
    nextAction = 1;
    // Leaves directly, without pressPlay, so the seats and names chosen on this screen are neither
    // applied nor stored for a resumed match.
    goToLevel(0);
}
