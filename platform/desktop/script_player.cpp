/*
 * Carries commands from a source into the running game. Before each frame, beforeFrame goes on
 * with the active command or fetches new ones until one needs the frame or the run ends. start
 * works out what a command needs, such as its point or its number of frames, and makes it active,
 * or passes it to runInstant when it takes no frame. proceed then does one frame's share and says
 * whether the frame is used. At most one command is active at a time, and an exit status from any
 * step ends the run.
 */
#include "script_player.h"

#include "bot.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/draw.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "json_writer.h"
#include "scene_query.h"
#include "state_dump.h"
#include "trace_recorder.h"
#include "tree_dump.h"
#include "utf8.h"

namespace automation {

namespace {

// Script touches are the same single finger as the desktop mouse.
constexpr int kTouchId = 0;

void postTouch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::director().postTouches(phase, {engine::Touch{kTouchId, at, at, at}});
}

// The scene as it stands now, drawn afresh: headless runs skip the draw step of their frames.
bool saveScreenshot(const std::string& path) {
    engine::Director& d = engine::director();
    engine::Backend& backend = d.backend();
    backend.keepNextFrame();
    backend.beginFrame();
    // Without a running scene the frame is still begun, ended and saved, just with nothing drawn
    // into it.
    if (engine::Scene* scene = d.runningScene()) engine::drawScene(backend, *scene);
    backend.endFrame();
    return backend.saveFrame(path);
}

}  // namespace

std::optional<int> ScriptPlayer::beforeFrame() {
    for (;;) {
        if (active_) {
            // A finished command costs no frame of its own, because the loop goes straight on to
            // the next. A tap posts in two frames, and the command after it starts before the
            // third.
            if (proceed()) return std::nullopt;
            active_.reset();
        }
        NextCommand next = source_.next();
        if (auto* end = std::get_if<SourceEnd>(&next)) return end->status;
        if (auto status = start(std::move(std::get<Command>(next)))) return status;
    }
}

std::optional<int> ScriptPlayer::start(Command cmd) {
    Active a;
    switch (cmd.kind) {
        case CommandKind::Wait:
            a.framesLeft = framesFor(cmd.seconds);
            break;
        case CommandKind::Until:
            a.framesLeft = framesFor(cmd.seconds);
            // Only events traced from now on count: if the event has been seen twice already, the
            // third one ends the wait.
            a.seenBefore = ctx_.trace.count(cmd.text);
            break;
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Drag:
        case CommandKind::Up:
            a.at = {cmd.x, cmd.y};
            break;
        case CommandKind::TapOn: {
            const engine::Scene* scene = engine::director().runningScene();
            const engine::Node* node = scene ? findShownNode(*scene, cmd.text, cmd.count) : nullptr;
            if (!node) {
                std::fprintf(stderr,
                             "script line %d: tapon: no shown node number %d with the picture or "
                             "text '%s'\n",
                             cmd.line, cmd.count, cmd.text.c_str());
                // A missing target ends the whole run, since the commands after it would act on a
                // screen the script did not expect.
                return 2;
            }
            // The point is fixed when the command starts. Both halves of the tap use it, even if
            // the node moves in between.
            a.at = designCentre(*node);
            break;
        }
        case CommandKind::Type:
            // Split by characters and not bytes, so that each frame posts a whole one even when it
            // takes several bytes.
            a.characters = utf8Characters(cmd.text);
            break;
        case CommandKind::KeyBack:
        case CommandKind::Erase:
        case CommandKind::Enter:
            break;
        default:
            return runInstant(cmd);
    }
    // Only a warning, given once per player: the command still runs and takes its usual frames.
    if ((cmd.kind == CommandKind::Type || cmd.kind == CommandKind::Erase) &&
        !engine::EditBox::active() && !warnedNoEditBox_) {
        engine::log("script line %d: no edit box is open; '%s' goes nowhere", cmd.line,
                    cmd.source.c_str());
        warnedNoEditBox_ = true;
    }
    // Moves the command away, so everything that reads cmd has to stand above this line.
    a.cmd = std::move(cmd);
    active_ = std::move(a);
    return std::nullopt;
}

