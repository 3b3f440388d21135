#pragma once
// The Snakes and Ladders scene on the same headless device as the Ludo board tests: opened as
// either setup screen leaves it, started from a given state, rolls made exact by seeding.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/random.h"
#include "ludo_scene_support.h"
#include "shell/globals.h"
#include "snakes/PlayArea_Snack.h"
#include "snakes/rules.h"

namespace snakes_scene_test {

class SnakesTest : public ludo_scene_test::BoardTest {
  protected:
    // A multiplayer match of the given colours.
    static PlayArea_Snack* openMatch(const std::vector<int>& seats) {
        isPlayerEnable = {};
        for (const int p : seats) isPlayerEnable[p] = true;
        TotalNoPlayer = static_cast<int>(seats.size());
        isComputerEnable = false;
        GameType = 2;
        return run();
    }

    // A match against the computer, as the computer setup leaves it.
    static PlayArea_Snack* openComputerMatch(int human) {
        UserPlayerNo = human;
        ComputerPlayer = (human + 1) % 4 + 1;
        enableSeats({human, ComputerPlayer});
        Computer_Player_name = "Me";
        isComputerEnable = true;
        GameType = 1;
        return run();
    }

    // The state a fresh deal leaves, with tokens on `cells` (0: not entered) and `seat` to roll.
    static snakes::MatchState placed(int seat, snakes::SeatNumbers cells) {
        snakes::MatchState s = snack()->matchState();
        s.currentPlayer = seat;
        s.tokenCell = cells;
        for (int p = 1; p <= 4; ++p) s.hasEntered[p] = cells[p] != 0;
        return s;
    }

    static PlayArea_Snack* snack() {
        engine::Scene* scene = engine::director().runningScene();
        return scene ? dynamic_cast<PlayArea_Snack*>(scene->mainLayer()) : nullptr;
    }

    // Seeds the shared generator so that the next draw of the die is `value`.
    static void nextDrawIs(int value) {
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random r;
            r.seed(seed);
            if (r.uniform(1, 6) != value) continue;
            engine::sharedRandom().seed(seed);
            return;
        }
        FAIL() << "no seed draws " << value;
    }

    // The seat on turn taps the die, which draws `value`; returns the time of the tap's roll.
    double rollDrawing(int value) {
        nextDrawIs(value);
        tapNode(*snack()->dieSprite());
        const auto rolls = eventsNamed("roll");
        EXPECT_FALSE(rolls.empty());
        return rolls.empty() ? now() : rolls.back().t;
    }

  private:
    static PlayArea_Snack* run() {
        engine::director().runWithScene(PlayArea_Snack::createScene());
        step();
        return snack();
    }
};

}  // namespace snakes_scene_test
