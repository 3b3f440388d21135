/*
 * Draws textured, coloured triangles for a software canvas in two ways. copyQuad recognises six
 * vertices that form a plain rectangle, turned or flipped, and hands them to SDL as one texture
 * copy; its false means nothing was drawn and the shape needs another route. fillTriangles is such
 * a route: it writes straight into the canvas surface, pixel by pixel, blending over what is
 * already there. The two share no state, and vertices are in output pixels with y running down.
 */
#include "sdl_software_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

// Exact comparison on purpose: it asks whether two triangles repeat one corner, not whether
// corners lie close. Colour is left to sameColour.
bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct P {
    float x, y;
};

// Twice the signed area of a, b, p: zero on the line through a and b, with the sign telling the
// side. Divided by the whole triangle's value, it gives the weight of the corner opposite the
// edge.
float edge(P a, P b, P p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Of two triangles sharing an edge, exactly one owns the pixels lying on it.
bool owns(float e, P a, P b) {
    // Neighbours wound the same way run along their shared edge in opposite directions, so dy and
    // dx change sign and just one of them passes. Without this, a translucent seam would be
    // blended twice or left open.
    if (e != 0) return e > 0;
    const float dy = b.y - a.y, dx = b.x - a.x;
    return dy > 0 || (dy == 0 && dx < 0);
}

// Product of two 0..255 values scaled back to 0..255 and rounded: 255 keeps the other value, and
// 128 with 128 gives 64.
uint8_t mul(uint32_t a, uint32_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// Expects 32-bit pixels with alpha in the top byte in both surfaces, and a clip already inside the
// canvas, since rows are written without further checks.
void fillTriangle(SDL_Surface* canvas, const SDL_Rect& clip, const SDL_Surface& texture,
                  const SDL_Vertex* t) {
    SDL_Vertex v0 = t[0], v1 = t[1], v2 = t[2];
    P a{v0.position.x, v0.position.y}, b{v1.position.x, v1.position.y},
        c{v2.position.x, v2.position.y};
    float area = edge(a, b, c);
    // A triangle without area covers nothing, and the weights below divide by area.
    if (std::fabs(area) < 1e-6f) return;
    // Either winding is accepted; swapping two corners makes the area positive, which the owns
    // tests rely on. The vertices swap along with the points so that colours and texture
    // coordinates stay with their corners.
    if (area < 0) {
        std::swap(v1, v2);
        std::swap(b, c);
        area = -area;
    }
    // The box is clamped as floats, so far-away vertices never overflow an int.
    const auto lo = [](float v, int min) {
        return static_cast<int>(std::max(std::floor(v), float(min)));
    };
    const auto hi = [](float v, int max) {
        return static_cast<int>(std::min(std::ceil(v), float(max)));
    };
    const int x0 = lo(std::min({a.x, b.x, c.x}), clip.x);
    const int x1 = hi(std::max({a.x, b.x, c.x}), clip.x + clip.w);
    const int y0 = lo(std::min({a.y, b.y, c.y}), clip.y);
    const int y1 = hi(std::max({a.y, b.y, c.y}), clip.y + clip.h);
    const auto* src = static_cast<const uint32_t*>(texture.pixels);
    const int srcPitch = texture.pitch / 4;
    for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch);
        for (int x = x0; x < x1; ++x) {
            // Coverage is judged at the pixel's centre.
            const P p{x + 0.5f, y + 0.5f};
            const float e0 = edge(b, c, p), e1 = edge(c, a, p), e2 = edge(a, b, p);
            if (!owns(e0, b, c) || !owns(e1, c, a) || !owns(e2, a, b)) continue;
            const float w0 = e0 / area, w1 = e1 / area, w2 = 1 - w0 - w1;
            const float u = w0 * v0.tex_coord.x + w1 * v1.tex_coord.x + w2 * v2.tex_coord.x;
            const float vv = w0 * v0.tex_coord.y + w1 * v1.tex_coord.y + w2 * v2.tex_coord.y;
            // Nearest texel. A coordinate of exactly 1 would land one past the end, so in a 64
            // wide texture 64 is clamped to 63.
            const int tx = std::clamp(static_cast<int>(u * texture.w), 0, texture.w - 1);
            const int ty = std::clamp(static_cast<int>(vv * texture.h), 0, texture.h - 1);
            const uint32_t s = src[ty * srcPitch + tx];
            const auto lerp = [&](uint8_t c0, uint8_t c1, uint8_t c2) {
                return static_cast<uint32_t>(
                    std::lround(std::clamp(w0 * c0 + w1 * c1 + w2 * c2, 0.0f, 255.0f)));
            };
            const uint32_t sa = mul(s >> 24, lerp(v0.color.a, v1.color.a, v2.color.a));
            if (sa == 0) continue;
            const uint32_t sr = mul((s >> 16) & 0xff, lerp(v0.color.r, v1.color.r, v2.color.r));
            const uint32_t sg = mul((s >> 8) & 0xff, lerp(v0.color.g, v1.color.g, v2.color.g));
            const uint32_t sb = mul(s & 0xff, lerp(v0.color.b, v1.color.b, v2.color.b));
            const uint32_t d = row[x];
            const uint32_t keep = 255 - sa;
            // Source colour is not premultiplied, so it is weighted by sa here. With sa 128 over
            // an opaque pixel, keep is 127 and the alpha comes out as 128 + 127 = 255.
            const uint32_t r = mul(sr, sa) + mul((d >> 16) & 0xff, keep);
            const uint32_t g = mul(sg, sa) + mul((d >> 8) & 0xff, keep);
            const uint32_t bl = mul(sb, sa) + mul(d & 0xff, keep);
            const uint32_t al = sa + mul(d >> 24, keep);
            row[x] = (std::min(al, 255u) << 24) | (std::min(r, 255u) << 16) |
                     (std::min(g, 255u) << 8) | std::min(bl, 255u);
        }
    }
}

}  // namespace

