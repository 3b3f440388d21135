/*
 * Turns a seeded random stream and the nodes now on screen into script commands. When its queue is
 * empty, next() has decide() pick an action, which queues one or more text lines; these are then
 * handed out one by one, each recorded and parsed on the way. Targets come from a walk over the
 * scene tree, plus the die and tokens that a match offers. Since the live run goes through the
 * same text as a replay, both get the same rounded coordinates and waits.
 */
#include "monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

#include "engine/director.h"
#include "engine/widgets.h"
#include "scene_query.h"
#include "script.h"
#include "shell/match_inspector.h"

namespace soak {

namespace {

std::string coordinates(engine::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// Weights only matter relative to each other, and 0 keeps a node from being a target. A disabled
// menu item keeps a weight of 1, so it is still touched now and then.
int weightOf(const engine::Node& node) {
    switch (node.type()) {
        case engine::NodeType::MenuItem:
            return static_cast<const engine::MenuItemImage&>(node).isEnabled() ? 6 : 1;
        case engine::NodeType::EditBox:
            return 4;
        case engine::NodeType::List:
            return 3;
        case engine::NodeType::Sprite:
            return node.numberOfRunningActions() > 0 ? 3 : 1;
        case engine::NodeType::Label:
            return 1;
        default:
            return 0;
    }
}

// The bounding box is in the parent's coordinates, so two opposite corners are converted and
// subtracted. The absolute values cover a mirrored parent, which swaps the corners.
engine::Size designSize(const engine::Node& node) {
    const engine::Rect box = node.boundingBox();
    const engine::Node* parent = node.parent();
    if (!parent) return box.size;
    const engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 b = parent->convertToWorldSpace(
        {box.origin.x + box.size.width, box.origin.y + box.size.height});
    return {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A hidden or zero-scaled node ends the walk for its whole subtree, whereas a backdrop or a node
// of weight 0 is only left out itself and its children are still visited.
void gather(const engine::Node& node, std::vector<Target>& out) {
    if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0) return;
    if (const int w = weightOf(node); w > 0) {
        const engine::Size s = designSize(node);
        // Backgrounds cover the screen: aiming at them is a random tap.
        const bool backdrop = s.width >= 700 && s.height >= 900;
        if (s.width > 0 && s.height > 0 && !backdrop)
            out.push_back({automation::designCentre(node), s, w});
    }
    for (const engine::Node* child : node.children()) gather(*child, out);
}

// Characters typed into name boxes: plain, accented, wide, astral, spaces and marks.
constexpr const char* kTyped[] = {"a", "Z", "7", " ", "é", "ß", "ë", "名", "字", "🙂",
                                  "🎲", "'", "\"", "%", "%s", "\\", "<", "&", "\u200b", "x"};

}  // namespace

std::vector<Target> shownTargets() {
    std::vector<Target> out;
    const engine::Scene* scene = engine::director().runningScene();
    if (!scene) return out;
    gather(*scene, out);
    if (const auto* match =
            dynamic_cast<const shell::MatchInspector*>(automation::runningMainLayer())) {
        // Added on top of what the walk found, so a token already listed as a sprite gets a second
        // entry and a better chance. The sizes are fixed small ones: taps land within 6 units of
        // the die's centre and 3 of a token's.
        if (const engine::Node* die = match->rollableDie())
            out.push_back({automation::designCentre(*die), {20, 20}, 12});
        for (const engine::Node* token : match->tappableTokens())
            out.push_back({automation::designCentre(*token), {10, 10}, 8});
    }
    return out;
}

Monkey::Monkey(uint64_t seed, uint64_t frames) : frames_(frames) {
    random_.seed(seed);
}

automation::NextCommand Monkey::next() {
    // Checked before the queue, so commands still pending at the end are dropped and do not appear
    // in the recorded lines.
    if (engine::director().frameCount() >= frames_) return automation::SourceEnd{0};
    // Each path through decide() queues at least one line, which front() below relies on. The
    // scene is looked at again only once the whole batch has been handed out.
    if (pending_.empty()) decide();
    std::string line = std::move(pending_.front());
    pending_.pop_front();
    // Recorded before parsing, so a refused line is in the replay too. The new length is also the
    // line's number, counted from 1.
    lines_.push_back(line);
    auto parsed = automation::parseScriptLine(line, static_cast<int>(lines_.size()));
    if (auto* cmd = std::get_if<automation::Command>(&parsed)) return std::move(*cmd);
    // A line the monkey made that the parser refuses is a fault of the monkey: stop loudly.
    std::fprintf(stderr, "soak: the monkey made a line the script parser refuses: %s\n",
                 line.c_str());
    return automation::SourceEnd{3};
}

// One draw out of a hundred picks the action by bands. While a name box is being edited, the first
// 30 values type and only 30 to 49 aim at targets; otherwise all of 0 to 49 do.
void Monkey::decide() {
    const int r = random_.uniform(0, 99);
    const bool editing = engine::EditBox::active() != nullptr;
    if (editing && r < 30) {
        typeSomething();
    } else if (r < 50) {
        const std::vector<Target> targets = shownTargets();
        int total = 0;
        for (const Target& t : targets) total += t.weight;
        if (total == 0) {
            tapNear(anywhere());
            return;
        }
        // Each target owns as many values of pick as its weight. With weights 6, 3 and 1, a pick
        // of 7 leaves 1 after the first and -2 after the second, which is taken.
        int pick = random_.uniform(1, total);
        for (const Target& t : targets) {
            pick -= t.weight;
            if (pick > 0) continue;
            // Keeps the tap within the middle 60 percent of the box: at most 30 units off the
            // centre for a width of 100.
            const float dx = t.size.width * 0.3f, dy = t.size.height * 0.3f;
            tapNear({t.at.x + dx * (random_.uniform01() * 2 - 1),
                     t.at.y + dy * (random_.uniform01() * 2 - 1)});
            return;
        }
    } else if (r < 60) {
        tapNear(anywhere());
    } else if (r < 65) {
        drag(anywhere());
    } else if (r < 69) {
        ++counts_.backKeys;
        queue("key back");
    } else if (r < 71) {
        ++counts_.backgrounds;
        // Queued as one batch, so no other command comes between leaving and returning. The wait
        // is half a second at most.
        queue("background");
        queue("wait " + std::to_string(random_.uniform(0, 30) / 60.0));
        queue("foreground");
    } else if (r < 74) {
        // The bot plays matches on to their results, where the monkey alone rarely gets.
        autoplay_ = !autoplay_;
        ++counts_.autoplays;
        queue(autoplay_ ? "autoplay on" : "autoplay off");
    } else {
        // Mostly short waits, now and then long enough for a popup or a move to finish.
        const int frames = random_.uniform(0, 9) < 8 ? random_.uniform(1, 40) : random_.uniform(40, 240);
        queue("wait " + std::to_string(frames / 60.0));
    }
}

void Monkey::tapNear(engine::Vec2 at) {
    ++counts_.taps;
    queue("tap " + coordinates(at));
}

// The whole gesture is one batch that ends with the touch lifted where it last was. The path may
// leave the design space by up to 20 units on each side.
void Monkey::drag(engine::Vec2 from) {
    ++counts_.drags;
    queue("down " + coordinates(from));
    engine::Vec2 at = from;
    const int steps = random_.uniform(1, 8);
    for (int i = 0; i < steps; ++i) {
        at.x = std::clamp(at.x + static_cast<float>(random_.uniform(-120, 120)), -20.0f, 788.0f);
        at.y = std::clamp(at.y + static_cast<float>(random_.uniform(-160, 160)), -20.0f, 1044.0f);
        queue("drag " + coordinates(at));
    }
    queue("up " + coordinates(at));
}

void Monkey::typeSomething() {
    const int r = random_.uniform(0, 9);
    if (r < 6) {
        const std::string t = text();
        counts_.typedBytes += t.size();
        queue("type " + t);
    } else if (r < 8) {
        ++counts_.erases;
        queue("erase " + std::to_string(random_.uniform(1, 12)));
    } else {
        ++counts_.returns;
        queue("enter");
    }
}

engine::Vec2 Monkey::anywhere() {
    // A little beyond the design space too: touches off the edge arrive on real devices.
    return {static_cast<float>(random_.uniform(-10, 778)),
            static_cast<float>(random_.uniform(-10, 1034))};
}

std::string Monkey::text() {
    std::string t;
    // At least one piece is drawn, so front() below is valid. The long strings go past the 9 and
    // 10 characters that stored names may have.
    const int n = random_.uniform(0, 9) < 8 ? random_.uniform(1, 6) : random_.uniform(10, 40);
    constexpr int kinds = static_cast<int>(sizeof kTyped / sizeof kTyped[0]);
    for (int i = 0; i < n; ++i) t += kTyped[random_.uniform(0, kinds - 1)];
    // The script takes the rest of the line: a leading blank would be eaten by the parser.
    if (t.front() == ' ') t.front() = 'b';
    return t;
}

}  // namespace soak
