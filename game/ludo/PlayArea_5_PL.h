#pragma once
// The five-player Ludo board: five people on one device around a 65-cell track. It is the
// six-player board's program (ludo::PlatedScene) with its own numbers and pictures, which the
// .cpp states.
#include "ludo/plated_board.h"

class PlayArea_5_PL final : public ludo::PlatedScene<PlayArea_5_PL> {
  public:
    PlayArea_5_PL();

    // The builder and the start under this board's names.
    void Create_PlayArea_5_PL() { createBoard(); }
    void startPlayArea_5_PL() { core_.startPlayArea(); }
};
