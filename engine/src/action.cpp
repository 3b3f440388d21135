// Every action of the vocabulary. Interval actions keep their elapsed time in double precision;
// a finished step hands what is left of the frame to the next one (it may be a hair below zero
// when the step ended within the tolerance), so long chains land on the frame they are due.
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core_internal.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

// Keeps a plain pointer and takes no ownership. Overrides call this first, because begin() and the
// starting of child steps follow and need the target.
void Action::start(Node* target) {
    target_ = target;
}

namespace ease {

namespace {
// Sets how far the curves swing outside 0..1: backIn(0.5) is 0.25 * (1.35079 - 1.70158), about
// -0.088.
constexpr float kBack = 1.70158f;
}

float backIn(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t * t * ((kBack + 1) * t - kBack);
}

// Two half-size curves joined at t = 0.5, where both give 0.5. The first half is the backIn shape
// run at double speed, the second its mirror image.
float backInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = kBack * 1.525f;
    float u = t * 2;
    if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
    u -= 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

// The mirror of backIn, equal to 1 - backIn(1 - t): it starts fast, and backOut(0.5) is about
// 1.088.
float backOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}

}  // namespace ease

namespace {

// An interval action: progress t = min(1, elapsed / d), and t = 1 sets the exact end value.
class Tween : public Action {
  public:
    // A negative duration becomes 0, so such an action finishes on its first step.
    explicit Tween(float d) : duration_(std::max(0.0f, d)) {}
    // Resets the whole clock, so one object can run again, as Repeat needs. begin() comes after
    // the target is set and captures the starting values afresh for each run.
    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
        done_ = false;
        begin();
    }
    float step(float dt) override {
        elapsed_ += dt;
        // With a duration of 0.5, 0.48 elapsed and a dt of 0.05, this ends the action and returns
        // 0.03 for the next step. A duration of 0 ends here on its first step, before the division
        // below.
        if (elapsed_ >= duration_ - kTimeTolerance) {
            done_ = true;
            update(1);
            return static_cast<float>(elapsed_ - duration_);
        }
        update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
        return 0;
    }
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] float duration() const override { return duration_; }
    // An easing curve may pass a t outside 0..1, so overrides must not rely on that range.
    virtual void update(float t) = 0;

  protected:
    virtual void begin() {}

  private:
    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Returns `to` itself at the end, because from + (to - from) can round to a neighbouring float. A
// negative t extrapolates to the far side of `from`.
float lerp(float from, float to, float t) {
    return t >= 1 ? to : from + (to - from) * t;
}

Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

// Rounds to the nearest value, so 0 to 255 at t = 0.5 gives 128. The clamp matters when easing
// makes t negative: -20 would otherwise wrap round in the cast to a byte.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    const float v = lerp(static_cast<float>(from), static_cast<float>(to), t);
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

class Move : public Tween {
  public:
    Move(float d, Vec2 value, bool relative) : Tween(d), value_(value), relative_(relative) {}
    // The start is read when the action begins, not when it is built, so a repeated relative move
    // goes on from where the last round ended. update() writes absolute positions, so two moves
    // running together on one node overwrite each other.
    void begin() override {
        from_ = target_->position();
        to_ = relative_ ? from_ + value_ : value_;
    }
    void update(float t) override { target_->setPosition(lerp(from_, to_, t)); }

  private:
    Vec2 value_, from_, to_;
    bool relative_;
};

