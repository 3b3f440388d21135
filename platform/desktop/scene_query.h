#pragma once
// Finding things in the running scene the way a tester names them: by picture or label text,
// among the nodes that are shown, in tree order (a node, then its children in draw order).
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/types.h"

namespace automation {

// The file name of the picture a sprite or menu item shows now; null for other nodes.
const std::string* currentPicture(const engine::Node& node);
// The text of a label; null for other nodes.
const std::string* labelText(const engine::Node& node);
// Centre of the node's bounding box in design space.
engine::Vec2 designCentre(const engine::Node& node);
// The n-th (from 1) shown node under root, root included, whose current picture is `picture`
// or, for a label, whose text is `picture` (blanks around the text not counted); null if none.
const engine::Node* findShownNode(const engine::Node& root, std::string_view picture, int n);
// The running scene's main layer, when it is still one of the scene's children; else null.
engine::Node* runningMainLayer();

}  // namespace automation
