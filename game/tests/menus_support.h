#pragma once
// The menu screens on the headless backend of a small device laid out as a 1080 x 1920 phone:
// the match setup state as a first launch leaves it, real touches, keys and typing through the
// director, the virtual clock, and the trace as a list of events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/system.h"
#include "engine/trace.h"
#include "shell/advertised_apps.h"
#include "shell/globals.h"
#include "shell/screen_metrics.h"
#include "shell_launch_support.h"

namespace menus_test {

struct TraceEvent {
    std::string ev;
    std::string line;
};

class MenuTest : public shell_test::LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        openDevice(1080, 1920);
    }

    // A fresh director laid out for a device of width x height pixels, with what the launch and
    // the splash screen leave in the match setup state on a first launch.
    void openDevice(int width, int height) {
        startDirector(90, 160);
        engine::director().setDrawingEnabled(false);  // the tests read the tree, not pixels
        shell::applyScreenMetrics(shell::computeScreenMetrics(width, height));
        for (int i = 1; i <= 6; ++i) {
            Player_name[i] = "Player " + std::to_string(i);
            _3_PlayerSelectedColor[i] = i;
        }
        More_App_Link.assign(shell::kAdvertisedAppLinks.begin(), shell::kAdvertisedAppLinks.end());
        events.clear();
        engine::trace::setSink([this](std::string_view ev, const std::string& line) {
            events.push_back({std::string(ev), line});
        });
        engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    // Runs the scene and draws its first frame; the screen's main layer as T.
    template <class T>
    T* open(std::unique_ptr<engine::Scene> scene) {
        engine::director().runWithScene(std::move(scene));
        step();
        return screen<T>();
    }
    template <class T>
    static T* screen() {
        engine::Scene* scene = engine::director().runningScene();
        return scene ? dynamic_cast<T*>(scene->mainLayer()) : nullptr;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::director().stepFrame();
    }
    static void stepFor(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
    static double now() { return engine::director().time(); }

    // The centre of the node's bounding box in design space.
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Rect box = node.boundingBox();
        return node.parent() ? node.parent()->convertToWorldSpace(box.center()) : box.center();
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 at) {
        engine::Touch t;
        t.location = at;
        engine::director().postTouches(phase, {t});
        step();
    }
    // A touch begins (delivered in the next frame) and ends one frame later.
    static void tap(engine::Vec2 at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }
    static void tapNode(const engine::Node& node) { tap(centreOf(node)); }
    static void backKey() {
        engine::director().postKeyRelease(engine::kKeyBack);
        step();
    }
    static void type(const std::string& text) {
        engine::director().postText(text);
        step();
    }
    static void pressReturn() {
        engine::director().postReturn();
        step();
    }
    static bool inputOn() { return engine::director().inputEnabled(); }

    [[nodiscard]] int countOf(const std::string& ev) const {
        int n = 0;
        for (const TraceEvent& e : events) n += e.ev == ev ? 1 : 0;
        return n;
    }
    [[nodiscard]] std::vector<std::string> linesOf(const std::string& ev) const {
        std::vector<std::string> out;
        for (const TraceEvent& e : events)
            if (e.ev == ev) out.push_back(e.line.substr(e.line.find(R"("ev")")));
        return out;
    }
    // Effects played since the last call (the call forgets them).
    static std::vector<std::string> effectsPlayed() { return audio().takePlayedEffects(); }

    std::vector<TraceEvent> events;
    std::vector<std::string> opened;
};

}  // namespace menus_test
