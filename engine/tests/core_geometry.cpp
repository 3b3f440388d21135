// Node geometry: bounding boxes under anchor, scale, rotation and flips; layers placed by their
// corner but scaled about their centre; conversions between spaces; being shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/node.h"
#include "engine/types.h"

namespace {

using namespace engine;
using core_fixture::CoreTest;

// Checks where nodes end up by comparing bounding boxes and converted points with values worked
// out by hand. Each test builds its own nodes, sets position, anchor, scale and rotation, and
// reads the result straight away; no frame is stepped, so a transform must be up to date as soon
// as a setter returns. Boxes go through expectRect, and points are compared coordinate by
// coordinate. The y axis points up, so a clockwise turn takes a point on the right downwards.
class CoreGeometry : public CoreTest {};

// Compares the lower left corner and the size, which settle the whole box. The tolerance absorbs
// float error from sines and cosines, and the label names the failing row of a table.
void expectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.minX(), want.minX(), 1e-3) << what;
    EXPECT_NEAR(r.minY(), want.minY(), 1e-3) << what;
    EXPECT_NEAR(r.size.width, want.size.width, 1e-3) << what;
    EXPECT_NEAR(r.size.height, want.size.height, 1e-3) << what;
}

TEST_F(CoreGeometry, SpriteBoundingBoxes) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        bool flipX, flipY;
        Rect box;
    };
    // "a.png" is 40 x 20, placed at (100, 100).
    const std::vector<Case> cases{
        {"centred", {0.5f, 0.5f}, 1, 1, 0, false, false, {{80, 90}, {40, 20}}},
        {"corner anchor", {0, 0}, 1, 1, 0, false, false, {{100, 100}, {40, 20}}},
        {"top-right anchor", {1, 1}, 1, 1, 0, false, false, {{60, 80}, {40, 20}}},
        {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, false, false, {{60, 95}, {80, 10}}},
        {"mirrored by scale", {0, 0}, -1, 1, 0, false, false, {{60, 100}, {40, 20}}},
        // Clockwise on screen: the picture's x axis turns to point down.
        {"quarter turn", {0, 0}, 1, 1, 90, false, false, {{100, 60}, {20, 40}}},
        {"quarter turn back", {0, 0}, 1, 1, -90, false, false, {{80, 100}, {20, 40}}},
        {"eighth turn, centred",
         {0.5f, 0.5f},
         1,
         1,
         45,
         false,
         false,
         {{100 - 21.2132f, 100 - 21.2132f}, {42.4264f, 42.4264f}}},
        {"flips change nothing", {0, 0}, 1, 1, 0, true, true, {{100, 100}, {40, 20}}},
    };
    // The eighth turn shows the arithmetic: the half sizes 20 and 10 both project onto each axis,
    // (20 + 10) * 0.7071 = 21.2132, so the box is 42.4264 on each side around the anchor.
    for (const Case& c : cases) {
        auto s = Sprite::create("a.png");
        s->setPosition(100, 100);
        s->setAnchorPoint(c.anchor);
        s->setScale(c.sx, c.sy);
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        expectRect(s->boundingBox(), c.box, c.what);
    }
}

TEST_F(CoreGeometry, RotationTurnsClockwiseOnScreen) {
    auto n = Node::create();
    n->setPosition(10, 10);
    n->setRotation(90);
    // The local offset (1, 0) turns into (0, -1), and adding the position gives (10, 9).
    const Vec2 right = n->convertToWorldSpace({1, 0});
    EXPECT_NEAR(right.x, 10, 1e-5);
    EXPECT_NEAR(right.y, 9, 1e-5);
}

TEST_F(CoreGeometry, LayersArePlacedByTheCornerAndScaleAboutTheCentre) {
    auto layer = Layer::create();
    layer->setPosition(10, 20);
    expectRect(layer->boundingBox(), {{10, 20}, {768, 1024}}, "placed");
    layer->setScale(0.5f);
    // The unscaled centre is (10 + 384, 20 + 512) = (394, 532). Half of a 384 x 512 box lies on
    // each side of it, so the left edge is 394 - 192 = 202.
    expectRect(layer->boundingBox(), {{10 + 192, 20 + 256}, {384, 512}}, "halved");
    layer->setScale(1);
    layer->setRotation(180);
    expectRect(layer->boundingBox(), {{10, 20}, {768, 1024}}, "half turn");
    // The box alone can't tell a half turn from none, so a corner is followed: the local origin
    // must land at the opposite corner.
    const Vec2 corner = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 10 + 768, 1e-3);
    EXPECT_NEAR(corner.y, 20 + 1024, 1e-3);
}

TEST_F(CoreGeometry, ConversionsRoundTripThroughNestedTransforms) {
    auto root = Layer::create();
    // Unequal scales above a rotated node produce a skew, so the way back needs a true inverse of
    // the matrix and not just the opposite angle and scale.
    root->setScale(2, 0.5f);
    Node* mid = root->addChild(Node::create());
    mid->setPosition(100, 50);
    mid->setRotation(30);
    // With a size and a centred anchor, the local origin lies (20, 20) away from the position, an
    // offset that both directions have to include.
    mid->setContentSize({40, 40});
    mid->setAnchorPoint({0.5f, 0.5f});
    Sprite* leaf = mid->addChild(Sprite::create("b.png"));
    leaf->setPosition(7, -3);
    leaf->setScale(-1.5f, 3);

    for (const Vec2 p : {Vec2{0, 0}, Vec2{3, 4}, Vec2{-10, 25}}) {
        const Vec2 world = leaf->convertToWorldSpace(p);
        const Vec2 back = leaf->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The world transform is the parent's times the node's own.
    const Transform composed = mid->nodeToWorldTransform() * leaf->nodeToParentTransform();
    const Vec2 a = composed.apply({5, 5}), b = leaf->nodeToWorldTransform().apply({5, 5});
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(CoreGeometry, ShownOnlyWhenEveryAncestorIsVisibleAndScaled) {
    auto root = Node::create();
    Node* mid = root->addChild(Node::create());
    Node* leaf = mid->addChild(Node::create());
    EXPECT_TRUE(leaf->isShownInTree());
    mid->setVisible(false);
    EXPECT_FALSE(leaf->isShownInTree());
    mid->setVisible(true);
    // One flat axis is enough to hide the subtree.
    mid->setScaleY(0);
    EXPECT_FALSE(leaf->isShownInTree());
    // A node's state reaches down to its descendants only; the root stays shown.
    EXPECT_TRUE(root->isShownInTree());
    mid->setScaleY(1);
    leaf->setScale(0);
    EXPECT_FALSE(leaf->isShownInTree());
}

}  // namespace
