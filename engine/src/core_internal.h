#pragma once
// The director's bookkeeping, shared by the scene graph, the actions, the widgets and the input
// dispatch. Timers, actions and listeners are kept in the order they were started, whatever node
// they belong to, so a frame serves them in that order.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/store.h"

namespace engine {

class EditBox;
class ListView;

// Due times are met when the clock is within this much of them.
inline constexpr double kTimeTolerance = 1e-6;

struct ActionRecord {
    Node* target;
    ActionPtr action;
    uint64_t startFrame;
    bool dead = false;
};

struct TimerRecord {
    Node* node;
    std::string key;
    std::function<void(float)> fn;
    double firstDelay;
    double interval;
    unsigned firesLeft;  // after the next one; kRepeatForever: no end
    double elapsed = 0;  // since scheduling or the last fire
    bool firedOnce = false;
    uint64_t startFrame;
    bool dead = false;
};

template <class Listener>
struct ListenerRecord {
    Node* node;
    std::shared_ptr<Listener> listener;
    bool dead = false;
};

struct TapHandler {
    ListView* list;
    std::function<void(Node*, TouchPhase)> fn;
};

// A touch a widget took when it began: the rest of that touch goes to it alone.
struct TouchClaim {
    int id;
    Node* widget;
    Node* pressed = nullptr;  // the menu item held, or the list node whose tap handler was called
    bool dragging = false;
};

struct QueuedInput {
    enum class Kind { Touches, KeyRelease, Text, Backspace, Return };
    Kind kind;
    TouchPhase phase = TouchPhase::Began;
    std::vector<Touch> touches;
    int keyCode = 0;
    bool inputWasOn = true;  // the switch when a key release was posted
    std::string text;
};

struct SceneChange {
    enum class Kind { Run, Replace, Push, Pop };
    Kind kind;
    std::unique_ptr<Scene> scene;
};

struct PendingCapture {
    std::string fileName;
    std::function<void(bool, const std::string&)> done;
};

struct Director::Impl {
    ActionRecord* currentAction = nullptr;

    std::vector<std::unique_ptr<Scene>> stack;
    std::vector<SceneChange> changes;
    std::vector<std::unique_ptr<Node>> removed;  // destroyed at the end of the frame

    std::vector<std::unique_ptr<TimerRecord>> timers;
    std::vector<std::unique_ptr<ActionRecord>> actions;
    std::unordered_map<const Node*, int> runningActions;
    std::vector<ListenerRecord<TouchListener>> touchListeners;
    std::vector<ListenerRecord<KeyListener>> keyListeners;
    std::unordered_map<const Node*, TapHandler> tapHandlers;
    // Nodes that have anything above to forget when they are destroyed.
    std::unordered_set<const Node*> involved;

    std::mutex queueMutex;  // post() may come from any thread
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> postedSpare;  // the frame thread's only
    std::vector<QueuedInput> input;

    struct TouchTrack {
        Vec2 start, last;
    };
    std::unordered_map<int, TouchTrack> tracks;
    std::vector<TouchClaim> claims;
    EditBox* activeEditBox = nullptr;

    std::unique_ptr<Audio> audio;
    std::unique_ptr<Store> store;
    std::unique_ptr<HttpClient> http;
    std::vector<PendingCapture> captures;
    double wallClockAtStart = 0;

    // The frame being stepped, or the last one between frames.
    [[nodiscard]] uint64_t frame() const;

    void involve(const Node& n) { involved.insert(&n); }
    // A node is being destroyed: nothing may refer to it any more.
    void forget(const Node* node);
    // A node left the running tree: the touches it held end, its edit box closes.
    void nodeExited(Node* node);

    void stepTimers(double dt);
    void stepActions(float dt);
    void applySceneChanges();
    void releaseUnheldPictures();
    void sweep();  // drops dead records and destroys removed nodes

    void deliver(QueuedInput& event);
    void deliverTouches(TouchPhase phase, std::vector<Touch> touches);
    // With `inputOff`, only the listeners that hear keys while input is off.
    void deliverKey(int keyCode, bool inputOff);
};

// The director's bookkeeping while it exists (null before it is made and after it is gone, so
// nodes outliving it at exit do not touch a destroyed object).
Director::Impl* liveDirector();

// True when the action being stepped has been stopped or its node left the running tree during
// the step: a compound action must not go on to its next step.
bool currentActionInterrupted();

// The transform from a node's children's space into its parent's space (lists add their scroll).
Transform childrenToParent(const Node& node);
// The axis-aligned box that encloses the rectangle (0, 0)..size carried by t.
Rect enclosingBox(const Transform& t, Size size);
// A design-space point lies in the node's bounding box (taken in its parent's space).
bool containsWorldPoint(const Node& node, Vec2 world);
// The picture's pixel size from the backend; 0 x 0 without one.
Size pictureSize(const std::string& picture);

}  // namespace engine
