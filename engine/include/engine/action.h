#pragma once
// Actions: timed changes of a node, run by Node::runAction. Interval actions progress by
// t = min(1, elapsed / d); their last step sets the exact end value. Leftover time of a finished
// step carries into the next one, so long sequences never drift.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Called once when the action begins on its target (values are read from the node then).
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time left over after the action finished (0 if not).
    virtual float step(float dt) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;
    [[nodiscard]] virtual float duration() const = 0;
    [[nodiscard]] Node* target() const { return target_; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

// The factory functions below are the whole public vocabulary.
namespace act {

ActionPtr moveTo(float d, Vec2 to);
ActionPtr moveBy(float d, Vec2 delta);
// x = x0 + dx t, y = y0 + dy t + height * 4 f (1 - f), f = frac(t * jumps); negative height hops down.
ActionPtr jumpTo(float d, Vec2 to, float height, int jumps);
ActionPtr jumpBy(float d, Vec2 delta, float height, int jumps);
ActionPtr scaleTo(float d, float s);
ActionPtr scaleTo(float d, float sx, float sy);
ActionPtr scaleBy(float d, float s);
ActionPtr rotateTo(float d, float degrees);  // the shorter way
ActionPtr rotateBy(float d, float degrees);
ActionPtr fadeIn(float d);
ActionPtr fadeOut(float d);
ActionPtr fadeTo(float d, uint8_t opacity);
ActionPtr tintTo(float d, Color3B color);
ActionPtr delay(float d);
// Progress bar percentage from -> to.
ActionPtr progressFromTo(float d, float from, float to);
// Frame animation: each picture shown for delayPerFrame; picture k for t in [k/n, (k+1)/n).
ActionPtr animate(std::vector<std::string> pictures, float delayPerFrame);

// Instant actions.
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 p);
ActionPtr callFunc(std::function<void()> fn);
ActionPtr removeSelf();

// Composition.
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> steps);
ActionPtr repeat(ActionPtr inner, unsigned times);
ActionPtr repeatForever(ActionPtr inner);

// Easing of an interval action (s = 1.70158).
ActionPtr easeBackIn(ActionPtr inner);
ActionPtr easeBackInOut(ActionPtr inner);
ActionPtr easeBackOut(ActionPtr inner);

// Convenience: sequence(a, b, c) / spawn(a, b, c) without building a vector by hand.
template <class... A>
ActionPtr seq(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr together(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return spawn(std::move(v));
}

}  // namespace act

// Easing curves, exposed for tests and for code that needs the same shapes.
namespace ease {
float backIn(float t);
float backInOut(float t);
float backOut(float t);
}  // namespace ease

}  // namespace engine
