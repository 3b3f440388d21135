#pragma once
// The seats a multiplayer setup writes into the match setup state, and the three-player colour
// choice. Plain functions over the globals of shell/globals.h (and over a colour array), so
// the rules are tested without a screen.
#include <array>

namespace menus {

inline constexpr int kPairTwoAndFour = 1;   // colour 4 <- player 1, colour 2 <- player 2
inline constexpr int kPairOneAndThree = 2;  // colour 1 <- player 1, colour 3 <- player 2

// The two-player rows: isPlayerEnable[1..4] and the names of the pair's two colours.
void applyTwoPlayerPair(int combination);

// The seats of a match of `count` players (2 to 6): isPlayerEnable, Player_name_color_wice and
// TotalNoPlayer; a count of two uses _2_PlayerSelectedCombination, three _3_PlayerSelectedColor.
// Entries the count does not name keep their values.
void applySeats(int count);

// The two seats of a match against the computer: the person at `colour` (1 to 4), the
// computer across the board; UserPlayerNo, ComputerPlayer, isPlayerEnable[1..4], TotalNoPlayer.
void applyComputerSeats(int colour);

// Three colours from 1 to 4, all different, for players 1 to 3.
[[nodiscard]] bool areThreePlayerColours(const std::array<int, 10>& colours);

// Player `row` (1 to 3) takes `colour`; a player who had it takes row's old colour. Returns that
// other player, or 0 when nobody had it.
int chooseThreePlayerColour(std::array<int, 10>& colours, int row, int colour);

}  // namespace menus
