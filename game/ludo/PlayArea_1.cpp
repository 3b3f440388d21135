#include "ludo/PlayArea_1.h"

#include <utility>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/random.h"
#include "ludo/board_layout.h"
#include "ludo/boards.h"
#include "ludo/computer_choice.h"
#include "ludo/match_trace.h"
#include "menus/menu_button.h"
#include "shell/destinations.h"
#include "shell/globals.h"

namespace {

constexpr float kHandOverWait = 0.3f;  // from the hand-over to the computer's roll
constexpr float kChoiceWait = 0.5f;    // from its roll to the move it chose
constexpr float kEffectRollWait = 0.1f;
constexpr float kCaptureRollWait = 0.3f;
constexpr int kHumanCorner = 1;     // the human plays from colour 1's corner, bottom left
constexpr int kComputerCorner = 3;  // the computer from colour 3's, top right

// What differs from the four-player board: result popup only, the settings bar shown, the back
// key leaving, the first finish ending the match, the ad after the result, nothing saved.
constexpr ludo::BoardConfig kComputerMatch = [] {
    ludo::BoardConfig c = ludo::kFourPlayerTable;
    c.traceBoard = ludo::trace::kBoardComputer;
    c.rollStart = ludo::RollStart::InClickOnDice;
    c.tokens.walkBackOrderKeptForScene = true;
    c.leavePopups = false;
    c.settingsShown = true;
    c.backKey = ludo::BackKey::LeaveAtOnce;
    c.ad = ludo::AdMoment::AfterResult;
    c.end = ludo::MatchEnd::FirstFinish;
    c.homeDestination = shell::kComputerSetup;
    c.again = ludo::Again::SeatsOnly;
    c.saves = false;
    return c;
}();

// Plain names with a heavy black outline.
constexpr ludo::NameLook kNameLook{.outline = {0, 0, 0, 255}, .outlineWidth = 3};

int checkedHuman() {
    if (UserPlayerNo >= 1 && UserPlayerNo <= 4) return UserPlayerNo;
    engine::log("PlayArea_1: UserPlayerNo %d is no colour of the board; the human plays 1",
                UserPlayerNo);
    return 1;
}

int checkedComputer(int human) {
    const int opposite = ludo::oppositeColour(human);
    if (ComputerPlayer != opposite) {
        engine::log("PlayArea_1: ComputerPlayer %d is not across from %d; the computer plays %d",
                    ComputerPlayer, human, opposite);
    }
    return opposite;
}

ludo::BoardTable roleTable(int human, int computer) {
    ludo::BoardTable t = ludo::board4;
    ludo::copyCorner(t, human, ludo::board4, kHumanCorner);
    ludo::copyCorner(t, computer, ludo::board4, kComputerCorner);
    return t;
}

ludo::BoardConfig configOn(const ludo::BoardTable& table) {
    ludo::BoardConfig c = kComputerMatch;
    c.table = &table;
    return c;
}

}  // namespace

PlayArea_1::PlayArea_1()
    : engine::LayerColor({255, 255, 255, 255}),
      human_(checkedHuman()),
      computer_(checkedComputer(human_)),
      table_(roleTable(human_, computer_)),
      config_(configOn(table_)),
      core_(config_, *this, *this) {
    setClassName("PlayArea_1");
}

void PlayArea_1::Create_PlayArea_1() {
    engine::Node* layer = core_.adoptBoardLayer(engine::Layer::create());
    panels_ = ludo::addSeatPanels(*layer, table_);
    ludo::addBoardPicture(*layer, "PA_GameBoard1.png");
    boardPicture_ =
        ludo::addBoardPicture(*layer, menus::numbered("PA_GameBoard_%d.png", human_));
    for (int p = 1; p <= table_.seats; ++p)
        names_[p] = ludo::addNameLabel(*layer, table_, p, seatName(p), kNameLook);
    core_.addTokens();
    startPlayArea_1();
}

void PlayArea_1::showOnTurn(int colour, bool onTurn) {
    changeImage(panels_[colour], onTurn ? "PA_Panel_1.png" : "PA_Panel_0.png");
}

std::string PlayArea_1::seatName(int colour) const {
    if (colour == computer_) return "Computer";
    if (colour == human_) return Computer_Player_name;
    return BoardScene::seatName(colour);
}

bool PlayArea_1::personOnTurn() const {
    return !core_.isMatchOver() && !computersTurn();
}

// The hand-over to the computer leaves input off; its roll follows by itself.
bool PlayArea_1::playsTurn(int colour) {
    if (colour != computer_) return false;
    scheduleOnce([this] { clickOnDice(); }, kHandOverWait, "clickOnDice");
    return true;
}

bool PlayArea_1::choosesToken(const ludo::MovableTokens& movable) {
    if (!computersTurn()) return false;
    const int k = ludo::chooseComputerToken(core_.matchState(), table_, computer_, movable,
                                            engine::sharedRandom());
    scheduleOnce([this, k] { moveCookery(k); }, kChoiceWait, "moveCookery");
    return true;
}

bool PlayArea_1::rollsAgain(ludo::Reroll why) {
    using namespace engine::act;
    if (!computersTurn()) return false;
    engine::Sprite* die = core_.dieSprite();
    switch (why) {
        case ludo::Reroll::Effect:
            die->runAction(seq(delay(kEffectRollWait),
                               callFunc([die] { changeTag(die, ludo::kDieReady); }),
                               callFunc([this] { clickOnDice(); })));
            break;
        case ludo::Reroll::Capture:
            // Every token the move caught calls here as it reaches its yard, all in one frame:
            // the one timer they replace rolls once.
            changeTag(die, ludo::kDieReady);
            scheduleOnce([this] { clickOnDice(); }, kCaptureRollWait, "clickOnDice");
            break;
        case ludo::Reroll::Column:
            changeTag(die, ludo::kDieReady);
            clickOnDice();
            break;
    }
    return true;
}
