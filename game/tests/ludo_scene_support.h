#pragma once
// The four-player board on the headless backend of a small device: opening it fresh or from a
// record built from a match state, real touches and keys through the director, the virtual
// clock, rolls made exact by seeding the shared generator, and the trace as a list of events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "ludo/PlayArea.h"
#include "ludo/plated_board.h"
#include "ludo/board_core.h"
#include "ludo/boards.h"
#include "ludo/dice.h"
#include "ludo/match_snapshot.h"
#include "ludo/place.h"
#include "ludo/share_layout.h"
#include "shell/globals.h"
#include "shell/screen_metrics.h"
#include "shell_launch_support.h"

namespace ludo_scene_test {

inline constexpr double kFrame = 1.0 / 60;

struct TraceEvent {
    std::string ev;
    std::string line;
    double t = 0;
};

class BoardTest : public shell_test::LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        startDirector(90, 160);
        shell::applyScreenMetrics(shell::computeScreenMetrics(90, 160));
        store().setFloat("AdScaleRatio", 1.0f);
        GameType = 2;
        Player_name_color_wice = {"", "Ann", "Bob", "Cy", "Di"};
        engine::trace::setSink([this](std::string_view ev, const std::string& line) {
            events.push_back({std::string(ev), line, engine::director().time()});
        });
    }

    // A fresh match of the given colours, as the multiplayer setup leaves it.
    template <class Board = PlayArea>
    Board* openFresh(std::initializer_list<int> seats) {
        enableSeats(seats);
        isLoadSaveGame = false;
        return run<Board>();
    }

    // The board resumes `record`.
    template <class Board = PlayArea>
    Board* openRecord(const playareaInfo& record) {
        curPlayareaInfo = record;
        isLoadSaveGame = true;
        TotalNoPlayer = record.TotalNoPlayer_Original;
        return run<Board>();
    }

    // A record of `state` with every token drawn where the rules put it (shared cells laid out),
    // and seats in play as `seats`; a seat with a rank is finished.
    // Tokens in their finish spots are drawn at `finishedScale`.
    static playareaInfo recordOf(const ludo::MatchState& state, std::initializer_list<int> seats,
                                 int totalOriginal = 0, const ludo::BoardTable& b = ludo::board4,
                                 float finishedScale = 0.5f) {
        ludo::SnapshotScene scene;
        for (int p : seats) scene.isPlayerEnable[p] = true;
        int ranked = 0;
        for (int p = 1; p <= b.seats; ++p) ranked += state.playerWinSequence[p] > 0 ? 1 : 0;
        scene.TotalNoPlayer = static_cast<int>(seats.size()) + ranked;
        scene.TotalNoPlayer_Original = totalOriginal ? totalOriginal : scene.TotalNoPlayer;
        scene.names = Player_name_color_wice;
        scene.saveGameTime = "Sun, 5 Jan 2025 9:7:3";
        ludo::TokenViews views{};
        for (int p = 1; p <= b.seats; ++p) {
            int finished = 0;
            for (int k = 1; k <= 4; ++k) {
                const int cell = state.cookery_current[p][k];
                const int tag = state.cookeryTag[p][k];
                const int spot = tag == ludo::kFinishedTag ? ++finished : 0;
                const ludo::Spot s = ludo::spotOf(b, p, ludo::restingPlace(cell, tag, k, spot));
                views[p][k] = {s.position, spot ? finishedScale : 1.0f, s.zOrder, true};
            }
        }
        for (int cell = 1; cell <= b.trackLength; ++cell)
            for (const ludo::TokenLayout& l : ludo::layoutSharedCell(state, b, cell, 1.0f))
                views[l.seat][l.token] = {l.position, l.scale, l.zOrder, true};
        return ludo::takeSnapshot(state, views, scene, b);
    }

    // Seeds the shared generator so that the next roll of the seat on turn is `value`.
    static void nextRollIs(int value) { nextRollIs(value, runningBoard()->matchState()); }
    // The same for a board in `now`.
    static void nextRollIs(int value, const ludo::MatchState& now) {
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random r;
            r.seed(seed);
            ludo::MatchState copy = now;
            if (ludo::rollDice(copy, r) != value) continue;
            engine::sharedRandom().seed(seed);
            return;
        }
        FAIL() << "no seed rolls " << value;
    }

    template <class Board = PlayArea>
    static Board* board() {
        engine::Scene* scene = engine::director().runningScene();
        return scene ? dynamic_cast<Board*>(scene->mainLayer()) : nullptr;
    }
    // The core of the running board of people, whichever board it is.
    static ludo::BoardCore* runningBoard() {
        if (auto* b = board<PlayArea>()) return &b->boardCore();
        if (auto* b = board<ludo::PlatedBoard>()) return &b->boardCore();
        return nullptr;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::director().stepFrame();
    }
    static void stepFor(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
    // Frames until `done` holds (at most `limit` seconds); returns the clock then.
    static double stepUntil(const std::function<bool()>& done, double limit = 30) {
        const double end = engine::director().time() + limit;
        while (!done() && engine::director().time() < end) step();
        EXPECT_TRUE(done()) << "not reached within " << limit << " s";
        return engine::director().time();
    }
    static double now() { return engine::director().time(); }

    // The centre of the node's bounding box in design space.
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Rect box = node.boundingBox();
        return node.parent() ? node.parent()->convertToWorldSpace(box.center()) : box.center();
    }
    // A touch begins (delivered in the next frame) and ends one frame later.
    static void tap(engine::Vec2 at) {
        engine::Touch t;
        t.location = at;
        engine::director().postTouches(engine::TouchPhase::Began, {t});
        step();
        engine::director().postTouches(engine::TouchPhase::Ended, {t});
        step();
    }
    static void tapNode(const engine::Node& node) { tap(centreOf(node)); }
    static void backKey() {
        engine::director().postKeyRelease(engine::kKeyBack);
        step();
    }
    static bool inputOn() { return engine::director().inputEnabled(); }

    // Rolls the seat on turn to `value`: seeds, taps the die and waits out the roll animation.
    void roll(int value) {
        nextRollIs(value);
        tapNode(*runningBoard()->dieSprite());
        stepFor(0.4);
    }

    // Back button, quit's yes, save's yes: the record of the match as it stands.
    static playareaInfo saveNow() {
        tapNode(*runningBoard()->backButton());
        stepUntil(inputOn, 2);
        tapNode(*runningBoard()->quitPopup().yesButton());
        stepUntil(inputOn, 2);
        const size_t before = gameSaveData.size();
        tapNode(*runningBoard()->savePopup().yesButton());
        EXPECT_EQ(gameSaveData.size(), before + 1);
        return gameSaveData.back();
    }

    [[nodiscard]] std::vector<TraceEvent> eventsNamed(const std::string& ev) const {
        std::vector<TraceEvent> out;
        for (const TraceEvent& e : events)
            if (e.ev == ev) out.push_back(e);
        return out;
    }

    static void enableSeats(std::initializer_list<int> seats) {
        isPlayerEnable = {};
        for (int p : seats) isPlayerEnable[p] = true;
        TotalNoPlayer = static_cast<int>(seats.size());
    }

    std::vector<TraceEvent> events;

  private:
    template <class Board>
    static Board* run() {
        engine::director().runWithScene(Board::createScene());
        step();
        return board<Board>();
    }
};

}  // namespace ludo_scene_test
