/*
 * Plays by posting touches, one step per frame. A tap spans two calls of beforeFrame: the first
 * finds a target and posts Began, the next posts Ended at the same point and decides nothing else.
 * The die goes before the tokens.
 */
#include "bot.h"

#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "scene_query.h"
#include "shell/match_inspector.h"

namespace automation {

namespace {

// The bot is the one finger of a desktop player; script touches share its id.
constexpr int kTouchId = 0;

void post(engine::TouchPhase phase, engine::Vec2 at) {
    engine::director().postTouches(phase, {engine::Touch{kTouchId, at, at, at}});
}

}  // namespace

void Bot::setEnabled(bool on) {
    enabled_ = on;
}

void Bot::beforeFrame() {
    if (held_) {
        // A tap always ends, even when autoplay was switched off in between.
        post(engine::TouchPhase::Ended, *held_);
        held_.reset();
        return;
    }
    if (!enabled_ || !engine::director().inputEnabled()) return;
    const auto* match = dynamic_cast<const shell::MatchInspector*>(runningMainLayer());
    // The cast gives null when the running layer is not a match, which keeps the bot out of menus.
    if (!match || !match->openPopup().empty() || !match->personOnTurn()) return;

    const engine::Node* target = match->rollableDie();
    if (!target) {
        const std::vector<const engine::Node*> tokens = match->tappableTokens();
        if (tokens.empty()) return;
        target = pick(*match, tokens);
    }
    if (!target) return;
    const engine::Vec2 at = designCentre(*target);
    post(engine::TouchPhase::Began, at);
    // Remembers the point, not the node, so the touch can end even if the node is gone by the next
    // frame.
    held_ = at;
    ++taps_;
}

// Needs a non-empty list, which beforeFrame has checked: front() and size - 1 rely on it.
const engine::Node* Bot::pick(const shell::MatchInspector& match,
                              const std::vector<const engine::Node*>& tokens) {
    if (policy_ == BotPolicy::MostAdvanced) {
        const engine::Node* best = tokens.front();
        for (const engine::Node* t : tokens)
            if (match.tokenAdvance(t) > match.tokenAdvance(best)) best = t;
        return best;
    }
    const int at = random_.uniform(0, static_cast<int>(tokens.size()) - 1);
    return tokens[static_cast<size_t>(at)];
}

}  // namespace automation
