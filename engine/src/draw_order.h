#pragma once
// The order in which the shown nodes of a tree draw; touches try them the other way round.
// Tree order: a node's children of negative local order, the node, then its other children;
// hidden and scale-0 nodes are left out with their subtrees. Over that, a node of a higher
// global order comes after every node of a lower one, tree order kept among equals.
#include <functional>
#include <vector>

#include "engine/node.h"
#include "engine/types.h"

namespace engine::draw_order {

// A list's clip box in design space, inside its parent's clip (-1: none).
struct Clip {
    Rect box;
    int parent;
};

struct Entry {
    Node* node;
    Transform world;  // the node's node-to-world transform
    int clip;         // index into Order::clips, -1: not clipped
};

struct Order {
    std::vector<Entry> entries;
    std::vector<Clip> clips;
};

// Fills out (emptied first, its storage kept) with root's subtree, root placed by parentWorld.
// Sorts only when some node in it has a global order other than 0.
void collect(Node& root, const Transform& parentWorld, Order& out);

// The nodes of root's subtree that are wanted, topmost (last drawn) first.
[[nodiscard]] std::vector<Node*> topmostFirst(Node& root,
                                              const std::function<bool(const Node&)>& wanted);

}  // namespace engine::draw_order