// Expects two triangles in the order bl, br, tr, bl, tr, tl. True also covers quads too small to
// show, so the caller need not try again. The colour and alpha mods set here stay on the texture.
bool copyQuad(SDL_Renderer* renderer, SDL_Texture* texture, int textureW, int textureH,
              const SDL_Vertex* v) {
    if (!same(v[0], v[3]) || !same(v[2], v[4])) return false;
    const SDL_Vertex &bl = v[0], &br = v[1], &tr = v[2], &tl = v[5];
    for (int i = 1; i < 6; ++i) {
        // A copy takes one colour for the whole texture, so a gradient cannot go this way.
        if (!sameColour(v[i].color, v[0].color)) return false;
    }
    const P ex{br.position.x - bl.position.x, br.position.y - bl.position.y};
    const P ey{tl.position.x - bl.position.x, tl.position.y - bl.position.y};
    const float w = std::hypot(ex.x, ex.y), h = std::hypot(ey.x, ey.y);
    if (w < 1e-4f || h < 1e-4f) return true;  // nothing to see
    // The diagonals of a parallelogram share their midpoint; a hundredth of a pixel is allowed for
    // rounding.
    const bool parallelogram =
        std::fabs(bl.position.x + tr.position.x - br.position.x - tl.position.x) < 1e-2f &&
        std::fabs(bl.position.y + tr.position.y - br.position.y - tl.position.y) < 1e-2f;
    // Compares the cosine of the corner angle with a limit, so the tolerance does not depend on
    // the quad's size.
    const bool square = std::fabs(ex.x * ey.x + ex.y * ey.y) <= 1e-4f * w * h;
    const bool uprightUv = bl.tex_coord.y == br.tex_coord.y && bl.tex_coord.x == tl.tex_coord.x &&
                           tr.tex_coord.x == br.tex_coord.x && tr.tex_coord.y == tl.tex_coord.y;
    if (!parallelogram || !square || !uprightUv) return false;

    const float uL = bl.tex_coord.x, uR = br.tex_coord.x, vB = bl.tex_coord.y, vT = tl.tex_coord.y;
    // The source rectangle takes whole texels: u from 0.25 to 0.75 of a 64 wide texture gives 16
    // to 48.
    const int sx0 = static_cast<int>(std::lround(std::min(uL, uR) * textureW));
    const int sx1 = static_cast<int>(std::lround(std::max(uL, uR) * textureW));
    const int sy0 = static_cast<int>(std::lround(std::min(vB, vT) * textureH));
    const int sy1 = static_cast<int>(std::lround(std::max(vB, vT) * textureH));
    if (sx1 <= sx0 || sy1 <= sy0) return true;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};

    // In the unturned frame the quad's x runs right and its y up the screen; a mirrored quad
    // (y running down) is a vertical flip.
    const bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
    bool flipX = uR < uL;
    // For bl (0,10), br (10,10), tl (0,0) the cross product is -100, so not mirrored; with vT 0
    // and vB 1 there is no flip.
    bool flipY = (vT > vB) != mirrored;
    double angle = std::atan2(ex.y, ex.x) * 180.0 / std::numbers::pi;
    if (std::fabs(angle) < 1e-3) angle = 0;
    if (std::fabs(std::fabs(angle) - 180) < 1e-3) {  // a half turn is both flips, and exact
        angle = 0;
        flipX = !flipX;
        flipY = !flipY;
    }
    // SDL turns the copy about the centre of dst, so dst is the unturned rectangle centred on the
    // middle of the quad's diagonal.
    const SDL_FRect dst{(bl.position.x + tr.position.x - w) / 2,
                        (bl.position.y + tr.position.y - h) / 2, w, h};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(texture, v[0].color.a);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

void fillTriangles(SDL_Surface* canvas, const SDL_Rect& clip, const SDL_Surface& texture,
                   const SDL_Vertex* v, int count) {
    SDL_Rect area{0, 0, canvas->w, canvas->h};
    SDL_Rect inside;
    // Keeps writes inside the canvas even when the clip reaches past it; an empty overlap draws
    // nothing.
    if (!SDL_IntersectRect(&clip, &area, &inside)) return;
    for (int i = 0; i + 2 < count; i += 3) fillTriangle(canvas, inside, texture, v + i);
}

}  // namespace engine
