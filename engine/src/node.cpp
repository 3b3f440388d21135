// The scene graph: the tree, its geometry, and the node side of actions, timers and listeners
// (their records live with the director, see core_internal.h).
#include "engine/node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core_internal.h"
#include "engine/action.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// One counter serves all parents, so whatever was attached or reordered later has the higher
// number. It is a plain static, so calls must come from one thread.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Arrival numbers differ, so siblings never tie: local orders 1, 0, 0 with arrivals 5, 6, 9 draw
// as 6, 9, 5.
bool drawsBefore(const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
    if (a->localZOrder() != b->localZOrder()) return a->localZOrder() < b->localZOrder();
    return a->orderOfArrival() < b->orderOfArrival();
}

// Keeps children sorted in draw order, so drawing never sorts.
void insertSorted(std::vector<std::unique_ptr<Node>>& children, std::unique_ptr<Node> child) {
    // The binary search needs the list sorted already and the child's order and arrival set.
    // Changing either of them in place, without inserting again, would break later searches.
    const auto at = std::upper_bound(children.begin(), children.end(), child, drawsBefore);
    children.insert(at, std::move(child));
}

// A node leaving the tree for good takes its actions and timers with it.
void cleanUp(Node& node) {
    node.stopAllActions();
    node.unscheduleAll();
    for (Node* child : node.children()) cleanUp(*child);
}

}  // namespace

