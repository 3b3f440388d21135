/*
 * Describes the five-player board at compile time, with its table, trace name, factors and picture
 * patterns, for the shared PlatedScene to build from.
 */
#include "ludo/PlayArea_5_PL.h"

#include "ludo/boards.h"
#include "ludo/match_trace.h"

constexpr ludo::PlatedBoardKind kFivePlayers{
    ludo::platedBoardConfig(ludo::board5, ludo::trace::kBoard5, 0.74f, 0.66f, 0.98f),
    {"PA_GameBoard_5_PL.png", "PA_GameBoard_5_%d.png", "name_plate_5_%d.png", "PA_Char_5_%d.png"},
    "PlayArea_5_PL"};

PlayArea_5_PL::PlayArea_5_PL() : PlatedScene(kFivePlayers) {}
