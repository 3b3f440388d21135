#pragma once
// Draws a scene tree: children in draw order (negative orders behind the parent), nodes of a
// higher global order after all of a lower one, hidden and scale-0 nodes nowhere.
#include <vector>

namespace engine {

class Node;
class Renderer;
class Scene;

void drawScene(Renderer& renderer, Scene& scene);
// The nodes drawScene draws, in the order it draws them; touches try widgets the other way.
[[nodiscard]] std::vector<Node*> drawOrder(Scene& scene);

}  // namespace engine
