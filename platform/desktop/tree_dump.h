#pragma once
// The node tree of "dump tree": every node with its type, picture, text, tag, name, position,
// design-space centre, size, scale, rotation, draw order, visibility, opacity, running actions
// and children in draw order.
#include <string>

#include "engine/node.h"

namespace automation {

std::string dumpTree(const engine::Node& root);

}  // namespace automation
