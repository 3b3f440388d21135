/*
 * Turns a node tree into one JSON text by depth-first recursion. dumpTree() owns the writer and
 * writeNode() appends to it, each node as an object that holds its children's objects.
 */
#include "tree_dump.h"

#include "json_writer.h"
#include "scene_query.h"

namespace automation {

namespace {

void writeNode(JsonWriter& out, const engine::Node& node) {
    const engine::Vec2 centre = designCentre(node);
    const engine::Size size = node.contentSize();
    out.beginObject();
    // x and y are the node's own position, while wx and wy are its centre in design space, so the
    // two pairs can differ for the same node.
    out.member("type", engine::nodeTypeName(node.type()))
        .member("picture", currentPicture(node))
        .member("text", labelText(node))
        .member("tag", node.tag())
        .member("name", node.name())
        .member("x", node.position().x)
        .member("y", node.position().y)
        .member("wx", centre.x)
        .member("wy", centre.y)
        .member("w", size.width)
        .member("h", size.height)
        .member("sx", node.scaleX())
        .member("sy", node.scaleY())
        .member("rot", node.rotation())
        .member("z", node.localZOrder())
        .member("visible", node.isVisible())
        .member("opacity", static_cast<int>(node.opacity()))
        .member("actions", node.numberOfRunningActions());
    out.key("children").beginArray();
    // Each child is written while the parent's array is still open, which nests the output like
    // the tree.
    for (const engine::Node* child : node.children()) writeNode(out, *child);
    out.endArray();
    out.endObject();
}

}  // namespace

std::string dumpTree(const engine::Node& root) {
    JsonWriter out;
    writeNode(out, root);
    return out.take();
}

}  // namespace automation
