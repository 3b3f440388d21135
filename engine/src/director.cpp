// The director: the frame (input, timers then actions, scene change, draw), the scene stack and
// the services. Records of timers, actions and listeners are marked dead when they end and swept
// at the end of the frame, so nothing a call-back stops is freed while it is running.
#include "engine/director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "core_internal.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/draw.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "engine/widgets.h"

namespace engine {

namespace {

Director::Impl* gLive = nullptr;

double wallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// 1/60 as a float is not 1/60; a float interval that is 1/n to float precision is taken as
// exactly 1/n, so the virtual clock reads whole frames as n/60 without creeping.
double exactInterval(float seconds) {
    if (seconds <= 0) return 0;
    const double perSecond = std::round(1.0 / static_cast<double>(seconds));
    if (perSecond >= 1 && static_cast<float>(1.0 / perSecond) == seconds) return 1.0 / perSecond;
    return seconds;
}

// Every picture the trees name; with shownOnly, not those under a hidden node (never drawn).
std::unordered_set<std::string> picturesOf(std::vector<const Node*> open, bool shownOnly) {
    std::unordered_set<std::string> named;
    std::vector<const std::string*> pictures;
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        if (shownOnly && !node->isVisible()) continue;
        pictures.clear();
        node->heldPictures(pictures);
        for (const std::string* p : pictures) named.insert(*p);
        for (const Node* child : node->children()) open.push_back(child);
    }
    return named;
}

// Drawn by a director that has no backend: nothing has a size, nothing is drawn.
class NoBackend final : public Backend {
  public:
    TextureId texture(const std::string&) override { return {}; }
    TextureId text(const TextStyle&, const std::string&) override { return {}; }
    [[nodiscard]] Size textureSize(TextureId) const override { return {}; }
    void drawTriangles(TextureId, const Vertex*, int) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    [[nodiscard]] int pixelWidth() const override { return 0; }
    [[nodiscard]] int pixelHeight() const override { return 0; }
    [[nodiscard]] bool isHeadless() const override { return true; }
    double waitNextFrame(double frameInterval) override { return frameInterval; }
    PlatformEvents pollEvents() override { return {}; }
    void beginFrame() override {}
    void endFrame() override {}
    bool saveFrame(const std::string&) override { return false; }
    void setTextInput(bool) override {}
};

template <class Records>
void dropDead(Records& records) {
    std::erase_if(records, [](const auto& r) {
        if constexpr (requires { r->dead; }) {
            return r->dead;
        } else {
            return r.dead;
        }
    });
}

void traceScene(const Scene* scene, const char* how) {
    if (!trace::enabled()) return;
    trace::emit(
        "scene",
        TraceFields().add("name", scene ? scene->screenName() : std::string()).add("how", how));
}

}  // namespace

Director::Impl* liveDirector() {
    return gLive;
}

Director& Director::instance() {
    static Director d;
    return d;
}

Director::Director() : impl_(std::make_unique<Impl>()) {
    impl_->wallClockAtStart = wallClockSeconds();
    gLive = impl_.get();
}

Director::~Director() {
    reset();
    gLive = nullptr;
}

uint64_t Director::Impl::frame() const {
    return Director::instance().frames_;
}

// --- set-up

void Director::setBackend(std::unique_ptr<Backend> backend) {
    backend_ = std::move(backend);
}

Backend& Director::backend() {
    static NoBackend none;
    return backend_ ? *backend_ : none;
}

void Director::setAudio(std::unique_ptr<Audio> audio) {
    impl_->audio = std::move(audio);
}

Audio& Director::audio() {
    if (!impl_->audio) impl_->audio = makeRecordingAudio();
    return *impl_->audio;
}

void Director::openStore(const std::string& path) {
    impl_->store.reset();  // one file open at a time
    impl_->store = std::make_unique<Store>(path);
}

