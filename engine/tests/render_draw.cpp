// What the node draw bodies and the tree visit put on the screen, read back from saved frames.
#include <array>
#include <cmath>
#include <limits>

#include "engine/action.h"
#include "engine/renderer.h"
#include "engine/widgets.h"
#include "render_support.h"

namespace {

using namespace engine;
using render_test::kBlack;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::kWhite;

// Compares frames rendered without a window against colours worked out by hand. Each test picks an
// output size, writes any small pictures it needs, builds a scene or calls the backend directly,
// and then probes the saved frame. Probes through at use design units, 768 x 1024 with y upwards,
// whatever the output size; pixel takes output pixels with row 0 at the top. Probes sit a few
// units inside or outside an expected edge, so rounding at the edge cannot decide a result.
// Uncovered places read as black, which is how a test shows that something was not drawn.
class DrawTest : public render_test::RenderTest {};

TEST_F(DrawTest, CaptureHoldsTheSpriteAndTheColourLayer) {
    useHeadless();
    solid("red.png", 40, 40, kRed);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 255, 0, 255}));
    Sprite* s = scene->addChild(Sprite::create("red.png"));
    s->setPosition(200, 300);
    // A sprite takes its size from its picture. With its centre at (200, 300) it covers x 180..220
    // and y 280..320, which is what the probes below rely on.
    ASSERT_EQ(s->contentSize(), (Size{40, 40}));

    const auto frame = draw(*scene);
    ASSERT_TRUE(frame->valid());
    EXPECT_EQ(frame->width(), 768);
    EXPECT_EQ(frame->height(), 1024);
    EXPECT_COLOR(frame->at(200, 300), kRed);
    EXPECT_COLOR(frame->at(182, 318), kRed);  // near its top-left corner
    // Two units beyond the right edge at 220; the next probe is two above the top edge at 320.
    // Green there shows that the sprite was drawn neither too large nor out of place.
    EXPECT_COLOR(frame->at(222, 300), kGreen);
    EXPECT_COLOR(frame->at(200, 322), kGreen);
    EXPECT_COLOR(frame->at(5, 1020), kGreen);
}

TEST_F(DrawTest, DirectorCaptureWritesTheNextFrameIntoTheDataFolder) {
    useHeadless(300, 400);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    director().runWithScene(std::move(scene));
    bool called = false, ok = false;
    std::string path;
    // The lambda writes to locals by reference, so it has to run while this test is still on the
    // stack. The loop below steps frames until it does.
    director().captureScreen("shot.png", [&](bool success, const std::string& p) {
        called = true;
        ok = success;
        path = p;
    });
    // The capture is taken while a frame is stepped, not inside captureScreen. The limit of five
    // frames makes a callback that never comes fail the test instead of hanging it.
    for (int i = 0; i < 5 && !called; ++i) director().stepFrame();
    ASSERT_TRUE(called);
    ASSERT_TRUE(ok);
    EXPECT_EQ(path, file("shot.png"));
    render_test::Frame frame(path);
    ASSERT_TRUE(frame.valid());
    EXPECT_EQ(frame.width(), 300);
    // The probe is in design units although the file is only 300 x 400: the design centre (384,
    // 512) falls on pixel (150, 200).
    EXPECT_COLOR(frame.at(384, 512), kBlue);
}

TEST_F(DrawTest, DesignSpaceIsStretchedOntoTheOutputInEachAxis) {
    useHeadless(384, 2048);  // half as wide, twice as tall as design space
    auto scene = Scene::create();
    scene->addChild(std::make_unique<LayerColor>(Color4B{0, 0, 255, 255}, Size{100, 100}));
    const auto frame = draw(*scene);
    // The 100 x 100 unit box covers 50 x 200 pixels at the bottom left.
    EXPECT_COLOR(frame->pixel(45, 2048 - 190), kBlue);
    // Read in output pixels so that the stretch itself is measured. Width scales by 384 / 768 =
    // 0.5 and height by 2048 / 1024 = 2, so column 55 is 5 past the right edge at 50. The next
    // probe, 210 rows up, is 10 above the top edge at 200.
    EXPECT_COLOR(frame->pixel(55, 2048 - 190), kBlack);
    EXPECT_COLOR(frame->pixel(45, 2048 - 210), kBlack);
}

