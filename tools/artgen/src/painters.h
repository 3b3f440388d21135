// Every painter of the catalogue. A painter draws one picture on a canvas of the catalogue's
// size; its arguments are the item's fixed values followed by the file's "%d" values.
#pragma once

#include "catalog.h"

namespace artgen {

// Screens and menus (paint_scenes.cpp).
void paintSplashBackground(Canvas&, const Args&, const BoardTables&);
void paintMenuBackground(Canvas&, const Args&, const BoardTables&);
void paintPlayBackground(Canvas&, const Args&, const BoardTables&);  // game mode
void paintBlackVeil(Canvas&, const Args&, const BoardTables&);
void paintMenuObject(Canvas&, const Args&, const BoardTables&);  // 0, 1, 2
void paintTitle(Canvas&, const Args&, const BoardTables&);       // game, frame
void paintLoadingBack(Canvas&, const Args&, const BoardTables&);
void paintLoadingBar(Canvas&, const Args&, const BoardTables&);
void paintLoadingAnimation(Canvas&, const Args&, const BoardTables&);  // frame
void paintMoreAppsFrame(Canvas&, const Args&, const BoardTables&);
void paintMoreAppIcon(Canvas&, const Args&, const BoardTables&);  // app 1..10
// The game's own icon, at the canvas size (paint_app_icon.cpp).
void paintAppIcon(Canvas&, const Args&, const BoardTables&);

// Buttons, icons and setup screens (paint_controls.cpp).
enum Icon : int {
    kIconPlay,
    kIconSoundOn,
    kIconSoundOff,
    kIconHome,
    kIconBack,
    kIconGear,
    kIconMenu,
    kIconShare,
    kIconRetry,
    kIconClose,
    kIconDelete,
    kIconRemove,
    kIconSwitchBoard,
    kIconRemovePlayer,
};
void paintMenuButton(Canvas&, const Args&, const BoardTables&);   // frame
void paintIcon(Canvas&, const Args&, const BoardTables&);         // Icon
void paintRoundButton(Canvas&, const Args&, const BoardTables&);  // Icon
void paintLevelButton(Canvas&, const Args&, const BoardTables&);  // frame
void paintLevelIcon(Canvas&, const Args&, const BoardTables&);    // 0 ludo .. 3 multiplayer
void paintLevelLabel(Canvas&, const Args&, const BoardTables&);   // which, frame
enum Word : int { kWordSavedGames, kWordYes, kWordNo, kWordBack };
void paintWordButton(Canvas&, const Args&, const BoardTables&);  // Word
void paintColourFrame(Canvas&, const Args&, const BoardTables&);
void paintColourSwatch(Canvas&, const Args&, const BoardTables&);  // selected, colour
void paintNameBox(Canvas&, const Args&, const BoardTables&);       // colour
void paintNamePlate(Canvas&, const Args&, const BoardTables&);
void paintEditBoxBack(Canvas&, const Args&, const BoardTables&);
void paintPlayersFrame(Canvas&, const Args&, const BoardTables&);
void paintPlayerCountButton(Canvas&, const Args&, const BoardTables&);  // players
void paintSelectedFrame(Canvas&, const Args&, const BoardTables&);
void paintChoiceBox(Canvas&, const Args&, const BoardTables&);  // 0 highlight, 1 cover
void paintTick(Canvas&, const Args&, const BoardTables&);       // 0 empty, 1 ticked

// Popups (paint_popups.cpp).
enum Popup : int {
    kPopupResult,
    kPopupQuit,
    kPopupSave,
    kPopupRemoveList,
    kPopupRemoveConfirm,
    kPopupSavedGames
};
void paintPopupPanel(Canvas&, const Args&, const BoardTables&);  // Popup
void paintSavedEntry(Canvas&, const Args&, const BoardTables&);
void paintRemoveRow(Canvas&, const Args&, const BoardTables&);  // colour
void paintRemoveCover(Canvas&, const Args&, const BoardTables&);

// Tokens, dice, crowns, panels and plates (paint_pieces.cpp).
void paintToken(Canvas&, const Args&, const BoardTables&);      // colour
void paintTokenStar(Canvas&, const Args&, const BoardTables&);  // frame
void paintDiceFace(Canvas&, const Args&, const BoardTables&);   // colour (0 ivory), value
void paintDiceRoll(Canvas&, const Args&, const BoardTables&);   // colour (0 ivory), frame
void paintCrown(Canvas&, const Args&, const BoardTables&);      // rank
void paintStarLighting(Canvas&, const Args&, const BoardTables&);
void paintSeatPanel(Canvas&, const Args&, const BoardTables&);      // 0 idle, 1 on turn
void paintSeatNamePlate(Canvas&, const Args&, const BoardTables&);  // colour

// Boards (paint_ludo.cpp, paint_snakes.cpp).
void paintLudoBoard(Canvas&, const Args&, const BoardTables&);  // seats, colour at seat 1
void paintBoardUnderlay(Canvas&, const Args&, const BoardTables&);
void paintSeatHighlight(Canvas&, const Args&, const BoardTables&);  // seats, colour
void paintSeatCharacter(Canvas&, const Args&, const BoardTables&);  // seats, colour
void paintSnakesBoard(Canvas&, const Args&, const BoardTables&);    // look 1 or 2

// Sounds (sounds.cpp).
std::vector<float> soundDice();
std::vector<float> soundButtonClick();
std::vector<float> soundTap();
std::vector<float> soundTokenStep();
std::vector<float> soundCaptureWalkBack();
std::vector<float> soundAchievement();
std::vector<float> soundTitle();
std::vector<float> soundTitle1();
std::vector<float> soundTurnChange();
std::vector<float> soundBackgroundMusic();

}  // namespace artgen
