#pragma once
// The six-player Ludo board: six people on one device around a 78-cell track, from a fresh
// deal or a saved match to the result popup (ludo::PlatedScene); its knobs are in the .cpp.
#include "ludo/plated_board.h"

class PlayArea_6_PL final : public ludo::PlatedScene<PlayArea_6_PL> {
  public:
    PlayArea_6_PL();

    // The builder and the start under this board's names.
    void Create_PlayArea_6_PL() { createBoard(); }
    void startPlayArea_6_PL() { core_.startPlayArea(); }
};
