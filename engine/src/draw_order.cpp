/*
 * Flattens a node tree into entries in painting order, back to front, each with its world
 * transform and the index of its clip. A recursive visit fills them in tree order; collect then
 * moves nodes with a nonzero global order before or after the rest. drawScene reads the result
 * forwards, topmostFirst backwards.
 */
#include "draw_order.h"

#include <algorithm>

#include "core_internal.h"
#include "engine/widgets.h"

namespace engine::draw_order {

namespace {

// A zero scale on either axis leaves no area, so the whole subtree is skipped.
bool shown(const Node& node) {
    return node.isVisible() && node.scaleX() != 0 && node.scaleY() != 0;
}

void visit(Node& node, const Transform& parentWorld, int clip, Order& out, bool& anyGlobal) {
    if (!shown(node)) return;
    const Transform world = parentWorld * node.nodeToParentTransform();
    const Transform childWorld = parentWorld * childrenToParent(node);
    int childClip = clip;
    if (node.type() == NodeType::List) {
        // Lists show their items through a window the size of their box.
        out.clips.push_back({enclosingBox(world, node.contentSize()), clip});
        childClip = static_cast<int>(out.clips.size()) - 1;
    }
    anyGlobal = anyGlobal || node.globalZOrder() != 0;
    const std::vector<Node*> children = node.children();
    auto it = children.begin();
    // Relies on children being sorted by local order: with -2, -1, 0, 3, the first two go behind
    // the node.
    for (; it != children.end() && (*it)->localZOrder() < 0; ++it)
        visit(**it, childWorld, childClip, out, anyGlobal);
    // A list's own entry keeps the outer clip; only its descendants get the new one.
    out.entries.push_back({&node, world, clip});
    for (; it != children.end(); ++it) visit(**it, childWorld, childClip, out, anyGlobal);
}

}  // namespace

void collect(Node& root, const Transform& parentWorld, Order& out) {
    out.entries.clear();
    out.clips.clear();
    bool anyGlobal = false;
    visit(root, parentWorld, -1, out, anyGlobal);
    if (!anyGlobal) return;
    // Few nodes have an order of their own: only those are sorted, then the negative ones go
    // in front of the rest, each part keeping its tree order.
    const auto order = [](const Entry& e) { return e.node->globalZOrder(); };
    auto& v = out.entries;
    const auto others =
        std::stable_partition(v.begin(), v.end(), [&](const Entry& e) { return order(e) == 0; });
    std::stable_sort(others, v.end(),
                     [&](const Entry& a, const Entry& b) { return order(a) < order(b); });
    const auto positive =
        std::partition_point(others, v.end(), [&](const Entry& e) { return order(e) < 0; });
    // Orders 0, 5, -1, 0 are by now 0, 0, -1, 5; the rotation gives -1, 0, 0, 5.
    std::rotate(v.begin(), others, positive);
}

std::vector<Node*> topmostFirst(Node& root, const std::function<bool(const Node&)>& wanted) {
    Order order;
    collect(root, Transform{}, order);
    std::vector<Node*> out;
    for (auto it = order.entries.rbegin(); it != order.entries.rend(); ++it) {
        if (wanted(*it->node)) out.push_back(it->node);
    }
    return out;
}

}  // namespace engine::draw_order
