/*
 * Defines the process-wide variables through which menus, boards and the launch pass their
 * settings, and a function that puts them back to their starting values. The values are written
 * twice, in the definitions and in the reset, and the two must be changed together.
 */
#include "shell/globals.h"

int GameMode = 1;
int GameType = 1;
bool isComputerEnable = false;

int TotalNoPlayer = 4;
// Ten slots leave room for seat numbers used directly as indices; slot 0 belongs to no seat.
std::array<bool, 10> isPlayerEnable{};
std::array<std::string, 10> Player_name{};
std::array<std::string, 10> Player_name_color_wice{};
std::array<int, 10> _3_PlayerSelectedColor{};
int _2_PlayerSelectedCombination = 1;
std::string Computer_Player_name;
int UserPlayerNo = 3;
int ComputerPlayer = 1;

bool isLoadSaveGame = false;
std::vector<playareaInfo> gameSaveData;
playareaInfo curPlayareaInfo;

const float dice_speed = 0.3f;
const float scale_cookery = 1.0f;

bool isMusicOn = true;
bool isSoundOn = true;

engine::Size screenSize{};
float scale_y_dev = 1.0f;
float LongdeviceScaleYDiff = 0.0f;
float BackgroundScale = 1.0f;
bool isiPhoneX = false;
bool isIPhone5 = false;
engine::Size CurscreenSize{};

// Zero is none of the numbered destinations, so sceneForDestination answers it with the mode
// screen.
int sceneName = 0;
std::vector<std::string> More_App_Link;
bool isShareRunning = false;
int snack_cur_board = 1;

namespace shell {

// dice_speed and scale_cookery are const and so need no reset. A launch that follows has to load
// names and switches from the store again, since this empties the names and turns both switches
// on.
void resetMatchSetupState() {
    GameMode = 1;
    GameType = 1;
    isComputerEnable = false;

    TotalNoPlayer = 4;
    isPlayerEnable = {};
    Player_name = {};
    Player_name_color_wice = {};
    _3_PlayerSelectedColor = {};
    _2_PlayerSelectedCombination = 1;
    Computer_Player_name.clear();
    UserPlayerNo = 3;
    ComputerPlayer = 1;

    isLoadSaveGame = false;
    gameSaveData.clear();
    curPlayareaInfo = {};

    isMusicOn = true;
    isSoundOn = true;

    screenSize = {};
    scale_y_dev = 1.0f;
    LongdeviceScaleYDiff = 0.0f;
    BackgroundScale = 1.0f;
    isiPhoneX = false;
    isIPhone5 = false;
    CurscreenSize = {};

    sceneName = 0;
    // The splash screen appends its links, so a second launch in the same process needs an empty
    // list to start from.
    More_App_Link.clear();
    isShareRunning = false;
    snack_cur_board = 1;
}

}  // namespace shell
