// What every node draws, and the tree visit that draws a scene. Nodes only describe triangles in
// design space; the renderer maps them onto the output.
#include "engine/draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core_internal.h"
#include "draw_order.h"

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/widgets.h"

namespace engine {

namespace {

// The node's own opacity on top of what it inherited, as a vertex alpha.
uint8_t alphaOf(float inherited, uint8_t own) {
    const float a = inherited * static_cast<float>(own);
    return static_cast<uint8_t>(std::clamp(std::lround(a), 0L, 255L));
}

Color4B tint(Color3B c, uint8_t alpha) {
    return {c.r, c.g, c.b, alpha};
}

// A rectangle of node space (x0..x1, y0..y1) showing the texture's (u0..u1, v0..v1); v runs
// downwards in textures, so the top edge of the rectangle takes v0.
struct Quad {
    float x0, y0, x1, y1;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

void drawQuad(Renderer& renderer, TextureId id, const Transform& world, const Quad& q,
              Color4B color) {
    if (q.x1 <= q.x0 || q.y1 <= q.y0) return;
    const Vertex bl{world.apply({q.x0, q.y0}), {q.u0, q.v1}, color};
    const Vertex br{world.apply({q.x1, q.y0}), {q.u1, q.v1}, color};
    const Vertex tl{world.apply({q.x0, q.y1}), {q.u0, q.v0}, color};
    const Vertex tr{world.apply({q.x1, q.y1}), {q.u1, q.v0}, color};
    const std::array<Vertex, 6> v{bl, br, tr, bl, tr, tl};
    renderer.drawTriangles(id, v.data(), static_cast<int>(v.size()));
}

// A whole texture over (0, 0)..size, optionally mirrored.
void drawPicture(Renderer& renderer, TextureId id, const Transform& world, Size size, Color4B color,
                 bool flipX = false, bool flipY = false) {
    if (!id.valid()) return;
    Quad q{0, 0, size.width, size.height};
    if (flipX) std::swap(q.u0, q.u1);
    if (flipY) std::swap(q.v0, q.v1);
    drawQuad(renderer, id, world, q, color);
}

Transform translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

// The clips a list's items draw in: the chain from the outermost list in.
std::vector<int> clipChain(const draw_order::Order& order, int clip) {
    std::vector<int> chain;
    for (; clip >= 0; clip = order.clips[static_cast<size_t>(clip)].parent) chain.push_back(clip);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Leaves the renderer clipped as the chain says, keeping what it shares with the open one.
void clipTo(Renderer& renderer, const draw_order::Order& order, std::vector<int>& open,
            const std::vector<int>& chain) {
    size_t same = 0;
    while (same < open.size() && same < chain.size() && open[same] == chain[same]) ++same;
    for (size_t i = open.size(); i > same; --i) renderer.popClip();
    for (size_t i = same; i < chain.size(); ++i)
        renderer.pushClip(order.clips[static_cast<size_t>(chain[i])].box);
    open = chain;
}

}  // namespace

void drawScene(Renderer& renderer, Scene& scene) {
    static draw_order::Order order;  // kept from frame to frame: drawing does not allocate
    draw_order::collect(scene, Transform{}, order);
    std::vector<int> open;
    int current = -1;
    for (const draw_order::Entry& e : order.entries) {
        if (e.clip != current) {
            clipTo(renderer, order, open, clipChain(order, e.clip));
            current = e.clip;
        }
        // Opacity belongs to the node alone: a see-through colour layer holds a popup drawn in
        // full.
        e.node->draw(renderer, e.world, 1.0f);
    }
    clipTo(renderer, order, open, {});
}

std::vector<Node*> drawOrder(Scene& scene) {
    draw_order::Order order;
    draw_order::collect(scene, Transform{}, order);
    std::vector<Node*> out;
    out.reserve(order.entries.size());
    for (const draw_order::Entry& e : order.entries) out.push_back(e.node);
    return out;
}

void Node::draw(Renderer& renderer, const Transform& world, float opacity) {
    (void)renderer;
    (void)world;
    (void)opacity;
}

void Sprite::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (picture_.empty()) return;
    drawPicture(renderer, renderer.texture(picture_), world, contentSize_,
                tint(color_, alphaOf(opacity, opacity_)), flipX_, flipY_);
}

void Label::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (text_.empty()) return;
    const TextStyle style{font_,
                          fontSize_,
                          {textColor_.r, textColor_.g, textColor_.b, 255},
                          outlineColor_,
                          outlineWidth_};
    const TextureId id = renderer.text(style, text_);
    const uint8_t alpha = alphaOf(opacity * static_cast<float>(textColor_.a) / 255.0f, opacity_);
    drawPicture(renderer, id, world, renderer.textureSize(id), tint(color_, alpha));
}

void LayerColor::draw(Renderer& renderer, const Transform& world, float opacity) {
    const uint8_t alpha = alphaOf(opacity, opacity_);
    if (alpha == 0) return;
    drawQuad(renderer, TextureId{}, world, Quad{0, 0, contentSize_.width, contentSize_.height},
             tint(color_, alpha));
}

void ProgressBar::draw(Renderer& renderer, const Transform& world, float opacity) {
    const TextureId id = renderer.texture(picture_);
    if (!id.valid()) return;
    // The shown part grows about the midpoint along the rate's axes; an axis with rate 0 is
    // always shown whole. A part that would spill over an edge is slid back inside.
    const float p = std::clamp(percentage_, 0.0f, 100.0f) / 100.0f;
    const Vec2 half{((1 - rate_.x) + p * rate_.x) / 2, ((1 - rate_.y) + p * rate_.y) / 2};
    Vec2 lo{midpoint_.x - half.x, midpoint_.y - half.y};
    Vec2 hi{midpoint_.x + half.x, midpoint_.y + half.y};
    if (lo.x < 0) hi.x -= lo.x, lo.x = 0;
    if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
    if (lo.y < 0) hi.y -= lo.y, lo.y = 0;
    if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
    const float w = contentSize_.width, h = contentSize_.height;
    drawQuad(renderer, id, world,
             Quad{lo.x * w, lo.y * h, hi.x * w, hi.y * h, lo.x, 1 - hi.y, hi.x, 1 - lo.y},
             tint(color_, alphaOf(opacity, opacity_)));
}

void MenuItemImage::draw(Renderer& renderer, const Transform& world, float opacity) {
    const std::string& current = picture();
    if (current.empty()) return;
    const TextureId id = renderer.texture(current);
    // Each picture is drawn at its own size from the item's corner, like a child sprite would be.
    drawPicture(renderer, id, world, renderer.textureSize(id),
                tint(color_, alphaOf(opacity, opacity_)));
}

void EditBox::draw(Renderer& renderer, const Transform& world, float opacity) {
    const uint8_t alpha = alphaOf(opacity, opacity_);
    if (!background_.empty()) {
        drawPicture(renderer, renderer.texture(background_), world, contentSize_,
                    tint(color_, alpha));
    }
    constexpr float kPadding = 8;
    const bool showPlaceholder = text_.empty();
    const std::string& shown = showPlaceholder ? placeholder_ : text_;
    const Color3B colour = showPlaceholder ? placeholderColor_ : fontColor_;
    const TextureId id =
        shown.empty()
            ? TextureId{}
            : renderer.text(TextStyle{font_, fontSize_, {colour.r, colour.g, colour.b, 255}},
                            shown);
    const Size textSize = renderer.textureSize(id);

    // Text longer than the box keeps its end (where typing happens) in view.
    const float room = contentSize_.width - 2 * kPadding;
    const float x =
        textSize.width > room ? contentSize_.width - kPadding - textSize.width : kPadding;
    const float y = (contentSize_.height - textSize.height) / 2;
    renderer.pushClip(enclosingBox(world, contentSize_));
    if (id.valid()) {
        drawPicture(renderer, id, world * translation(x, y), textSize, tint(colour, alpha));
    }
    if (isEditing()) {
        const float caretX = showPlaceholder ? kPadding : x + textSize.width + 2;
        const float caretH = fontSize_;
        const float caretY = (contentSize_.height - caretH) / 2;
        drawQuad(renderer, TextureId{}, world, Quad{caretX, caretY, caretX + 3, caretY + caretH},
                 tint(fontColor_, alpha));
    }
    renderer.popClip();
}

void ListView::draw(Renderer& renderer, const Transform& world, float opacity) {
    // The list itself has no picture; its clip and scroll are applied around its items by the
    // tree visit, which draws them.
    (void)renderer;
    (void)world;
    (void)opacity;
}

}  // namespace engine