class Jump : public Tween {
  public:
    // A negative jump count becomes 0, which leaves phase at 0 and makes the path a straight line.
    Jump(float d, Vec2 value, bool relative, float height, int jumps)
        : Tween(d),
          value_(value),
          relative_(relative),
          height_(height),
          jumps_(std::max(0, jumps)) {}
    void begin() override {
        from_ = target_->position();
        to_ = relative_ ? from_ + value_ : value_;
        delta_ = to_ - from_;
    }
    void update(float t) override {
        if (t >= 1) {
            target_->setPosition(to_);
            return;
        }
        // f is the progress within the current hop, and 4f(1 - f) is a parabola that is 0 at both
        // ends and 1 in the middle. With 2 jumps of height 100, t = 0.25 gives f = 0.5 and a hop
        // of 100; t = 0.5 gives f = 0, back on the line.
        const float phase = t * static_cast<float>(jumps_);
        const float f = phase - std::floor(phase);
        const float hop = height_ * 4 * f * (1 - f);
        target_->setPosition(from_.x + delta_.x * t, from_.y + delta_.y * t + hop);
    }

  private:
    Vec2 value_, from_, to_, delta_;
    bool relative_;
    float height_;
    int jumps_;
};

class Scale : public Tween {
  public:
    Scale(float d, float sx, float sy, bool relative)
        : Tween(d), sx_(sx), sy_(sy), relative_(relative) {}
    // A relative scale is a factor: scaling by 2 from 1.5 ends at 3, and repeating it compounds.
    void begin() override {
        fromX_ = target_->scaleX();
        fromY_ = target_->scaleY();
        toX_ = relative_ ? fromX_ * sx_ : sx_;
        toY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void update(float t) override {
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }

  private:
    float sx_, sy_, fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    bool relative_;
};

class Rotate : public Tween {
  public:
    Rotate(float d, float degrees, bool relative)
        : Tween(d), value_(degrees), relative_(relative) {}
    void begin() override {
        from_ = target_->rotation();
        // A relative turn is kept whole, so 720 degrees spins twice instead of being reduced to
        // nothing.
        if (relative_) {
            to_ = from_ + value_;
            turn_ = value_;
            return;
        }
        to_ = value_;
        // The shorter way round: a turn in (-180, 180].
        turn_ = std::fmod(to_ - from_, 360.0f);
        // From 350 to 10 the difference is -340, which becomes a turn of +20; from 10 to 350 it is
        // 340, which becomes -20. Exactly half a turn goes in the positive direction.
        if (turn_ > 180) turn_ -= 360;
        if (turn_ <= -180) turn_ += 360;
    }
    // The last step sets the requested angle itself: going from 350 to 10 passes through values up
    // to 370, but the node is left at 10.
    void update(float t) override { target_->setRotation(t >= 1 ? to_ : from_ + turn_ * t); }

  private:
    float value_, from_ = 0, to_ = 0, turn_ = 0;
    bool relative_;
};

class Fade : public Tween {
  public:
    Fade(float d, uint8_t to) : Tween(d), to_(to) {}
    // Fading starts from the opacity the node has now, so fading in a fully opaque node changes
    // nothing visible.
    void begin() override { from_ = target_->opacity(); }
    void update(float t) override { target_->setOpacity(lerpByte(from_, to_, t)); }

  private:
    uint8_t to_, from_ = 255;
};

class Tint : public Tween {
  public:
    Tint(float d, Color3B to) : Tween(d), to_(to) {}
    void begin() override { from_ = target_->color(); }
    void update(float t) override {
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                           lerpByte(from_.b, to_.b, t)});
    }

  private:
    Color3B to_, from_;
};

// The clock in Tween does all the work; there is nothing to update while time passes.
class Delay : public Tween {
  public:
    using Tween::Tween;
    void update(float) override {}
};

class Progress : public Tween {
  public:
    Progress(float d, float from, float to) : Tween(d), from_(from), to_(to) {}
    // On a target that is not a progress bar the cast gives null, and the action only lets its
    // time pass. The starting percentage comes from the caller, not from the bar.
    void begin() override { bar_ = dynamic_cast<ProgressBar*>(target_); }
    void update(float t) override {
        if (bar_) bar_->setPercentage(lerp(from_, to_, t));
    }

  private:
    float from_, to_;
    ProgressBar* bar_ = nullptr;
};

