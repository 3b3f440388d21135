#pragma once
// The match setup state: process-wide variables that menus write and match scenes read while
// they build themselves. Each exists once, is defined in globals.cpp with its initial value and
// lives until the process ends. Per-seat arrays are indexed by colour or player number 1..6.
#include <array>
#include <string>
#include <vector>

#include "engine/types.h"
#include "saves/playarea_info.h"

// Game choice.
extern int GameMode;  // 1 Ludo, 2 Snakes and Ladders
extern int GameType;  // 1 against the computer, 2 local multiplayer
extern bool isComputerEnable;

// Seats and names.
extern int TotalNoPlayer;
extern std::array<bool, 10> isPlayerEnable;                 // by colour
extern std::array<std::string, 10> Player_name;             // by player number
extern std::array<std::string, 10> Player_name_color_wice;  // by colour
extern std::array<int, 10> _3_PlayerSelectedColor;          // by player number
extern int _2_PlayerSelectedCombination;  // 1: colours 2 and 4, 2: colours 1 and 3
extern std::string Computer_Player_name;
extern int UserPlayerNo;
extern int ComputerPlayer;

// Resuming a saved match.
extern bool isLoadSaveGame;
extern std::vector<playareaInfo> gameSaveData;  // oldest first
extern playareaInfo curPlayareaInfo;

// Constants of every board.
extern const float dice_speed;     // seconds per one-cell step
extern const float scale_cookery;  // base scale of a token

// Sound switches.
extern bool isMusicOn;
extern bool isSoundOn;

// Screen metrics, computed once at launch (shell/screen_metrics.h).
extern engine::Size screenSize;
extern float scale_y_dev;
extern float LongdeviceScaleYDiff;
extern float BackgroundScale;
extern bool isiPhoneX;
extern bool isIPhone5;
extern engine::Size CurscreenSize;

// Other process-wide values.
extern int sceneName;                           // destination of the loading screen
extern std::vector<std::string> More_App_Link;  // store links of the advertised apps
extern bool isShareRunning;                     // a settings-panel share is under way
extern int snack_cur_board;                     // Snakes and Ladders board picture, 1 or 2

namespace shell {

// Puts every variable above back to the value it has when the library is loaded; tests and
// headless runs start several launches in one process.
void resetMatchSetupState();

}  // namespace shell
