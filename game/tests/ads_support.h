#pragma once
// The ad mediator under test: a fresh director and store (the launch fixture), the scripted ad
// plugin, the recording host, a running scene to squeeze, and captured log lines.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/ad_plugin.h"
#include "ads/ad_server.h"
#include "ads/scripted_ad_plugin.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "services_support.h"
#include "shell/globals.h"
#include "shell_launch_support.h"

namespace ads_test {

class AdTest : public shell_test::LaunchTest {
  protected:
    void SetUp() override {
        LaunchTest::SetUp();
        startDirector();
        ads::setAdPlugin(&plugin);
        ads::setServerBaseUrl("");
        CurscreenSize = {1000, 2000};
        engine::director().runWithScene(engine::Scene::create());
        stepFrames(1);
        engine::trace::setSink([this](std::string_view ev, const std::string& line) {
            if (ev == "ad") adEvents.push_back(line.substr(line.find("\"action\"")));
        });
    }
    void TearDown() override {
        mediator_.reset();
        ads::setAdPlugin(nullptr);
        ads::setServerBaseUrl("");
        LaunchTest::TearDown();
    }

    // A mediator built now, from the store as it stands, asking server (none when empty); the
    // frames run until its configuration answer has been handled (wall-clock bounded).
    ads::AdNetwork& build(const std::string& server = {}) {
        mediator_.reset();
        ads::setServerBaseUrl(server);
        const std::size_t before = log.containing("AdCounter : ").size();
        mediator_ = std::make_unique<ads::AdNetwork>();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (log.containing("AdCounter : ").size() == before &&
               std::chrono::steady_clock::now() < until)
            stepFrames(1);
        return *mediator_;
    }
    [[nodiscard]] ads::AdNetwork& mediator() { return *mediator_; }
    void dropMediator() { mediator_.reset(); }
    // Builds without waiting for the answer.
    ads::AdNetwork& buildAsking(const std::string& server) {
        ads::setServerBaseUrl(server);
        mediator_ = std::make_unique<ads::AdNetwork>();
        return *mediator_;
    }

    // Stores a sequence the way the mediator does, for the next build.
    static void storeSequence(const std::string& name, const std::vector<std::string>& list) {
        store().setInt(name + "_counter", static_cast<int>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i)
            store().setString(name + "_" + std::to_string(i + 1), list[i]);
    }
    // A fresh device.
    static void wipeStore() {
        for (const auto& [key, entry] : store().all()) store().remove(key);
    }
    [[nodiscard]] static std::map<std::string, std::string> storedValues() {
        std::map<std::string, std::string> values;
        for (const auto& [key, entry] : store().all()) values[key] = entry.value;
        return values;
    }
    [[nodiscard]] std::vector<std::string> hostMethods() const {
        std::vector<std::string> methods;
        for (const auto& call : host.calls()) methods.push_back(call.method);
        return methods;
    }
    [[nodiscard]] static float sceneScaleY() {
        return engine::director().runningScene()->scaleY();
    }

    // An "ad" trace event as adEvents holds it.
    [[nodiscard]] static std::string ad(const std::string& action, const std::string& network) {
        return "\"action\":\"" + action + "\",\"network\":\"" + network + "\"}";
    }

    ads::ScriptedAdPlugin plugin;
    services_test::LogCapture log;
    std::vector<std::string> adEvents;  // the "ad" trace lines

  private:
    std::unique_ptr<ads::AdNetwork> mediator_;
};

}  // namespace ads_test
