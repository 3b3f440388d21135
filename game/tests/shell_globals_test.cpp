/*
 * Checks the starting values of the shell's global match and screen variables twice: as loaded,
 * and after resetMatchSetupState has run on changed ones. Both tests call expectInitialState, so
 * the loaded and the reset values are held to one list.
 */
#include <gtest/gtest.h>

#include "shell/globals.h"

namespace {

// The values every variable has when the library is loaded.
void expectInitialState() {
    EXPECT_EQ(GameMode, 1);
    EXPECT_EQ(GameType, 1);
    EXPECT_FALSE(isComputerEnable);
    EXPECT_EQ(TotalNoPlayer, 4);
    // All ten slots are compared, slot 0 included, so a leftover anywhere in the arrays is
    // noticed; the streamed index tells which one failed.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(isPlayerEnable[i]) << i;
        EXPECT_EQ(Player_name[i], "") << i;
        EXPECT_EQ(Player_name_color_wice[i], "") << i;
        EXPECT_EQ(_3_PlayerSelectedColor[i], 0) << i;
    }
    EXPECT_EQ(_2_PlayerSelectedCombination, 1);
    EXPECT_EQ(Computer_Player_name, "");
    EXPECT_EQ(UserPlayerNo, 3);
    EXPECT_EQ(ComputerPlayer, 1);
    EXPECT_FALSE(isLoadSaveGame);
    EXPECT_TRUE(gameSaveData.empty());
    EXPECT_EQ(curPlayareaInfo, playareaInfo{});
    EXPECT_FLOAT_EQ(dice_speed, 0.3f);
    EXPECT_FLOAT_EQ(scale_cookery, 1.0f);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(screenSize, (engine::Size{0, 0}));
    EXPECT_FLOAT_EQ(scale_y_dev, 1.0f);
    EXPECT_FLOAT_EQ(LongdeviceScaleYDiff, 0.0f);
    EXPECT_FLOAT_EQ(BackgroundScale, 1.0f);
    EXPECT_FALSE(isiPhoneX);
    EXPECT_FALSE(isIPhone5);
    EXPECT_EQ(CurscreenSize, (engine::Size{0, 0}));
    EXPECT_EQ(sceneName, 0);
    EXPECT_TRUE(More_App_Link.empty());
    EXPECT_FALSE(isShareRunning);
    EXPECT_EQ(snack_cur_board, 1);
}

// Each test runs in a process of its own, so this one sees the values as loaded.
TEST(ShellGlobals, HoldTheirInitialValuesWhenLoaded) {
    expectInitialState();
}

TEST(ShellGlobals, ResetPutsEveryVariableBack) {
    // The values assigned here differ from the initial ones, because a variable set to its
    // starting value would pass even if the reset skipped it. One changed element is enough for an
    // array, since the helper looks at every slot.
    GameMode = 2;
    GameType = 2;
    isComputerEnable = true;
    TotalNoPlayer = 6;
    isPlayerEnable.fill(true);
    Player_name[3] = "Player 3";
    Player_name_color_wice[5] = "Eve";
    _3_PlayerSelectedColor[2] = 4;
    _2_PlayerSelectedCombination = 2;
    Computer_Player_name = "You";
    UserPlayerNo = 2;
    ComputerPlayer = 4;
    isLoadSaveGame = true;
    gameSaveData.resize(3);
    curPlayareaInfo.TotalNoPlayer_Original = 5;
    curPlayareaInfo.name[1] = "Ann";
    isMusicOn = false;
    isSoundOn = false;
    screenSize = {768, 1024};
    scale_y_dev = 0.7f;
    LongdeviceScaleYDiff = 35;
    BackgroundScale = 1.5f;
    isiPhoneX = true;
    isIPhone5 = true;
    CurscreenSize = {1080, 2160};
    sceneName = 7;
    More_App_Link = {"market://a", "market://b"};
    isShareRunning = true;
    snack_cur_board = 2;

    shell::resetMatchSetupState();
    expectInitialState();
}

}  // namespace
