/*
 * Builds token sprites and queues the timed actions that move, pulse and resize them. Nothing here
 * waits: a call hands the token its whole chain of delayed actions and returns, and callbacks
 * report each landing or the arrival home. A token's size is a factor times the base scale, and
 * the factor alone is kept as text in the node's name, so a change of resting size must update
 * that text or endHighlight brings back the old one.
 */
#include "ludo/token_animator.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"

namespace ludo {

namespace {

constexpr float kPulseGrowth = 0.2f;
constexpr int kPulseActionTag = 1;
constexpr float kHighlightHalf = 1.0f;  // seconds per half of the highlight pulse
constexpr float kMarkerFrame = 0.1f;
const engine::Vec2 kMarkerPosition{20, 62};
const engine::Vec2 kTokenAnchor{0.5f, 0.22f};

std::string picture(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

// The board is held by reference and must outlive the animator; the look is copied.
TokenAnimator::TokenAnimator(const BoardTable& board, float diceSpeed, float scaleCookery,
                             float baseScale, const TokenLook& look)
    : board_(board), d_(diceSpeed), sc_(scaleCookery), base_(baseScale), look_(look) {}

std::unique_ptr<engine::Sprite> tokenSprite(int seat) {
    auto sprite = engine::Sprite::create(picture("cookery_%d.png", seat));
    sprite->setVisible(false);
    sprite->setAnchorPoint(kTokenAnchor);
    auto marker = engine::Sprite::create("cookery_star_1.png");
    marker->setPosition(kMarkerPosition);
    marker->setVisible(false);
    marker->runAction(engine::act::repeatForever(engine::act::animate(
        {"cookery_star_1.png", "cookery_star_2.png", "cookery_star_3.png"}, kMarkerFrame)));
    sprite->addChild(std::move(marker), 0, kMarkerTag);
    return sprite;
}

engine::ActionPtr hopPulse(float d, float sc, float base, float rest) {
    using namespace engine::act;
    return seq(scaleTo(d / 2, (sc + kPulseGrowth) * base), scaleTo(d / 2, rest * base));
}

std::unique_ptr<engine::Sprite> TokenAnimator::createToken(int seat, int token) const {
    auto sprite = tokenSprite(seat);
    sprite->setPosition(spotOf(board_, seat, {PlaceKind::Yard, token}).position);
    sprite->setScale(sc_ * base_);
    setRestingScale(*sprite, sc_);
    return sprite;
}

// Stores the factor without base. Giving the token another name loses it: restingScale reads text
// that is no number as 0, and the token would shrink to nothing.
void TokenAnimator::setRestingScale(engine::Node& token, float factor) {
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(factor));
    token.setName(text);
}

float TokenAnimator::restingScale(const engine::Node& token) {
    return std::strtof(token.name().c_str(), nullptr);
}

void TokenAnimator::startHighlight(engine::Node& token) const {
    using namespace engine::act;
    // Swings around sc_, not the resting factor: with sc_ 1 and base_ 1 between 1.2 and 0.8, even
    // for a token resting smaller.
    engine::Action* pulse =
        token.runAction(repeatForever(seq(scaleTo(kHighlightHalf, (sc_ + kPulseGrowth) * base_),
                                          scaleTo(kHighlightHalf, (sc_ - kPulseGrowth) * base_))));
    pulse->setTag(kPulseActionTag);
    if (engine::Node* marker = token.childByTag(kMarkerTag)) marker->setVisible(true);
}

void TokenAnimator::endHighlight(engine::Node& token) const {
    token.stopActionByTag(kPulseActionTag);
    if (engine::Node* marker = token.childByTag(kMarkerTag)) marker->setVisible(false);
    // The pulse may stop at any size, so the scale is set outright.
    token.setScale(base_ * restingScale(token));
}

void TokenAnimator::queueMove(engine::Node& token, const TokenMove& move,
                              std::function<void(const Place&)> landed) const {
    using namespace engine::act;
    token.setLocalZOrder(kMovingZOrder);
    const int seat = move.seat;
    if (move.kind == MoveKind::LeaveYard) {
        const Place start = move.path[0];
        token.runAction(seq(delay(d_), moveTo(d_, spotPosition(seat, start)),
                            callFunc([landed, start] { landed(start); })));
        return;
    }
    const std::span<const Place> places = move.places();
    // Each place gets its own action, all started now and spaced only by their delays. With d_ 0.5
    // and three places the hops start at 0.5, 1 and 1.5 seconds and the last lands at 2.
    for (size_t i = 0; i < places.size(); ++i) {
        const Place place = places[i];
        const float wait = static_cast<float>(i + 1) * d_;
        float rest = sc_;
        if (place.kind == PlaceKind::Finish && look_.finishedScale != 1) {
            rest = look_.finishedScale * sc_;
            // The stored factor changes when the move is queued, not on landing.
            setRestingScale(token, rest);
        }
        token.runAction(seq(delay(wait),
                            together(moveTo(d_, spotPosition(seat, place)),
                                     hopPulse(d_, sc_, base_, rest)),
                            callFunc([landed, place] { landed(place); })));
    }
}

float TokenAnimator::queueWalkBack(engine::Node& token, const Capture& capture,
                                   std::function<void()> home) const {
    using namespace engine::act;
    const float quarter = 0.25f * d_;
    token.setLocalZOrder(look_.walkBackZOrder);
    if (look_.walkBackFullSize) {
        setRestingScale(token, sc_);
        token.setScale(sc_ * base_);
    }
    // Counts quarters of d_. With d_ 0.4 and three cells the steps start at 0.1, 0.2 and 0.3 and
    // the yard hop at 0.4, which is also the value returned.
    int g = 1;
    for (const int cell : capture.walkBack) {
        token.runAction(seq(delay(quarter * static_cast<float>(g)),
                            moveTo(quarter, spotPosition(capture.seat, {PlaceKind::Track, cell}))));
        ++g;
    }
    engine::Node* self = &token;
    token.runAction(
        seq(delay(quarter * static_cast<float>(g)),
            moveTo(quarter, spotPosition(capture.seat, {PlaceKind::Yard, capture.token})),
            callFunc([self, home = std::move(home)] {
                // Set before home runs, so home can still choose another order.
                self->setLocalZOrder(1);
                home();
            })));
    return quarter * static_cast<float>(g);
}

void applyLayout(engine::Node& token, const TokenLayout& layout, float base) {
    token.setPosition(layout.position);
    TokenAnimator::setRestingScale(token, layout.scale);
    // Stopped before the scale is set, or a running pulse would overwrite it. Queued hops go too,
    // with their landed callbacks.
    token.stopAllActions();
    token.setScale(base * TokenAnimator::restingScale(token));
    token.setLocalZOrder(layout.zOrder);
}

void TokenAnimator::applyLayout(engine::Node& token, const TokenLayout& layout) const {
    // Without the qualifier the name would find this member instead of the free function.
    ludo::applyLayout(token, layout, base_);
}

}  // namespace ludo
