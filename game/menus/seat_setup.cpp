/*
 * Turns a setup choice into the global seat state: which colours play and which player's name each
 * carries. applySeats covers every player count and hands two players to applyTwoPlayerPair, while
 * applyComputerSeats sets its own pair and leaves the names alone. The last two functions touch
 * only the colour array passed in, one checking it and the other swapping entries.
 */
#include "menus/seat_setup.h"

#include "ludo/computer_choice.h"
#include "shell/globals.h"

namespace menus {

namespace {

constexpr int kBoardColours = 4;
constexpr int kThreePlayers = 3;

}  // namespace

void applyTwoPlayerPair(int combination) {
    if (combination == kPairOneAndThree) {
        isPlayerEnable[1] = true;
        isPlayerEnable[2] = false;
        isPlayerEnable[3] = true;
        isPlayerEnable[4] = false;
        Player_name_color_wice[1] = Player_name[1];
        Player_name_color_wice[3] = Player_name[2];
        return;
    }
    // Any value other than kPairOneAndThree lands here.
    isPlayerEnable[1] = false;
    isPlayerEnable[2] = true;
    isPlayerEnable[3] = false;
    isPlayerEnable[4] = true;
    Player_name_color_wice[2] = Player_name[2];
    Player_name_color_wice[4] = Player_name[1];
}

void applySeats(int count) {
    TotalNoPlayer = count;
    if (count == 2) {
        applyTwoPlayerPair(_2_PlayerSelectedCombination);
        return;
    }
    if (count == kThreePlayers) {
        // Cleared first, since an earlier setup may have enabled the colour that nobody picks now.
        for (int c = 1; c <= kBoardColours; ++c) isPlayerEnable[c] = false;
        for (int p = 1; p <= kThreePlayers; ++p) {
            const int colour = _3_PlayerSelectedColor[p];
            if (colour < 1 || colour > kBoardColours) continue;
            isPlayerEnable[colour] = true;
            Player_name_color_wice[colour] = Player_name[p];
        }
        return;
    }
    for (int p = 1; p <= count; ++p) {
        isPlayerEnable[p] = true;
        Player_name_color_wice[p] = Player_name[p];
    }
}

void applyComputerSeats(int colour) {
    UserPlayerNo = colour;
    ComputerPlayer = ludo::oppositeColour(colour);
    for (int c = 1; c <= kBoardColours; ++c)
        isPlayerEnable[c] = c == UserPlayerNo || c == ComputerPlayer;
    TotalNoPlayer = 2;
}

bool areThreePlayerColours(const std::array<int, 10>& colours) {
    for (int p = 1; p <= kThreePlayers; ++p) {
        if (colours[p] < 1 || colours[p] > kBoardColours) return false;
        // Comparing with earlier players only still tests each pair once.
        for (int q = 1; q < p; ++q)
            if (colours[q] == colours[p]) return false;
    }
    return true;
}

int chooseThreePlayerColour(std::array<int, 10>& colours, int row, int colour) {
    int other = 0;
    for (int q = 1; q <= kThreePlayers; ++q) {
        if (q != row && colours[q] == colour) {
            // Must run before row is overwritten, as it hands on row's old colour: from 1, 2, 3,
            // row 1 taking 3 gives 3, 2, 1 and returns 3.
            colours[q] = colours[row];
            other = q;
            break;
        }
    }
    colours[row] = colour;
    return other;
}

}  // namespace menus