Store& Director::store() {
    if (!impl_->store) {
        const std::string path = (dataDir_.empty() ? std::string(".") : dataDir_) + "/store.sqlite";
        log("No store was opened; using %s", path.c_str());
        openStore(path);
    }
    return *impl_->store;
}

HttpClient& Director::http() {
    if (!impl_->http) {
        impl_->http = std::make_unique<HttpClient>(
            [](std::function<void()> fn) { Director::instance().post(std::move(fn)); });
    }
    return *impl_->http;
}

void Director::reset() {
    Impl& d = *impl_;
    // Workers still running may post their completions; they go before the queue is emptied.
    d.http.reset();
    // Destroyed while the bookkeeping still stands, so every node can be forgotten.
    std::vector<std::unique_ptr<Scene>> stack = std::move(d.stack);
    std::vector<SceneChange> changes = std::move(d.changes);
    std::vector<std::unique_ptr<Node>> removed = std::move(d.removed);
    d.activeEditBox = nullptr;
    stack.clear();
    changes.clear();
    removed.clear();

    d.timers.clear();
    d.actions.clear();
    d.runningActions.clear();
    d.touchListeners.clear();
    d.keyListeners.clear();
    d.tapHandlers.clear();
    d.involved.clear();
    d.tracks.clear();
    d.claims.clear();
    d.captures.clear();
    {
        const std::lock_guard lock(d.queueMutex);
        d.posted.clear();
        d.input.clear();
    }
    d.currentAction = nullptr;
    d.audio.reset();
    d.store.reset();
    d.wallClockAtStart = wallClockSeconds();

    backend_.reset();
    dataDir_.clear();
    assetDir_.clear();
    time_ = 0;
    epoch_ = 0;
    epochSet_ = false;
    frames_ = 0;
    frameInterval_ = 1.0f / 60;
    inputEnabled_ = true;
    animating_ = true;
    drawing_ = true;
}

// --- scenes

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (scene) impl_->changes.push_back({SceneChange::Kind::Run, std::move(scene)});
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (scene) impl_->changes.push_back({SceneChange::Kind::Replace, std::move(scene)});
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
    if (scene) impl_->changes.push_back({SceneChange::Kind::Push, std::move(scene)});
}

void Director::popScene() {
    impl_->changes.push_back({SceneChange::Kind::Pop, nullptr});
}

Scene* Director::runningScene() const {
    return impl_->stack.empty() ? nullptr : impl_->stack.back().get();
}

std::vector<Scene*> Director::sceneStack() const {
    std::vector<Scene*> out;
    for (const auto& s : impl_->stack) out.push_back(s.get());
    return out;
}

void Director::Impl::applySceneChanges() {
    // Changes asked for while these are applied (from onEnter or onExit) wait for the next frame.
    std::vector<SceneChange> pending = std::move(changes);
    changes.clear();
    bool sceneLeft = false;
    for (SceneChange& change : pending) {
        switch (change.kind) {
            case SceneChange::Kind::Run:
            case SceneChange::Kind::Replace: {
                std::unique_ptr<Scene> old;
                if (!stack.empty()) {
                    old = std::move(stack.back());
                    stack.pop_back();
                    old->onExit();
                }
                stack.push_back(std::move(change.scene));
                stack.back()->onEnter();
                // The replaced scene ends here, and with it its actions and timers.
                sceneLeft = sceneLeft || old != nullptr;
                old.reset();
                traceScene(stack.back().get(),
                           change.kind == SceneChange::Kind::Run ? "run" : "replace");
                break;
            }
            case SceneChange::Kind::Push:
                if (!stack.empty()) stack.back()->onExit();  // paused where it stands
                stack.push_back(std::move(change.scene));
                stack.back()->onEnter();
                traceScene(stack.back().get(), "push");
                break;
            case SceneChange::Kind::Pop: {
                if (stack.size() < 2) {
                    log("popScene with no scene below the running one; ignored");
                    break;
                }
                std::unique_ptr<Scene> top = std::move(stack.back());
                stack.pop_back();
                top->onExit();
                top.reset();
                sceneLeft = true;
                stack.back()->onEnter();
                traceScene(stack.back().get(), "pop");
                break;
            }
        }
    }
    if (sceneLeft) releaseUnheldPictures();
}

