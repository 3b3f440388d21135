/*
 * Looks nodes up by what they show: the picture name of a sprite or menu item, or the text of a
 * label. The search goes down the tree with one countdown shared by the whole recursion, and
 * designCentre then gives the point at which a node found this way can be touched.
 */
#include "scene_query.h"

#include "engine/director.h"
#include "engine/widgets.h"

namespace automation {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool matches(const engine::Node& node, std::string_view picture) {
    // A node that has a picture is judged by it alone; the label test is reached only without one.
    if (const std::string* p = currentPicture(node)) return *p == picture;
    if (const std::string* t = labelText(node)) return *t == picture || trimmed(*t) == picture;
    return false;
}

// Pre-order over shown nodes; hidden subtrees are skipped whole.
const engine::Node* search(const engine::Node& node, std::string_view picture, int& left) {
    if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0) return nullptr;
    // The count is shared by reference: for the second match, the first brings it from 2 to 1 and
    // the walk goes on into that node's children, the next brings it to 0 and is returned.
    if (matches(node, picture) && --left == 0) return &node;
    for (const engine::Node* child : node.children()) {
        if (const engine::Node* found = search(*child, picture, left)) return found;
    }
    return nullptr;
}

}  // namespace

const std::string* currentPicture(const engine::Node& node) {
    switch (node.type()) {
        case engine::NodeType::Sprite:
            return &static_cast<const engine::Sprite&>(node).picture();
        case engine::NodeType::MenuItem:
            return &static_cast<const engine::MenuItemImage&>(node).picture();
        default:
            return nullptr;
    }
}

const std::string* labelText(const engine::Node& node) {
    if (node.type() != engine::NodeType::Label) return nullptr;
    return &static_cast<const engine::Label&>(node).text();
}

engine::Vec2 designCentre(const engine::Node& node) {
    // The box of a transformed rectangle is centred on the transformed centre of the rectangle.
    const engine::Size s = node.contentSize();
    return node.nodeToWorldTransform().apply({s.width / 2, s.height / 2});
}

const engine::Node* findShownNode(const engine::Node& root, std::string_view picture, int n) {
    // The search only looks downwards, so whether root itself is shown is settled here.
    if (n < 1 || !root.isShownInTree()) return nullptr;
    int left = n;
    return search(root, picture, left);
}

engine::Node* runningMainLayer() {
    const engine::Scene* scene = engine::director().runningScene();
    if (!scene || !scene->mainLayer()) return nullptr;
    for (engine::Node* child : scene->children()) {
        // The main layer pointer is only compared, not followed, so a layer already taken out of
        // the scene is not touched.
        if (child == scene->mainLayer()) return child;
    }
    return nullptr;
}

}  // namespace automation
