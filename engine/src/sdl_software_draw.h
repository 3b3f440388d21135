#pragma once
// Textured drawing for SDL's software renderer without its textured-triangle code, which in SDL
// 2.26 reads outside its buffers for many texture and output sizes (and drops a quarter turn
// when two triangles make an upright rectangle). Rectangles (any turn, flips) become one
// SDL_RenderCopyExF; other shapes are filled here, straight into the canvas surface.
#include <SDL.h>

namespace engine {

// v: six vertices in output pixels, two triangles (bl, br, tr) (bl, tr, tl) as nodes emit them.
// False, having drawn nothing, when they are not one rectangle with an upright texture
// rectangle and one colour.
bool copyQuad(SDL_Renderer* renderer, SDL_Texture* texture, int textureW, int textureH,
              const SDL_Vertex* v);

// Fills count / 3 triangles: nearest texel of texture (ARGB8888), modulated by the interpolated
// vertex colour, blended over canvas (ARGB8888) inside clip. Shared edges are drawn once.
void fillTriangles(SDL_Surface* canvas, const SDL_Rect& clip, const SDL_Surface& texture,
                   const SDL_Vertex* v, int count);

}  // namespace engine
