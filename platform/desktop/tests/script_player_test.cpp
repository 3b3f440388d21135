// Script commands against a small scene, in process: what each command sends through the
// director's queues and how many frames it takes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot.h"
#include "command_source.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/trace.h"
#include "engine/widgets.h"
#include "frame_loop.h"
#include "run_context.h"
#include "script_player.h"
#include "trace_recorder.h"

namespace automation {
namespace {

// Records what reaches it: touches with their phase and frame, keys, and the name box's text.
class Probe final : public engine::Layer, public engine::EditBoxDelegate {
  public:
    // A key has no position, so its code is kept in at.x with at.y at 0. The frame is the
    // director's count at delivery, which lets the tests tell how many frames a command took.
    struct Seen {
        char what;  // b(egan) m(oved) e(nded) k(ey)
        engine::Vec2 at;
        uint64_t frame;
    };
    std::vector<Seen> seen;
    std::string text;
    engine::EditBox* box = nullptr;

    Probe() {
        setClassName("Probe");
        box = addChild(engine::EditBox::create({200, 50}, "box.png"));
        box->setPosition(500, 900);
        box->setDelegate(this);
        auto touches = std::make_shared<engine::TouchListener>();
        // Builds one callback per phase. The returned lambda holds its own copy of what, because
        // it outlives this call, and it records the last touch of the batch, so a batch must hold
        // at least one.
        auto note = [this](char what) {
            return [this, what](const std::vector<engine::Touch>& t) {
                seen.push_back({what, t.back().location, engine::director().frameCount()});
            };
        };
        touches->began = note('b');
        touches->moved = note('m');
        touches->ended = note('e');
        addTouchListener(touches);
        auto keys = std::make_shared<engine::KeyListener>();
        keys->released = [this](int code) {
            seen.push_back({'k', {static_cast<float>(code), 0}, engine::director().frameCount()});
            // Gives the until test a named event to look for.
            engine::trace::emit("key", engine::TraceFields().add("code", code));
        };
        addKeyListener(keys);
    }
    void textChanged(engine::EditBox*, const std::string& t) override { text = t; }
    // Return ends the editing, so text typed after it finds no open box.
    void editingReturn(engine::EditBox* b) override { b->closeKeyboard(); }
};

class Lifecycle final : public engine::Application {
  public:
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class ScriptPlayerTest : public ::testing::Test {
  protected:
    // The store and the audio go in before trace.install(), which hooks both at once. One frame
    // runs before the test body, so the scene is already running and the clock stands at 1/60 s,
    // not at 0.
    void SetUp() override {
        engine::director().reset();
        engine::director().openStore(":memory:");
        engine::director().setAudio(engine::makeRecordingAudio());
        trace.install();
        auto scene = engine::Scene::create();
        probe = scene->addChild(std::make_unique<Probe>());
        scene->setMainLayer(probe);
        engine::director().runWithScene(std::move(scene));
        engine::director().stepFrame();
        out = std::tmpfile();
    }
    // uninstall() reaches into the director's services, so it comes before reset().
    void TearDown() override {
        trace.uninstall();
        std::fclose(out);
        engine::director().reset();
    }

    // Plays the script; returns the exit status.
    int play(const std::string& text) {
        std::optional<ScriptError> error;
        ParsedScript script = ParsedScript::parse(text, error);
        // The message is built only when the expectation fails, so an empty optional is not
        // dereferenced here.
        EXPECT_FALSE(error) << error->message();
        RunContext ctx{app, trace, bot, out};
        // The player is new in each call, but the director, trace, bot and app belong to the
        // fixture, so a second play() in one test goes on from the frame and the state the first
        // one left.
        ScriptPlayer player(script, ctx);
        return playFrames(player, ctx, true);
    }
    // Reads from the start each time, so a second call returns the earlier lines too. Reading to
    // the end leaves the position there, and later output follows on. c is an int because EOF lies
    // outside the range of a character.
    std::string printed() {
        std::fflush(out);
        std::rewind(out);
        std::string s;
        for (int c; (c = std::fgetc(out)) != EOF;) s += static_cast<char>(c);
        return s;
    }
    uint64_t frame() const { return engine::director().frameCount(); }

    Lifecycle app;
    TraceRecorder trace;
    Bot bot{1};
    Probe* probe = nullptr;
    std::FILE* out = nullptr;
};

TEST_F(ScriptPlayerTest, TapIsBeganThenEndedOneFrameLaterAtThePoint) {
    const uint64_t start = frame();
    ASSERT_EQ(play("tap 10 20\n"), 0);
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[0].what, 'b');
    EXPECT_EQ(probe->seen[1].what, 'e');
    EXPECT_EQ(probe->seen[0].at, (engine::Vec2{10, 20}));
    EXPECT_EQ(probe->seen[1].at, (engine::Vec2{10, 20}));
    // The touch waits in a queue until the next frame delivers it, so it is seen at start + 1 and
    // not at start.
    EXPECT_EQ(probe->seen[0].frame, start + 1);
    EXPECT_EQ(probe->seen[1].frame, start + 2);
    EXPECT_EQ(frame(), start + 2);
}

TEST_F(ScriptPlayerTest, DownDragUpAndKeyBackTakeAFrameEach) {
    const uint64_t start = frame();
    ASSERT_EQ(play("down 1 2\ndrag 3 4\ndrag 5 6\nup 5 6\nkey back\nwait 0.05\n"), 0);
    std::string phases;
    for (const auto& s : probe->seen) phases += s.what;
    EXPECT_EQ(phases, "bmmek");
    EXPECT_EQ(probe->seen[2].at, (engine::Vec2{5, 6}));
    EXPECT_EQ(probe->seen[4].at.x, engine::kKeyBack);
    EXPECT_EQ(probe->seen[4].frame, start + 5);
    EXPECT_EQ(frame(), start + 8);  // 5, then 3 frames of wait
}

TEST_F(ScriptPlayerTest, TypeAndEraseGoToTheOpenEditBoxOneCharacterAFrame) {
    const uint64_t start = frame();
    // The erase takes off ë whole, though it is two bytes in UTF-8. That leaves "Zo", to which
    // "é!" is added; "lost" comes after enter has closed the box and changes nothing.
    ASSERT_EQ(play("tap 500 900\ntype Zoë\nerase 1\ntype é!\nenter\ntype lost\n"), 0);
    EXPECT_EQ(probe->text, "Zoé!");
    EXPECT_FALSE(probe->box->isEditing());
    // 2 for the tap, 3 + 1 + 2 characters, 1 return, 4 characters that go nowhere.
    EXPECT_EQ(frame(), start + 13);
    EXPECT_TRUE(probe->seen.empty());  // the box took the tap, the layer saw nothing
}

TEST_F(ScriptPlayerTest, UntilWaitsForAnEventThatHappensAfterItsLine) {
    // The key's event happens in the key's own frame, before the until starts: not found.
    ASSERT_EQ(play("key back\nuntil key 0.5\n"), 0);
    // One frame from SetUp, one for the key and 30 for the 0.5 s limit make 32 frames, and 32 / 60
    // = 0.533333.
    EXPECT_EQ(printed(), "{\"until\":\"key\",\"found\":false,\"t\":0.533333}\n");
    probe->scheduleOnce([] { engine::trace::emit("late"); }, 0.2f, "late");
    // The timer's 0.2 s is 12 frames, so the event comes at frame 44, and 44 / 60 = 0.733333. The
    // 5 is only a limit: until stops as soon as the event is counted.
    ASSERT_EQ(play("until late 5\n"), 0);
    const std::string lines = printed();
    EXPECT_NE(lines.find(R"({"until":"late","found":true,"t":0.733333})"), std::string::npos)
        << lines;
}

TEST_F(ScriptPlayerTest, BackgroundAndForegroundCallTheHandlersAndPauseTheFrameWork) {
    // Due after 0.5 s, so the one second spent in the background would fire it if timers ran. The
    // later wait of 0.6 s covers the whole delay even if none of it had passed.
    probe->scheduleOnce([this] { probe->setTag(99); }, 0.5f, "later");
    ASSERT_EQ(play("background\nbackground\nwait 1\nforeground\nforeground\n"), 0);
    // The repeated commands reach the handlers once only.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_NE(probe->tag(), 99);  // no timer ran while paused
    ASSERT_EQ(play("wait 0.6\n"), 0);
    EXPECT_EQ(probe->tag(), 99);
}

TEST_F(ScriptPlayerTest, QuitEndsTheRunAndAutoplaySwitchesTheBot) {
    EXPECT_EQ(play("autoplay on\nquit\nautoplay off\n"), 0);
    // quit ends the script with status 0 before "autoplay off" is reached, so the bot is still on.
    EXPECT_TRUE(bot.enabled());
    EXPECT_EQ(play("tapon nothing.png\n"), 2);
}

}  // namespace
}  // namespace automation
