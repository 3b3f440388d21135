// Labels: sizes from the rendered text, outlines, font names, UTF-8, the bounded text cache and
// the texts that go with a scene.
#include <string>

#include "engine/renderer.h"
#include "render_support.h"

namespace {

using namespace engine;
using render_test::kBlack;
using render_test::kRed;

class TextTest : public render_test::RenderTest {};

// The box of pixels brighter than the background, in pixels of the frame.
struct Lit {
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    [[nodiscard]] int width() const { return maxX - minX + 1; }
    [[nodiscard]] int height() const { return maxY - minY + 1; }
};
Lit litBox(const render_test::Frame& f) {
    Lit box;
    for (int y = 0; y < f.height(); ++y) {
        for (int x = 0; x < f.width(); ++x) {
            const Color4B c = f.pixel(x, y);
            if (c.r + c.g + c.b < 60) continue;
            box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

TEST_F(TextTest, LabelHasTheSizeOfItsRenderedTextAndOutlineWidensIt) {
    useHeadless();
    font("arial.ttf");
    auto scene = Scene::create();
    Label* plain = scene->addChild(Label::create("Ludo & Ladders", "arial.ttf", 40));
    plain->setPosition(384, 512);
    const Size size = plain->contentSize();
    EXPECT_GT(size.width, 200);
    EXPECT_LT(size.width, 400);
    EXPECT_GE(size.height, 40);
    EXPECT_LT(size.height, 60);

    // The lit pixels fill the content box, short of the glyphs' side bearings.
    const auto frame = draw(*scene);
    const Lit lit = litBox(*frame);
    EXPECT_LE(lit.width(), size.width);
    EXPECT_GE(lit.width(), size.width - 8);
    EXPECT_GE(lit.minX, 384 - size.width / 2 - 1);
    EXPECT_LE(lit.maxX, 384 + size.width / 2 + 1);
    EXPECT_LE(lit.height(), size.height);

    Label* outlined = scene->addChild(Label::create("Ludo & Ladders", "arial.ttf", 40));
    outlined->enableOutline({255, 0, 0, 255}, 3);
    EXPECT_EQ(outlined->contentSize().width, size.width + 6);
    EXPECT_EQ(outlined->contentSize().height, size.height + 6);

    // Longer text, larger size: larger boxes.
    EXPECT_GT(Label::create("Ludo & Ladders!!", "arial.ttf", 40)->contentSize().width, size.width);
    EXPECT_GT(Label::create("Ludo & Ladders", "arial.ttf", 60)->contentSize().height, size.height);
}

TEST_F(TextTest, FillAndOutlineKeepTheirColours) {
    useHeadless();
    font("arial.ttf");
    auto scene = Scene::create();
    Label* label = scene->addChild(Label::create("I", "arial.ttf", 200));
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({255, 0, 0, 255}, 6);
    label->setPosition(384, 512);
    const auto frame = draw(*scene);
    // Across the middle of the bar: red rim, white stem, red rim.
    int firstWhite = -1, lastWhite = -1, redBefore = 0, redAfter = 0;
    for (int x = 300; x < 468; ++x) {
        const Color4B c = frame->at(static_cast<float>(x), 512);
        if (render_test::near(c, {255, 255, 255, 255}, 10)) {
            if (firstWhite < 0) firstWhite = x;
            lastWhite = x;
        } else if (render_test::near(c, kRed, 10)) {
            (firstWhite < 0 ? redBefore : redAfter)++;
        }
    }
    ASSERT_GT(firstWhite, 0);
    EXPECT_GT(lastWhite - firstWhite, 10);
    EXPECT_GE(redBefore, 4);
    EXPECT_GE(redAfter, 4);
}

TEST_F(TextTest, FontNamesResolveToFilesInTheAssetFolder) {
    useHeadless();
    services_test::LogCapture logs;
    font("arial.ttf");
    font("DejaVuSans.ttf");
    font("comic.ttf");
    struct Case {
        const char* font;
        bool found;
    };
    const Case cases[] = {{"arial.ttf", true}, {"Arial", true},    {"DejaVuSans", true},
                          {"Comic", true},     {"Missing", false}, {"missing.ttf", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const Size s = Label::create("Hello", c.font, 30)->contentSize();
        EXPECT_EQ(s.width > 0, c.found);
    }
    EXPECT_EQ(logs.containing("Missing").size(), 1u);
    EXPECT_FALSE(logs.containing("missing.ttf").empty());
}

TEST_F(TextTest, Utf8TextRendersAndBadBytesDoNotCrash) {
    useHeadless();
    font("arial.ttf");
    const Size accented = Label::create("Jürgen Ångström", "arial.ttf", 30)->contentSize();
    EXPECT_GT(accented.width, 100);
    const Size two = Label::create("éé", "arial.ttf", 30)->contentSize();
    const Size one = Label::create("é", "arial.ttf", 30)->contentSize();
    EXPECT_GT(two.width, one.width);
    EXPECT_LT(two.width, 3 * one.width);  // two characters, not four bytes of junk
    auto scene = Scene::create();
    scene->addChild(Label::create("bad \xff\xfe bytes \xc3", "arial.ttf", 30))
        ->setPosition(384, 512);
    scene->addChild(Label::create("", "arial.ttf", 30));
    draw(*scene);
    EXPECT_EQ(Label::create("", "arial.ttf", 30)->contentSize(), (Size{0, 0}));
}

TEST_F(TextTest, MultiLineTextStacksItsLines) {
    useHeadless();
    font("arial.ttf");
    const Size one = Label::create("Game Over", "arial.ttf", 30)->contentSize();
    const Size two = Label::create("Game\nOver", "arial.ttf", 30)->contentSize();
    EXPECT_GT(two.height, 1.8f * one.height);
    EXPECT_LT(two.width, one.width);
}

TEST_F(TextTest, TextCacheIsBoundedAndRebuildsWhatItDropped) {
    Backend& b = useHeadless();
    font("arial.ttf");
    const TextStyle style{"arial.ttf", 20};
    const TextureId first = b.text(style, "text 0");
    const Size firstSize = b.textureSize(first);
    ASSERT_GT(firstSize.width, 0);
    EXPECT_EQ(b.text(style, "text 0").value, first.value);  // cached
    for (int i = 1; i < 2000; ++i) b.text(style, "text " + std::to_string(i));
    EXPECT_EQ(b.textureSize(first), (Size{0, 0}));  // dropped long ago
    const TextureId again = b.text(style, "text 0");
    EXPECT_NE(again.value, first.value);
    EXPECT_EQ(b.textureSize(again), firstSize);

    // A dropped text is drawn as nothing, never as a flat box.
    b.beginFrame();
    const Vertex quad[6] = {
        {{0, 0}, {0, 1}, {255, 0, 0, 255}},      {{768, 0}, {1, 1}, {255, 0, 0, 255}},
        {{768, 1024}, {1, 0}, {255, 0, 0, 255}}, {{0, 0}, {0, 1}, {255, 0, 0, 255}},
        {{768, 1024}, {1, 0}, {255, 0, 0, 255}}, {{0, 1024}, {0, 0}, {255, 0, 0, 255}}};
    b.drawTriangles(first, quad, 6);
    b.endFrame();
    ASSERT_TRUE(b.saveFrame(file("dropped.png")));
    EXPECT_COLOR(render_test::Frame(file("dropped.png")).at(384, 512), kBlack);
}

TEST_F(TextTest, TextsOfASceneThatLeftGoWithItAndThoseTheNextOneMeasuredStay) {
    font("arial.ttf");
    const TextStyle style{"arial.ttf", 30};  // what a plain label asks for
    const auto sceneOf = [](std::initializer_list<const char*> texts) {
        auto scene = Scene::create();
        float y = 900;
        for (const char* t : texts) {
            scene->addChild(Label::create(t, "arial.ttf", 30))->setPosition(384, y);
            y -= 100;
        }
        return scene;
    };
    // The next scene built by the test between frames, or by the leaving one as it updates.
    for (const bool fromUpdate : {false, true}) {
        SCOPED_TRACE(fromUpdate ? "built in an update" : "built between frames");
        Director& d = director();
        Backend& out = useHeadless();  // its text cache empty
        std::unique_ptr<Scene> first = sceneOf({"Play", "Settings", "Shared"});
        Scene* leaving = first.get();
        d.runWithScene(std::move(first));
        d.stepFrame();
        // Asked for while a frame is drawn, as the labels ask: the ids the first scene uses.
        out.beginFrame();
        const TextureId play = out.text(style, "Play"), shared = out.text(style, "Shared");
        out.endFrame();
        ASSERT_GT(out.textureSize(play).width, 0);

        TextureId back, sharedNext;
        const auto next = [&] {
            d.replaceScene(sceneOf({"Back", "Shared"}));
            back = out.text(style, "Back");  // the label made it: this only finds it
            sharedNext = out.text(style, "Shared");
        };
        if (fromUpdate) {
            leaving->scheduleOnce(next, 0, "next");
        } else {
            next();
        }
        // Until the change, then the new scene's frame.
        for (int i = 0; i < 5 && !back.valid(); ++i) d.stepFrame();
        ASSERT_TRUE(back.valid());
        d.stepFrame();
        EXPECT_EQ(sharedNext.value, shared.value);
        EXPECT_EQ(out.textureSize(play), (Size{0, 0})) << "the first scene's text stayed";
        EXPECT_GT(out.textureSize(back).width, 0);
        EXPECT_GT(out.textureSize(shared).width, 0);
        // Drawn from what was measured: the same textures, none made again.
        out.beginFrame();
        EXPECT_EQ(out.text(style, "Back").value, back.value);
        EXPECT_EQ(out.text(style, "Shared").value, shared.value);
        EXPECT_NE(out.text(style, "Play").value, play.value);
        out.endFrame();
    }
}

}  // namespace