class Animate : public Tween {
  public:
    Animate(std::vector<std::string> pictures, float delayPerFrame)
        : Tween(delayPerFrame * static_cast<float>(pictures.size())),
          pictures_(std::move(pictures)) {}
    // Forgetting the shown picture makes the first update of each run compare names again, even if
    // the last run ended on the same index.
    void begin() override {
        sprite_ = dynamic_cast<Sprite*>(target_);
        shown_ = kNone;
    }
    void update(float t) override {
        // The empty check must come before the index is computed, since n - 1 would wrap for n =
        // 0. With 4 pictures t = 0.5 selects index 2, and t = 1 gives 4, held to 3, so the last
        // picture stays up.
        if (!sprite_ || pictures_.empty()) return;
        const size_t n = pictures_.size();
        // Picture k for t in [k/n, (k+1)/n), with the clock's tolerance at each boundary.
        const size_t k = std::min(
            static_cast<size_t>(std::floor(static_cast<double>(t) * n + kTimeTolerance)), n - 1);
        // Most frames show the picture already set; names are compared only after a change.
        if (k == shown_ && sprite_->pictureChanges() == changesSeen_) return;
        const std::string& picture = pictures_[k];
        if (sprite_->picture() != picture) sprite_->setPicture(picture);
        shown_ = k;
        // Read after setPicture(), so that the action's own change is not taken for someone else's
        // on the next update.
        changesSeen_ = sprite_->pictureChanges();
    }

  private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<std::string> pictures_;
    Sprite* sprite_ = nullptr;
    size_t shown_ = kNone;
    uint32_t changesSeen_ = 0;
};

// Wraps another tween and drives it through update() alone. The inner action's step() is not
// called, so its own clock and done flag do not advance; timing and completion come from this
// wrapper.
class Eased : public Tween {
  public:
    // The base is initialised before the members, so the duration is read while `inner` still owns
    // the action.
    Eased(std::unique_ptr<Tween> inner, float (*curve)(float))
        : Tween(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
    void begin() override { inner_->start(target_); }
    void update(float t) override { inner_->update(curve_(t)); }

  private:
    std::unique_ptr<Tween> inner_;
    float (*curve_)(float);
};

// Acts once, when reached; takes no time.
class Instant : public Action {
  public:
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    // Hands back the whole dt, so a following step in a sequence starts in the same frame. The
    // flag is set before act() and keeps a second step from acting again.
    float step(float dt) override {
        if (!done_) {
            done_ = true;
            act();
        }
        return dt;
    }
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] float duration() const override { return 0; }

  protected:
    virtual void act() = 0;

  private:
    bool done_ = false;
};

class SetVisible : public Instant {
  public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    void act() override { target_->setVisible(visible_); }

  private:
    bool visible_;
};

class Place : public Instant {
  public:
    explicit Place(Vec2 p) : p_(p) {}
    void act() override { target_->setPosition(p_); }

  private:
    Vec2 p_;
};

class CallFunc : public Instant {
  public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void act() override {
        if (fn_) fn_();
    }

  private:
    std::function<void()> fn_;
};

class RemoveSelf : public Instant {
  public:
    // Taking the node out can interrupt the action being run, which is why the containers ask
    // currentActionInterrupted() straight after stepping a child.
    void act() override { target_->removeFromParent(); }
};

// Runs its steps one after another. A step is started only once the one before it has ended, so it
// captures the state that one left behind.
class Sequence : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        for (auto& s : steps_) duration_ += s->duration();
    }
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }
    // One frame can pass through several steps: if a delay leaves 0.03 of the frame, a callback
    // after it runs and passes the 0.03 on to the move that follows. An empty sequence is done
    // from the start and returns dt untouched.
    float step(float dt) override {
        float left = dt;
        while (index_ < steps_.size()) {
            Action& current = *steps_[index_];
            left = current.step(left);
            // The interruption check comes first, so that no further step is started on a node
            // that has left the scene or whose action was stopped.
            if (currentActionInterrupted() || !current.isDone()) return 0;
            if (++index_ < steps_.size()) steps_[index_]->start(target_);
        }
        return left;
    }
    [[nodiscard]] bool isDone() const override { return index_ >= steps_.size(); }
    [[nodiscard]] float duration() const override { return duration_; }

  private:
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    float duration_ = 0;
};

