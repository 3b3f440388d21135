#pragma once
// The scene graph. A parent owns its children; game code keeps plain observer pointers to the
// nodes of its own scene, valid for the scene's life. Removal is deferred to the end of the frame,
// so a call-back may remove the node whose action is running it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

class Action;
class Renderer;
class Scene;
struct TouchListener;
struct KeyListener;

enum class NodeType { Node, Scene, Layer, LayerColor, Sprite, Label, Menu, MenuItem, EditBox, List, ProgressBar };
const char* nodeTypeName(NodeType type);

inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    [[nodiscard]] virtual NodeType type() const { return NodeType::Node; }
    // The game's own class name for a layer that stands for a screen ("PlayArea"); empty otherwise.
    [[nodiscard]] const std::string& className() const { return className_; }
    void setClassName(std::string name) { className_ = std::move(name); }

    // --- tree
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZ = 0, int tag = -1) {
        T* raw = child.get();
        attach(std::unique_ptr<Node>(std::move(child)), localZ, tag);
        return raw;
    }
    [[nodiscard]] Node* parent() const { return parent_; }
    // Children in draw order (ties in the order they were added).
    [[nodiscard]] std::vector<Node*> children() const;
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] Node* childByTag(int tag) const;
    [[nodiscard]] Node* childByName(const std::string& name) const;
    void removeFromParent();
    void removeAllChildren();
    // The scene this node is attached to, or null.
    [[nodiscard]] Scene* scene() const;
    // True while the node is attached to the running scene (its actions and timers progress).
    [[nodiscard]] bool isRunning() const;

    // --- properties
    [[nodiscard]] Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    [[nodiscard]] Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    // Uniform scale as the engine reports it: scaleX (callers only rely on it when x == y).
    [[nodiscard]] float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, positive turns clockwise on screen.
    [[nodiscard]] float rotation() const { return rotation_; }
    void setRotation(float deg) { rotation_ = deg; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    [[nodiscard]] Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    [[nodiscard]] int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    // Nodes of a higher global order draw, and take touches, after every node of a lower one,
    // wherever they stand in the tree; among equals the tree order holds. It is the node's own:
    // its children keep theirs (0 unless set).
    [[nodiscard]] float globalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // Layers and scenes are placed by their bottom-left corner but scale and rotate about the
    // anchor; every other node is placed by its anchor.
    [[nodiscard]] bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }

    // --- geometry
    [[nodiscard]] Transform nodeToParentTransform() const;
    [[nodiscard]] Transform nodeToWorldTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
    // Content rectangle in the parent's space, as the enclosing axis-aligned box.
    [[nodiscard]] Rect boundingBox() const;
    // Shown: it and every ancestor visible, none at scale 0.
    [[nodiscard]] bool isShownInTree() const;

    // --- actions (see action.h)
    Action* runAction(std::unique_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] int numberOfRunningActions() const;

    // --- timers: one-shot by key (rescheduling a pending key replaces it) and repeating
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    // Runs fn(dt) every interval seconds, repeat + 1 times in all (kRepeatForever: for ever),
    // the first time after delay.
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    [[nodiscard]] bool isScheduled(const std::string& key) const;

    // --- input: listeners live as long as the node and receive input while it is running
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void addKeyListener(std::shared_ptr<KeyListener> listener);

    // --- drawing; world is this node's node-to-world transform, opacity the inherited factor 0..1
    virtual void draw(Renderer& renderer, const Transform& world, float opacity);
    // Every picture the node may draw (not its children's): what the renderer keeps loaded.
    virtual void heldPictures(std::vector<const std::string*>& out) const { (void)out; }

    // Engine internals (scene-graph bookkeeping), not for game code.
    void attach(std::unique_ptr<Node> child, int localZ, int tag);
    std::unique_ptr<Node> detachChild(Node* child);
    virtual void onEnter();
    virtual void onExit();
    [[nodiscard]] uint64_t orderOfArrival() const { return arrival_; }