// The pictures of a scene that left go with it, unless a scene still on the stack holds them.
void Director::Impl::releaseUnheldPictures() {
    Director& d = director();
    if (!d.hasBackend()) return;
    std::vector<const Node*> scenes;
    for (const auto& scene : stack) scenes.push_back(scene.get());
    d.backend().releasePicturesExcept(picturesOf(std::move(scenes), false));
}

void Director::preparePictures(const Node& subtree) {
    if (!backend_ || !drawing_) return;
    for (const std::string& picture : picturesOf({&subtree}, true))
        if (!picture.empty()) backend_->preparePicture(picture);  // a list without a background
}

// --- the frame

double Director::calendarTime() const {
    return (epochSet_ ? epoch_ : impl_->wallClockAtStart) + time_;
}

void Director::stepFrame() {
    Impl& d = *impl_;
    ++frames_;
    const double interval = exactInterval(frameInterval_);
    const double dt = backend_ ? backend_->waitNextFrame(interval) : interval;
    time_ += dt;
    // In the background the clock runs on and nothing else happens.
    if (!animating_) return;

    // 1. what other threads posted, then the input that arrived since the last frame
    // Two queues take turns, so posting every frame does not allocate every frame.
    std::vector<std::function<void()>> posted = std::move(d.postedSpare);
    std::vector<QueuedInput> input;
    {
        const std::lock_guard lock(d.queueMutex);
        posted.swap(d.posted);
        input.swap(d.input);
    }
    for (auto& fn : posted) fn();
    posted.clear();
    d.postedSpare = std::move(posted);
    for (QueuedInput& event : input) {
        if (inputEnabled_) {
            d.deliver(event);
        } else if (event.kind == QueuedInput::Kind::KeyRelease) {
            d.deliverKey(event.keyCode, true);
        }
    }

    // 2. timers, then actions
    d.stepTimers(dt);
    d.stepActions(static_cast<float>(dt));

    // 3. the scene change asked for during the frame
    d.applySceneChanges();

    // 4. draw, then the captures of what was drawn
    if (backend_ && (drawing_ || !d.captures.empty())) {
        if (!d.captures.empty()) backend_->keepNextFrame();
        backend_->beginFrame();
        if (Scene* scene = runningScene()) drawScene(*backend_, *scene);
        backend_->endFrame();
    }
    std::vector<PendingCapture> captures = std::move(d.captures);
    d.captures.clear();
    for (PendingCapture& c : captures) {
        const std::string path = dataDir_.empty() ? c.fileName : dataDir_ + "/" + c.fileName;
        const bool ok = backend_ && backend_->saveFrame(path);
        if (!ok) log("Screen capture into %s failed", path.c_str());
        if (c.done) c.done(ok, path);
    }

    d.sweep();
}

void Director::Impl::stepTimers(double dt) {
    const uint64_t now = frame();
    const size_t count = timers.size();  // timers started now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        TimerRecord* t = timers[i].get();
        if (t->dead || t->startFrame == now || !t->node->isRunning()) continue;
        t->elapsed += dt;
        for (;;) {
            const double due = t->firedOnce ? t->interval : t->firstDelay;
            if (t->elapsed < due - kTimeTolerance) break;
            const auto since = static_cast<float>(t->elapsed);
            t->elapsed -= due;  // the rest carries into the next round
            t->firedOnce = true;
            if (t->firesLeft == 0) {
                t->dead = true;  // before the call, so the call may schedule the key again
            } else if (t->firesLeft != kRepeatForever) {
                --t->firesLeft;
            }
            const std::function<void(float)> fn = t->fn;  // the call may replace the record's
            fn(since);
            // A zero interval fires once a frame; so does a timer whose node left the tree.
            if (t->dead || due <= 0 || !t->node->isRunning()) break;
        }
    }
}