// All four corners are needed, since a turn can make any of them the outermost. A size of 2 by 1
// turned 90 degrees clockwise has corners (0, 0), (0, -2), (1, 0) and (1, -2), so the box starts
// at (0, -2) and measures 1 by 2.
Rect enclosingBox(const Transform& t, Size s) {
    const std::array<Vec2, 4> corners{t.apply({0, 0}), t.apply({s.width, 0}),
                                      t.apply({0, s.height}), t.apply({s.width, s.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

const char* nodeTypeName(NodeType type) {
    switch (type) {
        case NodeType::Node:
            return "Node";
        case NodeType::Scene:
            return "Scene";
        case NodeType::Layer:
            return "Layer";
        case NodeType::LayerColor:
            return "LayerColor";
        case NodeType::Sprite:
            return "Sprite";
        case NodeType::Label:
            return "Label";
        case NodeType::Menu:
            return "Menu";
        case NodeType::MenuItem:
            return "MenuItem";
        case NodeType::EditBox:
            return "EditBox";
        case NodeType::List:
            return "List";
        case NodeType::ProgressBar:
            return "ProgressBar";
    }
    return "Node";
}

Node::Node() = default;

Node::~Node() {
    if (Director::Impl* d = liveDirector()) d->forget(this);
}

// --- tree

void Node::attach(std::unique_ptr<Node> child, int localZ, int tag) {
    if (!child) return;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZ;
    // -1 stands for no tag given: the child keeps the one it has.
    if (tag != -1) raw->tag_ = tag;
    // Set before the insert, which sorts by it; the new number puts the child last among siblings
    // of equal order.
    raw->arrival_ = nextArrival();
    insertSorted(children_, std::move(child));
    // Comes last, when the child is in its place and can reach the scene. Under a parent that is
    // not running the child waits for the parent's own onEnter.
    if (running_) raw->onEnter();
}

// Hands the child over alive, without the cleanUp that removeFromParent adds. The result is null
// if it is not a direct child of this node.
std::unique_ptr<Node> Node::detachChild(Node* child) {
    const auto it =
        std::find_if(children_.begin(), children_.end(),
                     [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // parent_ is cleared only afterwards, so exit code can still look up the tree, though the
    // child has already left the list.
    if (owned->running_) owned->onExit();
    owned->parent_ = nullptr;
    return owned;
}

// A copy, so a loop over it survives children being added or removed on the way, as can happen in
// onEnter and onExit.
std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// The node is not destroyed here but handed to the director's removed list, so a callback of the
// node may remove it and still use it after this call.
void Node::removeFromParent() {
    if (!parent_) return;
    std::unique_ptr<Node> self = parent_->detachChild(this);
    cleanUp(*self);
    director().impl().removed.push_back(std::move(self));
}

void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::setLocalZOrder(int z) {
    // Setting the same value keeps the node's place among its equals.
    if (z == localZ_) return;
    localZ_ = z;
    if (!parent_) return;
    // A node whose order changes goes last among its new equals, as if added again.
    arrival_ = nextArrival();
    auto& siblings = parent_->children_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    // Moved within the list without onExit or onEnter, so the node keeps running and its actions
    // and timers are not touched.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    insertSorted(siblings, std::move(self));
}

// Null when the topmost ancestor is not a Scene, as in a branch that is not attached yet.
Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

bool Node::isRunning() const {
    return running_;
}

void Node::onEnter() {
    // Set before the loop, which walks a copy: a child attached here during the walk is entered
    // once, by attach.
    running_ = true;
    for (Node* child : children()) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (Node* child : children()) child->onExit();
    // Told after the children have exited, so the director hears of them before their parent.
    director().impl().nodeExited(this);
}

// --- geometry

Transform Node::nodeToParentTransform() const {
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // Positive angles turn clockwise on screen with y up: (1, 0) goes to (cos, -sin).
    Transform t{cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0, 0};
    const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // Placed by the anchor, or by the corner with the anchor still the pivot of scale and turn.
    const Vec2 at = ignoreAnchor_ ? position_ + pivot : position_;
    // Picks the shift that puts the pivot on at. A 100 by 50 node with anchor (0.5, 0.5), scale 2
    // and no turn, placed at (300, 200), has its pivot at (50, 25), so tx = 300 - 100 = 200 and ty
    // = 200 - 50 = 150.
    t.tx = at.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = at.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest one first.
    // childrenToParent brings in the scrolling of lists above; a list's own offset moves its
    // children, not itself.
    for (const Node* p = parent_; p; p = p->parent_) t = childrenToParent(*p) * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// In the parent's space, and from contentSize_ alone: children that stick out do not widen it.
Rect Node::boundingBox() const {
    return enclosingBox(nodeToParentTransform(), contentSize_);
}

// A single hidden ancestor, or one with scale 0 on either axis, hides everything below it. Opacity
// and the place on screen play no part.
bool Node::isShownInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_ || n->scaleX_ == 0 || n->scaleY_ == 0) return false;
    }
    return true;
}

// Without a backend the size is empty too, and nothing here fills it in once one exists.
Size pictureSize(const std::string& picture) {
    if (picture.empty() || !director().hasBackend()) return {};
    Backend& backend = director().backend();
    return backend.textureSize(backend.texture(picture));
}

// Takes the point into the parent's space and tests the bounding box there. For a turned node that
// is the upright box around it, so a point beside a slanted edge can still count as inside.
bool containsWorldPoint(const Node& node, Vec2 world) {
    Transform childrenToWorld;
    for (const Node* p = node.parent(); p; p = p->parent()) {
        childrenToWorld = childrenToParent(*p) * childrenToWorld;
    }
    return node.boundingBox().contains(childrenToWorld.inverse().apply(world));
}

// Children of a list are first moved by the scroll offset in the list's own space, then scaled and
// turned with it: at offset 40, a child at y 10 is treated as being at y 50.
Transform childrenToParent(const Node& node) {
    Transform t = node.nodeToParentTransform();
    if (node.type() == NodeType::List) {
        const float offset = static_cast<const ListView&>(node).scrollOffset();
        t = t * Transform{1, 0, 0, 1, 0, offset};
    }
    return t;
}

// --- actions

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Director::Impl& d = director().impl();
    action->start(this);
    // A handle for the caller, for instance to pass to stopAction. The record owns the action, so
    // the pointer is good only while that record exists.
    Action* raw = action.get();
    d.actions.push_back(
        std::make_unique<ActionRecord>(ActionRecord{this, std::move(action), d.frame()}));
    // Has to rise with every record added: stopActions takes a node missing from this map to have
    // no actions and returns without looking.
    ++d.runningActions[this];
    d.involve(*this);
    return raw;
}

namespace {

// Marks the record instead of erasing it, so a loop over the actions further up the call stack
// keeps its place. r must still be live, or the count would fall twice for it.
void stopRecord(Director::Impl& d, ActionRecord& r) {
    r.dead = true;
    const auto it = d.runningActions.find(r.target);
    if (it != d.runningActions.end() && --it->second <= 0) d.runningActions.erase(it);
}

// The lookup spares a node without actions the walk over those of all nodes. runAction appends, so
// with onlyFirst the earliest match in the list is stopped.
template <class Match>
void stopActions(const Node* node, Match match, bool onlyFirst) {
    Director::Impl& d = director().impl();
    if (!d.runningActions.contains(node)) return;
    for (const auto& r : d.actions) {
        if (r->dead || r->target != node || !match(*r->action)) continue;
        stopRecord(d, *r);
        if (onlyFirst) return;
    }
}

}  // namespace

// Compares addresses among this node's records; null, or an action running on another node,
// matches nothing.
void Node::stopAction(Action* action) {
    stopActions(
        this, [action](const Action& a) { return &a == action; }, true);
}

void Node::stopActionByTag(int tag) {
    stopActions(
        this, [tag](const Action& a) { return a.tag() == tag; }, true);
}

void Node::stopAllActions() {
    stopActions(
        this, [](const Action&) { return true; }, false);
}

int Node::numberOfRunningActions() const {
    const Director::Impl& d = director().impl();
    const auto it = d.runningActions.find(this);
    return it == d.runningActions.end() ? 0 : it->second;
}

// --- timers

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key) {
    // Goes through schedule, so it replaces a live timer of this node that has the same key.
    schedule([fn = std::move(fn)](float) { fn(); }, 0, 0, delay, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // Keeps one live timer per node and key. Two timers meant to run side by side need different
    // keys.
    unschedule(key);
    Director::Impl& d = director().impl();
    d.timers.push_back(std::make_unique<TimerRecord>(
        TimerRecord{this, key, std::move(fn), std::max(0.0, static_cast<double>(delay)),
                    std::max(0.0, static_cast<double>(interval)), repeat, 0, false, d.frame()}));
    d.involve(*this);
}

// Only marks the timer: its function is not destroyed here, so a callback may unschedule its own
// key.
void Node::unschedule(const std::string& key) {
    for (const auto& t : director().impl().timers) {
        if (t->node == this && !t->dead && t->key == key) t->dead = true;
    }
}

void Node::unscheduleAll() {
    for (const auto& t : director().impl().timers) {
        if (t->node == this) t->dead = true;
    }
}

bool Node::isScheduled(const std::string& key) const {
    const auto& timers = director().impl().timers;
    return std::any_of(timers.begin(), timers.end(), [&](const std::unique_ptr<TimerRecord>& t) {
        return t->node == this && !t->dead && t->key == key;
    });
}

// --- listeners

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (!listener) return;
    Director::Impl& d = director().impl();
    // Duplicates are not looked for: the same listener added twice has two records.
    d.touchListeners.push_back({this, std::move(listener)});
    d.involve(*this);
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    if (!listener) return;
    Director::Impl& d = director().impl();
    d.keyListeners.push_back({this, std::move(listener)});
    d.involve(*this);
}

// --- the node kinds

Layer::Layer() {
    // Placed by its lower left corner, yet scaled and turned about its middle. At (0, 0) a layer
    // of this size fills the design area.
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = {kDesignWidth, kDesignHeight};
}

LayerColor::LayerColor(Color4B color) {
    color_ = {color.r, color.g, color.b};
    opacity_ = color.a;
}

LayerColor::LayerColor(Color4B color, Size size) : LayerColor(color) {
    contentSize_ = size;
}

Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = {kDesignWidth, kDesignHeight};
}

const std::string& Scene::screenName() const {
    return mainLayer_ ? mainLayer_->className() : className_;
}

Sprite::Sprite(const std::string& picture) {
    anchor_ = {0.5f, 0.5f};
    setPicture(picture);
}

void Sprite::setPicture(const std::string& picture) {
    // Counts every call, even one with the same picture, so a reader can tell that it was set
    // again.
    ++pictureChanges_;
    picture_ = picture;
    // Replaces a size set by hand before.
    contentSize_ = pictureSize(picture_);
}

Label::Label(std::string text, std::string font, float fontSize)
    : text_(std::move(text)), font_(std::move(font)), fontSize_(fontSize) {
    anchor_ = {0.5f, 0.5f};
    measure();
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    measure();
}

void Label::setTextColor(Color4B c) {
    textColor_ = c;
}

void Label::enableOutline(Color4B c, int width) {
    outlineColor_ = c;
    // The outline is part of the measured style, so a new width needs a new measurement; a
    // negative one counts as 0.
    outlineWidth_ = std::max(0, width);
    measure();
}

void Label::measure() {
    if (text_.empty() || !director().hasBackend()) {
        contentSize_ = {};
        return;
    }
    // The same style the label draws with, so the measured texture is the one drawn.
    const TextStyle style{font_,
                          fontSize_,
                          {textColor_.r, textColor_.g, textColor_.b, 255},
                          outlineColor_,
                          outlineWidth_};
    Backend& backend = director().backend();
    contentSize_ = backend.textureSize(backend.text(style, text_));
}

ProgressBar::ProgressBar(const std::string& picture) : picture_(picture) {
    anchor_ = {0.5f, 0.5f};
    contentSize_ = pictureSize(picture_);
}

void ProgressBar::setPercentage(float p) {
    percentage_ = std::clamp(p, 0.0f, 100.0f);
}

}  // namespace engine