protected:
    std::string className_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    int tag_ = -1;
    std::string name_;
    uint64_t arrival_ = 0;
};

// Full design-size node placed by its corner: the base of every screen.
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
    [[nodiscard]] NodeType type() const override { return NodeType::Layer; }
};

class LayerColor : public Layer {
public:
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, Size size);
    static std::unique_ptr<LayerColor> create(Color4B color) { return std::make_unique<LayerColor>(color); }
    [[nodiscard]] NodeType type() const override { return NodeType::LayerColor; }
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
};

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    [[nodiscard]] NodeType type() const override { return NodeType::Scene; }
    // The layer that stands for the screen; its class name is the screen's name in dumps.
    [[nodiscard]] Node* mainLayer() const { return mainLayer_; }
    void setMainLayer(Node* layer) { mainLayer_ = layer; }
    [[nodiscard]] const std::string& screenName() const;

private:
    Node* mainLayer_ = nullptr;
};

class Sprite : public Node {
public:
    // Content size is the picture's pixel size; a missing picture logs once and has size 0.
    explicit Sprite(const std::string& picture);
    static std::unique_ptr<Sprite> create(const std::string& picture) { return std::make_unique<Sprite>(picture); }
    [[nodiscard]] NodeType type() const override { return NodeType::Sprite; }
    [[nodiscard]] const std::string& picture() const { return picture_; }
    // Changes the picture and with it the content size.
    void setPicture(const std::string& picture);
    // Counts setPicture calls: a frame animation sees whether anyone else changed the picture.
    [[nodiscard]] uint32_t pictureChanges() const { return pictureChanges_; }
    [[nodiscard]] bool flippedX() const { return flipX_; }
    [[nodiscard]] bool flippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    void heldPictures(std::vector<const std::string*>& out) const override { out.push_back(&picture_); }

protected:
    std::string picture_;
    bool flipX_ = false, flipY_ = false;
    uint32_t pictureChanges_ = 0;
};

class Label : public Node {
public:
    // font is a file name in the asset folder ("arial.ttf") or a font name ("Arial").
    Label(std::string text, std::string font, float fontSize);
    static std::unique_ptr<Label> create(std::string text, std::string font, float fontSize) {
        return std::make_unique<Label>(std::move(text), std::move(font), fontSize);
    }
    [[nodiscard]] NodeType type() const override { return NodeType::Label; }
    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    [[nodiscard]] const std::string& font() const { return font_; }
    [[nodiscard]] float fontSize() const { return fontSize_; }
    void setTextColor(Color4B c);
    [[nodiscard]] Color4B textColor() const { return textColor_; }
    void enableOutline(Color4B c, int width);
    [[nodiscard]] int outlineWidth() const { return outlineWidth_; }
    [[nodiscard]] Color4B outlineColor() const { return outlineColor_; }
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    void measure();
    std::string text_, font_;
    float fontSize_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
};

// A bar-type progress indicator over a picture; it reveals the picture from the midpoint along
// the change rate (midpoint (0, 0.5), rate (1, 0): grows from the left).
class ProgressBar : public Node {
public:
    explicit ProgressBar(const std::string& picture);
    static std::unique_ptr<ProgressBar> create(const std::string& picture) { return std::make_unique<ProgressBar>(picture); }
    [[nodiscard]] NodeType type() const override { return NodeType::ProgressBar; }
    [[nodiscard]] const std::string& picture() const { return picture_; }
    [[nodiscard]] float percentage() const { return percentage_; }
    void setPercentage(float p);
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    void draw(Renderer& renderer, const Transform& world, float opacity) override;
    void heldPictures(std::vector<const std::string*>& out) const override { out.push_back(&picture_); }

private:
    std::string picture_;
    float percentage_ = 0;
    Vec2 midpoint_{0, 0.5f};
    Vec2 rate_{1, 0};
};

}  // namespace engine