bool ScriptPlayer::proceed() {
    Active& a = *active_;
    engine::Director& d = engine::director();
    switch (a.cmd.kind) {
        case CommandKind::Wait:
            // A wait of 3 frames returns true three times, and the fourth call ends it. A wait of
            // 0 ends in the same frame it starts.
            if (a.framesLeft == 0) return false;
            --a.framesLeft;
            return true;
        case CommandKind::Until: {
            // Looked up before the time left is tested, so an event that arrives in the last frame
            // still counts as found. With a time of 0 the result is printed at once.
            const bool found = ctx_.trace.count(a.cmd.text) > a.seenBefore;
            if (!found && a.framesLeft > 0) {
                --a.framesLeft;
                return true;
            }
            JsonWriter out;
            out.beginObject()
                .member("until", a.cmd.text)
                .member("found", found)
                .member("t", roundedSeconds(d.time()))
                .endObject();
            ctx_.printLine(out.text());
            return false;
        }
        case CommandKind::Tap:
        case CommandKind::TapOn:
            // Began in one frame, ended in the next.
            if (a.step == 2) return false;
            postTouch(a.step == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, a.at);
            ++a.step;
            return true;
        case CommandKind::Down:
        case CommandKind::Drag:
        case CommandKind::Up:
            // The first call sees step 0 and posts; the second sees 1 and ends the command.
            if (a.step++ == 1) return false;
            postTouch(a.cmd.kind == CommandKind::Down   ? engine::TouchPhase::Began
                      : a.cmd.kind == CommandKind::Drag ? engine::TouchPhase::Moved
                                                        : engine::TouchPhase::Ended,
                      a.at);
            return true;
        case CommandKind::KeyBack:
            if (a.step++ == 1) return false;
            d.postKeyRelease(engine::kKeyBack);
            return true;
        case CommandKind::Enter:
            if (a.step++ == 1) return false;
            d.postReturn();
            return true;
        case CommandKind::Type:
            if (a.step == a.characters.size()) return false;
            d.postText(a.characters[a.step++]);
            return true;
        case CommandKind::Erase:
            // Relies on a count of 0 or more, which parseScriptLine ensures. Erasing 0 posts
            // nothing.
            if (a.step == static_cast<size_t>(a.cmd.count)) return false;
            ++a.step;
            d.postBackspace();
            return true;
        default:
            // start hands the remaining kinds to runInstant, so they do not become active.
            return false;
    }
}

std::optional<int> ScriptPlayer::runInstant(const Command& cmd) {
    engine::Director& d = engine::director();
    switch (cmd.kind) {
        case CommandKind::Background:
            ctx_.enterBackground();
            break;
        case CommandKind::Foreground:
            ctx_.enterForeground();
            break;
        case CommandKind::Autoplay:
            ctx_.bot.setEnabled(cmd.on);
            break;
        case CommandKind::DumpState:
            ctx_.printLine(dumpState());
            break;
        case CommandKind::DumpTree: {
            const engine::Scene* scene = d.runningScene();
            // With no scene a JSON null is printed, so a reader still gets one line for each dump.
            ctx_.printLine(scene ? dumpTree(*scene) : "null");
            break;
        }
        case CommandKind::Screenshot:
            if (!saveScreenshot(cmd.text)) {
                std::fprintf(stderr, "script line %d: the screenshot %s could not be written\n",
                             cmd.line, cmd.text.c_str());
                // A failed write ends the run with 1, unlike the 2 of a tapon that finds no node.
                return 1;
            }
            break;
        case CommandKind::Quit:
            // A status of 0 is still a value and ends the run; an empty result is what lets it go
            // on.
            return 0;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace automation
