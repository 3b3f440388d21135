#pragma once
// Saved-match records for the saves tests, and a capture of the log lines they cause.
#include <string>
#include <vector>

#include "engine/log.h"
#include "saves/playarea_info.h"

namespace saves_test {

inline std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class LogCapture {
  public:
    LogCapture() {
        loggedLines().clear();
        engine::setLogObserver([](const std::string& line) { loggedLines().push_back(line); });
    }
    ~LogCapture() { engine::setLogObserver(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return loggedLines(); }
};

inline void placeToken(playareaInfo& r, int p, int k, int cell, int tag) {
    r.cookery_current[p][k] = cell;
    r.cookeryTag[p][k] = tag;
}

// A running match with every seat of the board in play, all tokens in their yards.
inline playareaInfo freshMatch(int players) {
    playareaInfo r;
    r.TotalNoPlayer_Original = players;
    r.TotalNoPlayer = players;
    r.currentPlayer = 1;
    r.currentDiceCount = 1;
    r.saveGameTime = "Sun, 5 Jan 2025 9:7:3";
    for (int p = 1; p <= players; ++p) {
        r.name[p] = "Player " + std::to_string(p);
        r.isPlayerEnable[p] = true;
        r.CountGoOutSide[p] = 4 + p;
        for (int k = 1; k <= 4; ++k) {
            r.cookery_scale[p][k] = 1.0f;
            r.cookery_zorder[p][k] = 1;
            r.cookery_position[p][k] = {100.5f + 10 * p, 200.25f + 10 * k};
        }
    }
    return r;
}

// Four seats half-way: tokens on the track (two sharing cell 9), in a home column and finished.
inline playareaInfo midMatch() {
    playareaInfo r = freshMatch(4);
    r.name = {"", "Ann", "Bob \"the /Builder\"", "Zoë", "Di"};
    r.currentPlayer = 2;
    r.currentDiceCount = 6;
    r.isOneTimeGoOut[1] = r.isOneTimeGoOut[2] = r.isOneTimeGoOut[3] = true;
    placeToken(r, 1, 1, 9, 0);
    placeToken(r, 2, 3, 9, 0);
    r.cookery_scale[1][1] = r.cookery_scale[2][3] = 0.8f;
    r.cookery_position[1][1] = {141.581f, 467.903f};
    r.cookery_zorder[1][1] = 9;
    placeToken(r, 1, 2, 52, 0);
    placeToken(r, 2, 1, -1, 3);
    placeToken(r, 3, 2, -1, 6);
    placeToken(r, 3, 4, 27, 0);
    return r;
}

// Two players on colours 2 and 4.
inline playareaInfo twoPlayerMatch() {
    playareaInfo r = freshMatch(4);
    r.TotalNoPlayer_Original = 2;
    r.TotalNoPlayer = 2;
    r.isPlayerEnable = {false, false, true, false, true};
    r.name[1] = r.name[3] = "";
    r.currentPlayer = 4;
    placeToken(r, 2, 1, 20, 0);
    placeToken(r, 4, 4, -1, 5);
    return r;
}

// Six seats: seat 5 finished first, seat 3 removed, seat 6 on the last track cell.
inline playareaInfo sixPlayerMatch() {
    playareaInfo r = freshMatch(6);
    r.TotalNoPlayer = 5;
    r.completedGamePlayer = 1;
    r.currentPlayer = 6;
    r.currentDiceCount = 3;
    r.isPlayerEnable[3] = r.isPlayerEnable[5] = false;
    r.playerWinSequence[5] = 1;
    for (int k = 1; k <= 4; ++k) {
        placeToken(r, 3, k, 0, -5);
        placeToken(r, 5, k, -1, 6);
        r.cookery_scale[5][k] = 0.5f;
    }
    placeToken(r, 6, 2, 78, 0);
    return r;
}

inline playareaInfo fivePlayerMatch() {
    playareaInfo r = freshMatch(5);
    r.currentPlayer = 5;
    placeToken(r, 5, 1, 65, 0);
    return r;
}

}  // namespace saves_test