TEST_F(DrawTest, RotatedSpriteUnderAStretchedParentLandsWhereTheMathSays) {
    useHeadless();
    // Left half red, right half blue: shows where the picture's left side went.
    picture("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    auto scene = Scene::create();
    Node* parent = scene->addChild(Node::create());
    parent->setPosition(384, 512);
    // The parent's scale must act after the child's rotation. Turned first, the 40 x 20 picture
    // becomes 20 x 40 and then 40 x 40 on screen. Scaled first, it would become 80 x 20 and then
    // 20 x 80, and the probes at 17 and 24 units would catch that.
    parent->setScale(2, 1);
    Sprite* s = parent->addChild(Sprite::create("halves.png"));
    s->setRotation(90);  // clockwise: the left half turns to the top

    const auto frame = draw(*scene);
    // In the parent the turned sprite spans x -10..10, y -20..20; the parent doubles x.
    EXPECT_COLOR(frame->at(384, 512 + 10), kRed);
    EXPECT_COLOR(frame->at(384, 512 - 10), kBlue);
    // Near a corner: 17 lies within the half extent of 20 on both axes, while the 24 used below
    // lies outside it.
    EXPECT_COLOR(frame->at(384 + 17, 512 + 17), kRed);
    EXPECT_COLOR(frame->at(384 - 17, 512 - 17), kBlue);
    EXPECT_COLOR(frame->at(384 + 24, 512 + 10), kBlack);
    EXPECT_COLOR(frame->at(384 - 24, 512 - 10), kBlack);
    EXPECT_COLOR(frame->at(384, 512 + 24), kBlack);
    EXPECT_COLOR(frame->at(384, 512 - 24), kBlack);
}

TEST_F(DrawTest, SkewedSpriteFillsTheParallelogramTheMathSays) {
    useHeadless();
    picture("halves.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    auto scene = Scene::create();
    Node* parent = scene->addChild(Node::create());
    parent->setPosition(384, 512);
    parent->setScale(2, 1);
    // A turn of 45 degrees under an uneven scale gives a parallelogram with no right angles, which
    // a rotated rectangle cannot stand in for.
    parent->addChild(Sprite::create("halves.png"))->setRotation(45);

    const auto frame = draw(*scene);
    // The halves' centres (-10, 0) and (10, 0) turn to (-7.07, 7.07) and (7.07, -7.07), then
    // x doubles; (20, 14) maps back to (-2.8, 17), above the picture.
    EXPECT_COLOR(frame->at(384 - 14, 512 + 7), kRed);
    EXPECT_COLOR(frame->at(384 + 14, 512 - 7), kBlue);
    // This point is inside the bounding box of the shape, which reaches about 42 units sideways
    // and 21 upwards, but outside the shape itself. Filling the box instead of the parallelogram
    // would fail here.
    EXPECT_COLOR(frame->at(384 + 20, 512 + 14), kBlack);
    EXPECT_COLOR(frame->at(384 - 20, 512 - 14), kBlack);
}

TEST_F(DrawTest, FullScreenPictureOnAnyDeviceSize) {
    // Sizes at which SDL's own textured triangles read outside their buffers.
    picture("board.png", 768, 1024, [](int x, int y) {
        if (y < 512) return x < 384 ? kRed : kGreen;
        return x < 384 ? kBlue : kWhite;
    });
    // Only the first entry names std::pair; the list's element type is deduced from it and the
    // other braces convert to that type. The last size equals design space, so it is drawn one to
    // one.
    for (const auto& [w, h] : {std::pair{1080, 2160}, {1169, 867}, {1080, 1920}, {768, 1024}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        useHeadless(w, h);
        auto scene = Scene::create();
        scene->addChild(Sprite::create("board.png"))->setPosition(384, 512);
        const auto frame = draw(*scene);
        ASSERT_EQ(frame->width(), w);
        // Picture rows count downwards from the top while scene y counts upwards, so y = 900 shows
        // the picture's upper half, the rows below 512.
        EXPECT_COLOR(frame->at(100, 900), kRed);
        EXPECT_COLOR(frame->at(700, 900), kGreen);
        EXPECT_COLOR(frame->at(100, 100), kBlue);
        EXPECT_COLOR(frame->at(700, 100), kWhite);
        // Two opposite corners, a unit or two from the edge: the picture must reach the border of
        // the output at each size, with no black seam.
        EXPECT_COLOR(frame->at(1, 1022), kRed);
        EXPECT_COLOR(frame->at(766, 1), kWhite);
    }
}

TEST_F(DrawTest, FlipsMirrorThePictureWithoutMovingIt) {
    useHeadless();
    // Quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
    picture("quad.png", 40, 40, [](int x, int y) {
        if (y < 20) return x < 20 ? kRed : kGreen;
        return x < 20 ? kBlue : kWhite;
    });
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // The colours are those expected on screen, not those in the file. A flip in x swaps left and
    // right within each row, a flip in y swaps the rows, and both together turn the picture half
    // round.
    const std::array<Case, 4> cases{{{false, false, kRed, kGreen, kBlue, kWhite},
                                     {true, false, kGreen, kRed, kWhite, kBlue},
                                     {false, true, kBlue, kWhite, kRed, kGreen},
                                     {true, true, kWhite, kBlue, kGreen, kRed}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        auto scene = Scene::create();
        Sprite* s = scene->addChild(Sprite::create("quad.png"));
        s->setPosition(100, 100);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        // A flip is kept apart from the scale. Code that reads or animates the scale must not see
        // -1 on a mirrored sprite.
        EXPECT_EQ(s->scaleX(), 1);
        const auto frame = draw(*scene);
        EXPECT_COLOR(frame->at(90, 110), c.topLeft);
        EXPECT_COLOR(frame->at(110, 110), c.topRight);
        EXPECT_COLOR(frame->at(90, 90), c.bottomLeft);
        EXPECT_COLOR(frame->at(110, 90), c.bottomRight);
        // The sprite covers 80..120 on both axes, so this is 5 units past its right edge. A flip
        // about an edge instead of the centre would push the picture out of its place.
        EXPECT_COLOR(frame->at(125, 100), kBlack);
    }
}

TEST_F(DrawTest, ColourTintsAndOpacityIsTheNodesOwn) {
    useHeadless();
    solid("white.png", 20, 20, kWhite);
    auto scene = Scene::create();
    Sprite* tinted = scene->addChild(Sprite::create("white.png"));
    tinted->setPosition(100, 100);
    // The tint multiplies the picture's colours, so white times red gives pure red.
    tinted->setColor({255, 0, 0});

    // A see-through parent (a popup's clear colour layer) leaves its children as they are.
    LayerColor* clear = scene->addChild(LayerColor::create({0, 0, 0, 0}));
    Node* half = clear->addChild(Node::create());
    // Half opacity on a plain node that has no picture of its own. If it were passed down, the
    // white child below would come out grey.
    half->setOpacity(128);
    Sprite* child = half->addChild(Sprite::create("white.png"));
    child->setPosition(200, 100);
    Sprite* grandChild = child->addChild(Sprite::create("white.png"));
    // A child's position counts from its parent's bottom-left corner, not its centre. The parent
    // is 20 x 20 around (200, 100), so its corner is (190, 90), and adding (110, 10) gives (300,
    // 100).
    grandChild->setPosition(110, 10);  // (300, 100) in the scene
    grandChild->setOpacity(128);
    Sprite* gone = scene->addChild(Sprite::create("white.png"));
    gone->setPosition(400, 100);
    gone->setOpacity(0);

    const auto frame = draw(*scene);
    EXPECT_COLOR(frame->at(100, 100), kRed);
    const Color4B c = frame->at(200, 100), g = frame->at(300, 100);
    EXPECT_COLOR(c, kWhite);
    // White at 128 / 255 over black gives 128, and the tolerance allows for rounding in the blend.
    // Had the opacity of the ancestor at 128 counted too, the value would be about 64.
    EXPECT_NEAR(g.r, 128, 3);
    EXPECT_COLOR(frame->at(400, 100), kBlack);
}

TEST_F(DrawTest, DrawOrderHiddenAndScaleZeroNodes) {
    useHeadless();
    solid("red.png", 40, 40, kRed);
    solid("blue.png", 40, 40, kBlue);
    solid("green.png", 40, 40, kGreen);
    auto scene = Scene::create();
    // Behind: a negative order draws under its parent even though it was added later.
    Sprite* front = scene->addChild(Sprite::create("red.png"));
    front->setPosition(100, 100);
    // (20, 20) is the centre of the 40 x 40 parent, so both squares cover the same area and the
    // probe shows only which one was drawn last.
    front->addChild(Sprite::create("blue.png"), -1)->setPosition(20, 20);
    // Ties draw in the order they were added; a higher order draws over a lower one added later.
    Node* group = scene->addChild(Node::create());
    group->addChild(Sprite::create("red.png"))->setPosition(200, 100);
    group->addChild(Sprite::create("blue.png"))->setPosition(200, 100);
    // The green sprite is added before the red one at the same place, so it can end on top only
    // through its order of 1.
    group->addChild(Sprite::create("green.png"), 1)->setPosition(300, 100);
    group->addChild(Sprite::create("red.png"))->setPosition(300, 100);
    // Not drawn: a hidden node and a node at scale 0, with their children.
    Sprite* hidden = scene->addChild(Sprite::create("red.png"));
    hidden->setPosition(400, 100);
    hidden->setVisible(false);
    // Centred on its hidden parent, so black at (400, 100) proves that the whole subtree is
    // skipped and not just the parent's own picture.
    hidden->addChild(Sprite::create("red.png"))->setPosition(20, 20);
    Sprite* flat = scene->addChild(Sprite::create("red.png"));
    flat->setPosition(500, 100);
    // A zero scale on one axis is enough to flatten the node and, through the combined transform,
    // its child, whose own scale is still 1.
    flat->setScaleY(0);
    flat->addChild(Sprite::create("red.png"))->setPosition(20, 20);

    const auto frame = draw(*scene);
    EXPECT_COLOR(frame->at(100, 100), kRed);
    EXPECT_COLOR(frame->at(200, 100), kBlue);
    EXPECT_COLOR(frame->at(300, 100), kGreen);
    EXPECT_COLOR(frame->at(400, 100), kBlack);
    EXPECT_COLOR(frame->at(500, 100), kBlack);
}

TEST_F(DrawTest, AHigherGlobalOrderDrawsOverTheTreeAndKeepsItsListClip) {
    useHeadless();
    solid("red.png", 40, 40, kRed);
    solid("blue.png", 40, 40, kBlue);
    solid("green.png", 200, 200, kGreen);
    auto scene = Scene::create();
    Sprite* over = scene->addChild(Sprite::create("red.png"));
    over->setPosition(100, 100);
    // The blue sprite below has a local order of 200 and is added later, yet red must win: the
    // global order is compared before local orders and tree order.
    over->setGlobalZOrder(10);
    scene->addChild(Sprite::create("blue.png"), 200)->setPosition(100, 100);
    // A list item of a high order still shows only through the list's box (100..200 high).
    ListView* list = scene->addChild(ListView::create({200, 100}));
    list->setPosition(300, 100);
    // The item is 200 high in a box 100 high. Its top meets the box's top at 200, so unclipped it
    // would reach down to 0. Drawing it late, out of tree order, must still apply the clip of the
    // list it belongs to.
    list->pushBackItem(Sprite::create("green.png"))->setGlobalZOrder(10);
    // Covers x 380..420 and y 130..170 over the item. The probe at (400, 150) tests the order
    // against it, while the one at (400, 190) lies above it and shows the item alone.
    scene->addChild(Sprite::create("blue.png"), 300)->setPosition(400, 150);

    const auto frame = draw(*scene);
    EXPECT_COLOR(frame->at(100, 100), kRed);
    EXPECT_COLOR(frame->at(400, 150), kGreen);
    EXPECT_COLOR(frame->at(400, 190), kGreen);
    // Ten units under the box, where the item would show green if its clip were lost.
    EXPECT_COLOR(frame->at(400, 90), kBlack);
}

TEST_F(DrawTest, ProgressBarRevealsFromTheMidpointAlongTheRate) {
    useHeadless();
    solid("bar.png", 100, 100, kGreen);
    struct Case {
        // The midpoint, as a fraction of the bar's size, is the place the fill grows from. The
        // rate says along which axes the percentage counts; an axis with rate 0 is shown in full.
        Vec2 midpoint, rate;
        float percent;
        std::array<bool, 4>
            shown;  // quadrant centres: bottom-left, bottom-right, top-left, top-right
    };
    const std::array<Case, 6> cases{{
        {{0, 0.5f}, {1, 0}, 50, {true, false, true, false}},   // grows from the left
        {{1, 0.5f}, {1, 0}, 50, {false, true, false, true}},   // from the right
        {{0.5f, 0}, {0, 1}, 50, {true, true, false, false}},   // from the bottom
        {{0.5f, 1}, {0, 1}, 50, {false, false, true, true}},   // from the top
        {{0, 0.5f}, {1, 0}, 0, {false, false, false, false}},  // empty
        {{0, 0.5f}, {1, 0}, 100, {true, true, true, true}},    // full
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "midpoint (" << c.midpoint.x << ", " << c.midpoint.y << ") rate ("
                     << c.rate.x << ", " << c.rate.y << ") " << c.percent << "%");
        auto scene = Scene::create();
        ProgressBar* bar = scene->addChild(ProgressBar::create("bar.png"));
        bar->setContentSize({100, 100});
        // Anchored at its bottom-left corner, the bar covers 100..200 on both axes, and at 50
        // percent the cut runs along 150.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(100, 100);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        const auto frame = draw(*scene);
        // In the same order as the flags in shown. Each probe is 25 units from the cut at 150, so
        // a pixel of rounding does not matter.
        const std::array<Vec2, 4> probes{{{125, 125}, {175, 125}, {125, 175}, {175, 175}}};
        for (size_t i = 0; i < probes.size(); ++i) {
            EXPECT_COLOR(frame->at(probes[i].x, probes[i].y), c.shown[i] ? kGreen : kBlack)
                << " quadrant " << i;
        }
    }
}

TEST_F(DrawTest, MenuItemDrawsItsCurrentPicture) {
    useHeadless();
    solid("normal.png", 40, 40, kRed);
    solid("pressed.png", 40, 40, kBlue);
    auto scene = Scene::create();
    Menu* menu = scene->addChild(Menu::create());
    MenuItemImage* item =
        menu->addChild(MenuItemImage::create("normal.png", "pressed.png", nullptr));
    item->setPosition(100, 100);
    // The same scene is drawn three times with only the item's state changed between draws, so the
    // picture has to be chosen at draw time and not fixed when the item is made.
    EXPECT_COLOR(draw(*scene)->at(100, 100), kRed);
    item->select();
    EXPECT_COLOR(draw(*scene)->at(100, 100), kBlue);
    item->unselect();
    EXPECT_COLOR(draw(*scene)->at(100, 100), kRed);
}

TEST_F(DrawTest, EditBoxDrawsItsBackgroundAndKeepsTextInsideIt) {
    useHeadless();
    font("arial.ttf");
    solid("box.png", 8, 8, {0, 0, 128, 255});
    auto scene = Scene::create();
    EditBox* box = scene->addChild(EditBox::create({200, 60}, "box.png"));
    box->setAnchorPoint({0, 0});
    box->setPosition(100, 500);
    box->setFont("arial.ttf", 40);
    box->setPlaceholder("Enter Your Name");
    box->setPlaceholderFontColor({255, 255, 255});

    // Counts samples one design unit apart, with the upper bounds left out. Red and blue must both
    // exceed 200, so the background (0, 0, 128), black and the faint edges of letters do not
    // count; only solid white text does.
    const auto countWhite = [](const render_test::Frame& f, float x0, float x1, float y0,
                               float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) n += f.at(x, y).r > 200 && f.at(x, y).b > 200;
        return n;
    };
    const auto placeholder = draw(*scene);
    EXPECT_COLOR(placeholder->at(102, 502), (Color4B{0, 0, 128, 255}));  // the stretched background
    // More than 50 white samples proves that text is there without depending on the exact shapes
    // of the letters.
    EXPECT_GT(countWhite(*placeholder, 100, 300, 500, 560), 50);

    box->setText("A name far too long to fit in the box");
    box->setFontColor({255, 255, 255});
    const auto longText = draw(*scene);
    EXPECT_GT(countWhite(*longText, 100, 300, 500, 560), 50);
    // The rows 490..570 go ten units beyond the box below and above, so text that spills past a
    // side is found even if it also sits too high or too low.
    EXPECT_EQ(countWhite(*longText, 0, 100, 490, 570), 0);    // nothing left of the box
    EXPECT_EQ(countWhite(*longText, 300, 768, 490, 570), 0);  // nor right of it
}

TEST_F(DrawTest, ListShowsItsItemsThroughItsBoxMovedByTheScroll) {
    useHeadless();
    solid("red.png", 200, 80, kRed);
    solid("green.png", 200, 80, kGreen);
    solid("blue.png", 200, 80, kBlue);
    auto scene = Scene::create();
    ListView* list = scene->addChild(ListView::create({200, 100}));
    list->setPosition(100, 100);
    for (const char* picture : {"red.png", "green.png", "blue.png"}) {
        list->pushBackItem(Sprite::create(picture));
    }
    // Stacked from the top: red fills 180..120 on screen (its top at the list's top, 200), green
    // would reach down to 40 and blue to -40 were it not for the clip.
    const auto top = draw(*scene);
    EXPECT_COLOR(top->at(200, 160), kRed);
    EXPECT_COLOR(top->at(200, 110), kGreen);
    EXPECT_COLOR(top->at(200, 90), kBlack);
    EXPECT_COLOR(top->at(200, 50), kBlack);

    // The three items are 240 high in a box of 100, so the content can move by up to 140. An
    // offset of 80 raises it by exactly one item: green now fills 120..200 and blue 40..120, of
    // which only 100..120 shows.
    list->setScrollOffset(80);  // one item further down
    const auto scrolled = draw(*scene);
    EXPECT_COLOR(scrolled->at(200, 160), kGreen);
    EXPECT_COLOR(scrolled->at(200, 110), kBlue);
    EXPECT_COLOR(scrolled->at(200, 210), kBlack);  // red has moved above the box
    EXPECT_COLOR(scrolled->at(200, 90), kBlack);
    EXPECT_COLOR(scrolled->at(50, 160), kBlack);
}

TEST_F(DrawTest, ClipsNestByIntersectionAndPopBack) {
    Backend& b = useHeadless();
    // Two triangles that share a diagonal cover all of design space, and the default TextureId
    // leaves just the vertex colour. Whatever stays black after a fill was therefore cut by the
    // clip in force.
    const auto fill = [&b](Color4B c) {
        const std::array<Vertex, 6> v{{{{0, 0}, {}, c},
                                       {{768, 0}, {}, c},
                                       {{768, 1024}, {}, c},
                                       {{0, 0}, {}, c},
                                       {{768, 1024}, {}, c},
                                       {{0, 1024}, {}, c}}};
        b.drawTriangles(TextureId{}, v.data(), static_cast<int>(v.size()));
    };
    b.beginFrame();
    b.pushClip({{100, 100}, {200, 200}});
    // A clip is given as origin and size, so this one spans 200..500 and the outer one 100..300.
    // Their overlap is 200..300.
    b.pushClip({{200, 200}, {300, 300}});
    fill(kRed);  // only where both clips overlap: 200..300
    b.popClip();
    // An empty intersection has to block all drawing. If it were treated as no clip, blue would
    // flood the frame and every later probe outside the green box would fail.
    b.pushClip({{600, 600}, {50, 50}});  // outside the outer clip: nothing at all
    fill(kBlue);
    b.popClip();
    b.popClip();
    // Lies wholly outside the first clip, so green can appear only if the two pops before it
    // emptied the stack.
    b.pushClip({{0, 900}, {50, 50}});
    fill(kGreen);
    b.popClip();
    b.popClip();  // one too many is ignored
    b.endFrame();
    ASSERT_TRUE(b.saveFrame(file("clip.png")));
    const render_test::Frame f(file("clip.png"));
    EXPECT_COLOR(f.at(250, 250), kRed);
    // Inside the outer clip only; the next probe, (350, 350), is inside the inner one only.
    // Together they rule out using either clip alone.
    EXPECT_COLOR(f.at(150, 150), kBlack);
    EXPECT_COLOR(f.at(350, 350), kBlack);
    EXPECT_COLOR(f.at(625, 625), kBlack);
    EXPECT_COLOR(f.at(25, 925), kGreen);
    EXPECT_COLOR(f.at(75, 925), kBlack);
}

TEST_F(DrawTest, NonFiniteOrFarAwayGeometryDrawsNothingAndDoesNotCrash) {
    useHeadless(1080, 1920);
    solid("red.png", 40, 40, kRed);
    auto scene = Scene::create();
    // NaN compares false with everything, so a range test written as "skip if too large" lets it
    // through.
    scene->addChild(Sprite::create("red.png"))->setScale(std::nanf(""));
    scene->addChild(Sprite::create("red.png"))->setScale(std::numeric_limits<float>::infinity(), 1);
    Sprite* far = scene->addChild(Sprite::create("red.png"));
    far->setPosition(384, 512);
    // The corners land about 2e31 units away. That is still a finite float, so a check for NaN and
    // infinity does not stop it, yet products of such values overflow and converting them to int
    // is undefined.
    far->setScale(1e30f, 3);  // uneven: filled by the engine's own rasteriser
    far->setRotation(30);
    const auto frame = draw(*scene);
    ASSERT_TRUE(frame->valid());
    EXPECT_COLOR(frame->at(100, 100), kBlack);
}

TEST_F(DrawTest, MissingPictureHasSizeZeroAndLogsOnce) {
    useHeadless();
    // Made before the sprites, because a sprite measures its picture when it is created and the
    // failure may be logged then.
    services_test::LogCapture logs;
    auto scene = Scene::create();
    // A missing file still gives a usable sprite, not null: it can be placed and drawn, and simply
    // has no size.
    Sprite* s = scene->addChild(Sprite::create("nowhere.png"));
    Sprite* again = scene->addChild(Sprite::create("nowhere.png"));
    s->setPosition(100, 100);
    again->setPosition(100, 100);
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
    const auto frame = draw(*scene);
    draw(*scene);
    EXPECT_COLOR(frame->at(100, 100), kBlack);
    // Two sprites name the file and the scene is drawn twice, yet one line is expected: the
    // failure is remembered per picture, not reported per sprite or per frame.
    EXPECT_EQ(logs.containing("nowhere.png").size(), 1u);

    // A file that is there but is no picture fails the same way.
    services_test::writeFile(file("garbage.png"), "not a picture at all");
    EXPECT_EQ(Sprite::create("garbage.png")->contentSize(), (Size{0, 0}));
    EXPECT_EQ(logs.containing("garbage.png").size(), 1u);
}

}  // namespace
