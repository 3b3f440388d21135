#pragma once
// What one Ludo board differs in, as the board core reads it: a constexpr BoardConfig per board
// and the few callbacks (BoardScene) its scene answers. Everything else of a match is the core's.
#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "ludo/board_table.h"
#include "ludo/boards.h"
#include "ludo/candidates.h"
#include "ludo/match_state.h"
#include "ludo/remove_player_popup.h"
#include "ludo/result_popup.h"
#include "ludo/token_animator.h"

namespace ludo {

// Where the "Dice.mp3" of a roll plays with the input switched off: in the touch on the die, or
// inside clickOnDice so that a roll the scene starts by itself sounds too.
enum class RollStart { OnDieTouch, InClickOnDice };
// The crown of a finished seat: its rank's picture, or one picture with the rank written on it.
enum class CrownStyle { RankPicture, RankLabel };
// When the loading screen that shows an ad comes: at each finish, or once after the result.
enum class AdMoment { EachFinish, AfterResult };
// The match ends when one seat is left, or at the first seat to finish.
enum class MatchEnd { OneLeft, FirstFinish };
// The back key closes the open popup or opens the quit popup, or leaves the match at once.
enum class BackKey { Popups, LeaveAtOnce };
// What play again gives back: TotalNoPlayer the original count and the seats at start, or only
// the seats at start.
enum class Again { OriginalSeats, SeatsOnly };

struct BoardConfig {
    const BoardTable* table = nullptr;
    std::string_view traceBoard;  // the trace's "board"
    // Seats are 1..table->seats, or 1..TotalNoPlayer_Original of the match.
    bool seatsFromOriginal = false;
    // The board layer's vertical factor on the two tall-screen kinds, and its horizontal one.
    float layerScaleIPhone5 = 1;
    float layerScaleIPhoneX = 1;
    float layerScaleX = 1;

    // "Dice_%d.png" and "Dice_Run_%d.png", or with the colour first ("Dice_%d_%d.png").
    bool dieByColour = false;
    RollStart rollStart = RollStart::OnDieTouch;

    TokenLook tokens;
    CrownStyle crown = CrownStyle::RankPicture;
    ResultLayout result;
    RemoveListLayout removeList;

    // Remove, quit and save popups with the back and remove buttons; without them the board
    // has the result popup only.
    bool leavePopups = true;
    bool settingsShown = false;  // the settings panel's gear on the board
    BackKey backKey = BackKey::Popups;
    AdMoment ad = AdMoment::EachFinish;
    MatchEnd end = MatchEnd::OneLeft;
    int homeDestination = 0;  // the loading screen's destination for "home"
    Again again = Again::OriginalSeats;
    // Saved and resumed through playareaInfo; the record keeps table->seats seats.
    bool saves = true;
};

// Why the die is ready again for the seat that has just moved: a yard exit or a track move
// with a six that caught nothing; the walk back of what it caught; a home-column move that
// finished a token (tokens left) or was a six.
enum class Reroll { Effect, Capture, Column };

// The two colours of a match against the computer; 0 on the other boards.
struct Roles {
    int human = 0;
    int computer = 0;
};

// The callbacks the core makes to its board scene: the seat on turn, a removed seat, the next
// match, and the points where the computer plays a seat by itself.
class BoardScene {
  public:
    virtual ~BoardScene() = default;

    // Builds the board layer and what the board shows, then BoardCore::addTokens and
    // startPlayArea (the scene's Create_PlayArea).
    virtual void createBoard() = 0;
    // The seat on turn shows it (a panel, a highlight) or stops showing it.
    virtual void showOnTurn(int seat, bool onTurn) = 0;
    // A removed seat shows its not-playing picture.
    virtual void showSeatLeft(int /*seat*/) {}
    // A new scene of this board for play again.
    [[nodiscard]] virtual std::unique_ptr<engine::Scene> againScene() = 0;

    // A fresh deal's first seat is the first in play other than this one (0: any).
    [[nodiscard]] virtual int notFirstSeat() const { return 0; }
    // The seat is on turn after a hand-over; true when the scene plays it (input stays off).
    virtual bool playsTurn(int /*seat*/) { return false; }
    // Several tokens may move; true when the scene chooses one (else a touch does).
    virtual bool choosesToken(const MovableTokens& /*movable*/) { return false; }
    // The die is ready again for the seat on turn; true when the scene rolls it itself (the
    // core then neither readies the die nor turns input on).
    virtual bool rollsAgain(Reroll /*why*/) { return false; }
    // The seat's name in the result rows (Player_name_color_wice by default).
    [[nodiscard]] virtual std::string seatName(int seat) const;
    // The deal's trace names these colours when they are set.
    [[nodiscard]] virtual Roles roles() const { return {}; }
    // Whether a touch may roll the die or pick a token now.
    [[nodiscard]] virtual bool personOnTurn() const = 0;
};

// The boards on the four-player table (PlayArea, PlayArea_1) start from this.
inline constexpr BoardConfig kFourPlayerTable = [] {
    BoardConfig c;
    c.table = &board4;
    c.layerScaleIPhone5 = 0.76f;
    c.layerScaleIPhoneX = 0.68f;
    return c;
}();

}  // namespace ludo
