#pragma once
// Draws a scene tree: children in draw order (negative orders behind the parent), hidden and
// scale-0 nodes nowhere, opacity multiplied down the tree.
namespace engine {

class Renderer;
class Scene;

void drawScene(Renderer& renderer, Scene& scene);

}  // namespace engine
