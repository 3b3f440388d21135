/*
 * Drives the demo as a state machine that is asked for one command at a time. It never blocks:
 * while something is not ready it returns a short wait and looks again when asked next. Each route
 * step waits for its screen, lets it settle, then taps a picture. After the last step the bot is
 * switched on, and the trace's count of results tells when the match is over.
 */
#include "demo_route.h"

#include <span>

#include "bot.h"
#include "engine/director.h"
#include "engine/log.h"
#include "scene_query.h"
#include "trace_recorder.h"

namespace automation {

namespace {

// Main menu, game selection (Ludo), mode (multiplayer), multiplayer setup (four players, Play).
constexpr DemoStep kRoute[] = {
    {"MainScreen", 2.0, "MN_play.png"},
    {"GameSelection", 1.0, "LV_ludo.png"},
    {"LevelScreen", 1.0, "LV_multi_player.png"},
    {"LevelScreen_multiplayer", 1.0, "button_4player.png"},
    {"LevelScreen_multiplayer", 0.6, "MN_play.png"},
};
constexpr const char* kMatchScreen = "PlayArea";

// The name of the layer that stands in for a screen that is not built yet (shell/).
constexpr const char* kPlaceholder = "PlaceholderScreen";

// How long a screen of the route may take to come up before the demo ends there.
constexpr double kScreenTimeout = 15;
// A four-player match played by the bot is over well within this (virtual) time.
constexpr double kMatchTimeout = 3 * 3600;
// The result popup comes up a few seconds after the result is decided.
constexpr double kResultShown = 5;
// Seconds between two looks. The 15 s screen limit thus allows 60 waits.
constexpr double kPoll = 0.25;

std::string runningScreen() {
    const engine::Scene* s = engine::director().runningScene();
    return s ? s->screenName() : std::string();
}

}  // namespace

// The context is kept by reference and must outlive the route.
DemoRoute::DemoRoute(RunContext& context, std::string dataDir)
    : ctx_(context), dataDir_(std::move(dataDir)) {}

// Builds the command only. Adding to waited_ is left to the caller, so a settling wait does not
// count towards a timeout.
Command DemoRoute::wait(double seconds) const {
    Command c;
    c.kind = CommandKind::Wait;
    c.seconds = seconds;
    c.source = "wait (demo)";
    return c;
}

Command DemoRoute::screenshot(const char* name) const {
    Command c;
    c.kind = CommandKind::Screenshot;
    c.text = dataDir_ + "/" + name;
    c.source = "screenshot (demo)";
    return c;
}

NextCommand DemoRoute::next() {
    switch (phase_) {
        case Phase::Route:
            return route();
        case Phase::Match:
            return match();
        // match() has already waited for the popup by now, so the picture can be taken at once.
        case Phase::Result:
            phase_ = Phase::Done;
            engine::log("Demo: the match is over; screenshot in %s/demo_result.png",
                        dataDir_.c_str());
            return screenshot("demo_result.png");
        case Phase::Done:
            return SourceEnd{0};
    }
    return SourceEnd{0};
}

NextCommand DemoRoute::route() {
    const std::span<const DemoStep> steps(kRoute);
    // Past the last step the match screen is wanted, so it gets the same bounded wait as the
    // others.
    const char* wanted = step_ < steps.size() ? steps[step_].screen : kMatchScreen;
    if (runningScreen() != wanted) {
        if (waited_ >= kScreenTimeout) {
            engine::log("Demo: no %s screen after %.0f s; the demo ends at '%s'", wanted,
                        kScreenTimeout, runningScreen().c_str());
            // A screen that does not come up ends the demo with status 0, unlike a missing picture
            // further down, which gives 1.
            phase_ = Phase::Done;
            return SourceEnd{0};
        }
        waited_ += kPoll;
        return wait(kPoll);
    }
    if (step_ == steps.size()) {
        // The screen name can match while the main layer is still the placeholder, so the layer's
        // own name is checked as well.
        if (const engine::Node* layer = runningMainLayer();
            layer && layer->name() == kPlaceholder) {
            engine::log("Demo: %s is not built yet; the demo ends there", kMatchScreen);
            phase_ = Phase::Done;
            return SourceEnd{0};
        }
        engine::log("Demo: %s reached; the bot plays every seat", kMatchScreen);
        ctx_.bot.setEnabled(true);
        // The count so far is the baseline, so only a result recorded from here on ends the match.
        resultsBefore_ = ctx_.trace.count("result");
        phase_ = Phase::Match;
        waited_ = 0;
        return screenshot("demo_match.png");
    }
    const DemoStep& s = steps[step_];
    // Settles once per step. waited_ starts again at 0, so the search for the picture has its full
    // time limit whatever the wait for the screen took.
    if (!settled_) {
        settled_ = true;
        waited_ = 0;
        return wait(s.settle);
    }
    const engine::Scene* scene = engine::director().runningScene();
    const engine::Node* node = scene ? findShownNode(*scene, s.picture, 1) : nullptr;
    if (!node) {
        const engine::Node* layer = runningMainLayer();
        // Checked only when the picture is not found, and before waiting, so a placeholder does
        // not use up the time limit.
        if (layer && layer->name() == kPlaceholder) {
            engine::log("Demo: %s is not built yet; the demo ends there", s.screen);
            phase_ = Phase::Done;
            return SourceEnd{0};
        }
        if (waited_ < kScreenTimeout) {
            waited_ += kPoll;
            return wait(kPoll);
        }
        engine::log("Demo: %s shows no %s to tap", s.screen, s.picture);
        return SourceEnd{1};
    }
    engine::log("Demo: %s: tap %s", s.screen, s.picture);
    const engine::Vec2 at = designCentre(*node);
    Command tap;
    tap.kind = CommandKind::Tap;
    tap.x = at.x;
    tap.y = at.y;
    tap.source = "tap (demo)";
    // The next step starts unsettled and with a fresh timer. The last two steps share a screen, so
    // the second passes the screen check at once and its settle time is what separates the taps.
    ++step_;
    settled_ = false;
    waited_ = 0;
    return tap;
}

NextCommand DemoRoute::match() {
    // Compared before the timeout, so a result on the very last poll still counts.
    if (ctx_.trace.count("result") > resultsBefore_) {
        phase_ = Phase::Result;
        return wait(kResultShown);
    }
    if (waited_ >= kMatchTimeout) {
        engine::log("Demo: the match found no result in %.0f s of game time", kMatchTimeout);
        return SourceEnd{1};
    }
    // At 0.25 s a poll, the limit of 10800 s is reached after 43200 polls.
    waited_ += kPoll;
    return wait(kPoll);
}

}  // namespace automation