void Director::Impl::stepActions(float dt) {
    const uint64_t now = frame();
    const size_t count = actions.size();  // actions started now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        ActionRecord* r = actions[i].get();
        if (r->dead || r->startFrame == now || !r->target->isRunning()) continue;
        currentAction = r;
        r->action->step(dt);
        currentAction = nullptr;
        if (!r->dead && r->action->isDone()) {
            r->dead = true;
            const auto it = runningActions.find(r->target);
            if (it != runningActions.end() && --it->second <= 0) runningActions.erase(it);
        }
    }
}

void Director::Impl::sweep() {
    // Destroying removed nodes first lets them mark what is theirs dead before the sweep.
    while (!removed.empty()) {
        std::vector<std::unique_ptr<Node>> batch = std::move(removed);
        removed.clear();
        batch.clear();
    }
    dropDead(timers);
    dropDead(actions);
    dropDead(touchListeners);
    dropDead(keyListeners);
}

void Director::Impl::forget(const Node* node) {
    if (activeEditBox == node) activeEditBox = nullptr;
    std::erase_if(claims,
                  [node](const TouchClaim& c) { return c.widget == node || c.pressed == node; });
    if (involved.erase(node) == 0) return;
    runningActions.erase(node);
    for (auto& r : actions) {
        if (r->target == node) r->dead = true;
    }
    for (auto& t : timers) {
        if (t->node == node) t->dead = true;
    }
    for (auto& l : touchListeners) {
        if (l.node == node) l.dead = true;
    }
    for (auto& l : keyListeners) {
        if (l.node == node) l.dead = true;
    }
    tapHandlers.erase(node);
    std::erase_if(tapHandlers, [node](const auto& entry) {
        return static_cast<const Node*>(entry.second.list) == node;
    });
}

// --- input and the main-thread queue

void Director::postTouches(TouchPhase phase, std::vector<Touch> touches) {
    if (!inputEnabled_ || touches.empty()) return;
    QueuedInput e{QueuedInput::Kind::Touches};
    e.phase = phase;
    e.touches = std::move(touches);
    const std::lock_guard lock(impl_->queueMutex);
    impl_->input.push_back(std::move(e));
}

void Director::postKeyRelease(int keyCode) {
    // Queued even with input off, for the listeners that hear keys then.
    QueuedInput e{QueuedInput::Kind::KeyRelease};
    e.keyCode = keyCode;
    e.inputWasOn = inputEnabled_;
    const std::lock_guard lock(impl_->queueMutex);
    impl_->input.push_back(std::move(e));
}

void Director::postText(const std::string& utf8) {
    if (!inputEnabled_ || utf8.empty()) return;
    QueuedInput e{QueuedInput::Kind::Text};
    e.text = utf8;
    const std::lock_guard lock(impl_->queueMutex);
    impl_->input.push_back(std::move(e));
}

void Director::postBackspace() {
    if (!inputEnabled_) return;
    const std::lock_guard lock(impl_->queueMutex);
    impl_->input.push_back({QueuedInput::Kind::Backspace});
}

void Director::postReturn() {
    if (!inputEnabled_) return;
    const std::lock_guard lock(impl_->queueMutex);
    impl_->input.push_back({QueuedInput::Kind::Return});
}

void Director::post(std::function<void()> fn) {
    if (!fn) return;
    const std::lock_guard lock(impl_->queueMutex);
    impl_->posted.push_back(std::move(fn));
}

void Director::captureScreen(const std::string& fileName,
                             std::function<void(bool ok, const std::string& path)> done) {
    impl_->captures.push_back({fileName, std::move(done)});
}

}  // namespace engine