// Runs its steps side by side and lasts as long as the longest. All of them start together, so
// they capture the same initial state.
class Spawn : public Action {
  public:
    explicit Spawn(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {
        for (auto& s : steps_) duration_ = std::max(duration_, s->duration());
    }
    void start(Node* target) override {
        Action::start(target);
        done_ = steps_.empty();
        for (auto& s : steps_) s->start(target);
    }
    float step(float dt) override {
        if (steps_.empty()) {
            done_ = true;
            return dt;
        }
        bool all = true;
        float left = dt;  // what the longest step leaves, i.e. the least left by any ending now
        for (auto& s : steps_) {
            // A finished tween must not be stepped again: it would write its end value every frame
            // while the longer steps still run.
            if (s->isDone()) continue;
            const float l = s->step(dt);
            if (currentActionInterrupted()) return 0;
            if (s->isDone()) {
                // If two steps end in this frame leaving 0.06 and 0.02, the group ended with the
                // later one, so 0.02 is passed on.
                left = std::min(left, l);
            } else {
                all = false;
            }
        }
        done_ = all;
        return all ? left : 0;
    }
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] float duration() const override { return duration_; }

  private:
    std::vector<ActionPtr> steps_;
    float duration_ = 0;
    bool done_ = false;
};

// Repeat n times, or for ever when n is kRepeatForever.
class Repeat : public Action {
  public:
    Repeat(ActionPtr inner, unsigned times) : inner_(std::move(inner)), times_(times) {}
    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        // With zero rounds the action is already done and the inner one is never started.
        if (times_ > 0) inner_->start(target);
    }
    float step(float dt) override {
        float left = dt;
        // A loop of no length runs once a frame for ever; the bound only guards a loop so short
        // that a frame would hold millions of rounds.
        for (int rounds = 0; !isDone() && rounds < kMaxRoundsPerStep; ++rounds) {
            left = inner_->step(left);
            if (currentActionInterrupted() || !inner_->isDone()) return 0;
            // An endless loop does not count its rounds, so the counter cannot overflow or reach a
            // limit.
            if (times_ != kRepeatForever) ++count_;
            if (isDone()) return left;
            // The next round starts within the same frame and receives what is left of it, so a
            // 0.5 second loop does not drift by a partial frame each round.
            inner_->start(target_);
            if (times_ == kRepeatForever && inner_->duration() <= 0) return 0;
        }
        return isDone() ? left : 0;
    }
    [[nodiscard]] bool isDone() const override {
        return times_ != kRepeatForever && count_ >= times_;
    }
    [[nodiscard]] float duration() const override {
        if (times_ == kRepeatForever) return std::numeric_limits<float>::infinity();
        return inner_->duration() * static_cast<float>(times_);
    }

  private:
    static constexpr int kMaxRoundsPerStep = 100000;
    ActionPtr inner_;
    unsigned times_;
    unsigned count_ = 0;
};

// Takes the action over only when it is a Tween. release() comes after the cast has succeeded, so
// there is one owner at each point. Sequences, groups and instants come back unchanged, and so
// does null.
ActionPtr eased(ActionPtr inner, float (*curve)(float)) {
    if (auto* tween = dynamic_cast<Tween*>(inner.get())) {
        inner.release();
        return std::make_unique<Eased>(std::unique_ptr<Tween>(tween), curve);
    }
    log("Easing applies to single interval actions; this one runs unchanged");
    return inner;
}

}  // namespace

