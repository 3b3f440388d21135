/*
 * Describes the six-player board at compile time, with its table, trace name, factors and picture
 * patterns, for the shared PlatedScene to build from.
 */
#include "ludo/PlayArea_6_PL.h"

#include "ludo/boards.h"
#include "ludo/match_trace.h"

constexpr ludo::PlatedBoardKind kSixPlayers{
    ludo::platedBoardConfig(ludo::board6, ludo::trace::kBoard6, 0.7f, 0.62f, 0.94f),
    {"PA_GameBoard_6_PL.png", "PA_GameBoard_6_%d.png", "name_plate_6_%d.png", "PA_Char_6_%d.png"},
    "PlayArea_6_PL"};

PlayArea_6_PL::PlayArea_6_PL() : PlatedScene(kSixPlayers) {}