// True when the action now being run was stopped or its target is no longer running, typically
// through a callback or a removal in the step just taken. Without a live director or a current
// action it is false, so actions stepped directly are not cut short.
bool currentActionInterrupted() {
    const Director::Impl* d = liveDirector();
    if (!d || !d->currentAction) return false;
    return d->currentAction->dead || !d->currentAction->target->isRunning();
}

namespace act {

ActionPtr moveTo(float d, Vec2 to) {
    return std::make_unique<Move>(d, to, false);
}
ActionPtr moveBy(float d, Vec2 delta) {
    return std::make_unique<Move>(d, delta, true);
}
ActionPtr jumpTo(float d, Vec2 to, float height, int jumps) {
    return std::make_unique<Jump>(d, to, false, height, jumps);
}
ActionPtr jumpBy(float d, Vec2 delta, float height, int jumps) {
    return std::make_unique<Jump>(d, delta, true, height, jumps);
}
ActionPtr scaleTo(float d, float s) {
    return std::make_unique<Scale>(d, s, s, false);
}
ActionPtr scaleTo(float d, float sx, float sy) {
    return std::make_unique<Scale>(d, sx, sy, false);
}
ActionPtr scaleBy(float d, float s) {
    return std::make_unique<Scale>(d, s, s, true);
}
ActionPtr rotateTo(float d, float degrees) {
    return std::make_unique<Rotate>(d, degrees, false);
}
ActionPtr rotateBy(float d, float degrees) {
    return std::make_unique<Rotate>(d, degrees, true);
}
ActionPtr fadeIn(float d) {
    return std::make_unique<Fade>(d, 255);
}
ActionPtr fadeOut(float d) {
    return std::make_unique<Fade>(d, 0);
}
ActionPtr fadeTo(float d, uint8_t opacity) {
    return std::make_unique<Fade>(d, opacity);
}
ActionPtr tintTo(float d, Color3B color) {
    return std::make_unique<Tint>(d, color);
}
ActionPtr delay(float d) {
    return std::make_unique<Delay>(d);
}
ActionPtr progressFromTo(float d, float from, float to) {
    return std::make_unique<Progress>(d, from, to);
}
ActionPtr animate(std::vector<std::string> pictures, float delayPerFrame) {
    return std::make_unique<Animate>(std::move(pictures), delayPerFrame);
}

ActionPtr show() {
    return std::make_unique<SetVisible>(true);
}
ActionPtr hide() {
    return std::make_unique<SetVisible>(false);
}
ActionPtr place(Vec2 p) {
    return std::make_unique<Place>(p);
}
ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
ActionPtr removeSelf() {
    return std::make_unique<RemoveSelf>();
}

// Null entries are dropped, so callers can pass optional steps without testing them, and the steps
// need no null checks of their own.
ActionPtr sequence(std::vector<ActionPtr> steps) {
    std::erase(steps, nullptr);
    return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr spawn(std::vector<ActionPtr> steps) {
    std::erase(steps, nullptr);
    return std::make_unique<Spawn>(std::move(steps));
}
// A missing inner action becomes an empty sequence, which is done at once; this holds for
// repeatForever too, so neither returns null.
ActionPtr repeat(ActionPtr inner, unsigned times) {
    if (!inner) return sequence({});
    return std::make_unique<Repeat>(std::move(inner), times);
}
ActionPtr repeatForever(ActionPtr inner) {
    return repeat(std::move(inner), kRepeatForever);
}

ActionPtr easeBackIn(ActionPtr inner) {
    return eased(std::move(inner), ease::backIn);
}
ActionPtr easeBackInOut(ActionPtr inner) {
    return eased(std::move(inner), ease::backInOut);
}
ActionPtr easeBackOut(ActionPtr inner) {
    return eased(std::move(inner), ease::backOut);
}

}  // namespace act

}  // namespace engine
