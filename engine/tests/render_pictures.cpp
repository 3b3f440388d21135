// Picture files read row by row (and rows shrunk to fewer columns); picture lifetime: measured
// when named, decoded when first drawn (or beside the frames once prepared), freed when no scene
// holds it.
#include <fstream>
#include <vector>

#include "engine/renderer.h"
#include "png_rows.h"
#include "render_support.h"

namespace {

using namespace engine;
using render_test::PngType;

class PngRowsTest : public render_test::RenderTest {};

// Every row of the file through PngRows, or nothing when it cannot be read.
std::vector<Color4B> readAll(PngRows& rows) {
    const size_t pitch = static_cast<size_t>(rows.width()) * 4 + 12;  // rows land pitch apart
    std::vector<uint8_t> bytes(pitch * static_cast<size_t>(rows.height()), 0xee);
    // In two calls, as the renderer reads bands.
    const int first = rows.height() / 2;
    if (!rows.read(bytes.data(), first, pitch) ||
        !rows.read(bytes.data() + pitch * first, rows.height() - first, pitch))
        return {};
    std::vector<Color4B> out;
    for (int y = 0; y < rows.height(); ++y) {
        const uint8_t* p = bytes.data() + pitch * static_cast<size_t>(y);
        for (int x = 0; x < rows.width(); ++x, p += 4) out.push_back({p[0], p[1], p[2], p[3]});
        EXPECT_EQ(p[0], 0xee) << "row " << y << " wrote past its width";
    }
    return out;
}

TEST_F(PngRowsTest, RowsOfEveryColourTypeComeAsRgbaBytes) {
    // Distinct in every pixel, so a row read in the wrong place or order shows.
    const auto colour = [](int x, int y) {
        return Color4B{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 50),
                       static_cast<uint8_t>(200 - x * 10), static_cast<uint8_t>(255 - x * y * 9)};
    };
    struct Case {
        const char* name;
        PngType type;
        std::function<Color4B(int, int)> colour, expected;
        bool alpha;
    };
    const auto opaque = [colour](int x, int y) {
        Color4B c = colour(x, y);
        c.a = 255;
        return c;
    };
    const auto grey = [colour](int x, int y) {
        const uint8_t v = colour(x, y).r;
        return Color4B{v, v, v, 255};
    };
    // A palette with one fully transparent entry: tRNS makes the file one with alpha.
    const auto cutOut = [](int x, int) {
        return x == 0 ? Color4B{10, 20, 30, 0} : Color4B{static_cast<uint8_t>(x * 40), 0, 0, 255};
    };
    const auto sixColours = [](int x, int) { return Color4B{static_cast<uint8_t>(x * 40), 9, 0, 255}; };
    const Case cases[] = {
        {"rgb.png", PngType::Rgb, colour, opaque, false},
        {"rgba.png", PngType::Rgba, colour, colour, true},
        {"grey.png", PngType::Grey, grey, grey, false},
        {"palette.png", PngType::Palette, sixColours, sixColours, false},
        {"palette-trns.png", PngType::Palette, cutOut, cutOut, true},
    };
    constexpr int kW = 6, kH = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        png(c.name, kW, kH, c.type, c.colour);
        PngRows rows(file(c.name));
        ASSERT_TRUE(rows.ok()) << rows.error();
        EXPECT_EQ(rows.width(), kW);
        EXPECT_EQ(rows.height(), kH);
        EXPECT_EQ(rows.hasAlpha(), c.alpha);
        const std::vector<Color4B> got = readAll(rows);
        ASSERT_EQ(got.size(), static_cast<size_t>(kW * kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color4B want = c.expected(x, y), have = got[static_cast<size_t>(y * kW + x)];
                EXPECT_TRUE(have.r == want.r && have.g == want.g && have.b == want.b &&
                            have.a == want.a)
                    << "(" << x << ", " << y << ") is " << render_test::show(have) << ", expected "
                    << render_test::show(want);
            }
    }
}

TEST_F(PngRowsTest, FilesItCannotReadRowByRowAreRefusedWithAReason) {
    // Noise, so the compressed rows are long and a cut lands in them.
    const auto noise = [](int x, int y) {
        const auto v = static_cast<uint8_t>((x * 7919 + y * 104729) % 251);
        return Color4B{v, static_cast<uint8_t>(v * 3), static_cast<uint8_t>(v * 5), 255};
    };
    png("whole.png", 64, 64, PngType::Rgb, noise);
    std::string bytes = services_test::readFile(file("whole.png"));
    bytes.resize(bytes.size() / 2);
    services_test::writeFile(file("cut.png"), bytes);
    {
        // The header is there: the cut shows only in the rows.
        PngRows rows(file("cut.png"));
        ASSERT_TRUE(rows.ok()) << rows.error();
        std::vector<uint8_t> out(64 * 64 * 4);
        EXPECT_FALSE(rows.read(out.data(), 64, 64 * 4));
        EXPECT_FALSE(rows.ok());
        EXPECT_FALSE(rows.error().empty());
        EXPECT_FALSE(rows.read(out.data(), 1, 64 * 4));  // and stays refused
    }

    png("interlaced.png", 16, 16, PngType::Rgba, noise, true);
    services_test::writeFile(file("text.png"), "not a picture at all, just words");
    for (const char* name : {"interlaced.png", "text.png", "missing.png"}) {
        SCOPED_TRACE(name);
        PngRows rows(file(name));
        EXPECT_FALSE(rows.ok());
        EXPECT_FALSE(rows.error().empty());
        uint8_t out[16 * 4];
        EXPECT_FALSE(rows.read(out, 1, sizeof out));
    }
}

TEST(RowShrink, NewColumnsAverageTheOldByAreaAndAlpha) {
    struct Case {
        const char* what;
        std::vector<Color4B> in, out;
    };
    constexpr Color4B kClear{0, 0, 0, 0};
    const Case cases[] = {
        {"four to two: pairs", {{200, 0, 0, 255}, {100, 0, 0, 255}, {0, 40, 0, 255}, {0, 80, 0, 255}},
         {{150, 0, 0, 255}, {0, 60, 0, 255}}},
        // Each new column covers one old column and half the middle one.
        {"three to two: thirds", {{0, 0, 0, 255}, {90, 0, 0, 255}, {180, 0, 0, 255}},
         {{30, 0, 0, 255}, {150, 0, 0, 255}}},
        {"a transparent pixel lends no colour", {{255, 0, 0, 255}, {0, 0, 0, 0}},
         {{255, 0, 0, 128}}},
        {"colour by alpha", {{255, 0, 0, 255}, {0, 0, 255, 85}}, {{191, 0, 64, 170}}},
        {"all transparent", {kClear, kClear, kClear}, {kClear}},
        {"one colour stays itself", std::vector<Color4B>(7, {12, 34, 56, 255}),
         std::vector<Color4B>(3, {12, 34, 56, 255})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RowShrink shrink(static_cast<int>(c.in.size()), static_cast<int>(c.out.size()));
        ASSERT_EQ(shrink.to(), static_cast<int>(c.out.size()));
        std::vector<uint8_t> in, out(c.out.size() * 4 + 4, 0xee);
        for (const Color4B p : c.in) in.insert(in.end(), {p.r, p.g, p.b, p.a});
        shrink.apply(in.data(), out.data());
        for (size_t i = 0; i < c.out.size(); ++i) {
            const Color4B want = c.out[i];
            const Color4B got{out[i * 4], out[i * 4 + 1], out[i * 4 + 2], out[i * 4 + 3]};
            EXPECT_TRUE(std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 &&
                        std::abs(got.b - want.b) <= 1 && std::abs(got.a - want.a) <= 1)
                << "column " << i << " is " << render_test::show(got) << ", expected "
                << render_test::show(want);
        }
        EXPECT_EQ(out[c.out.size() * 4], 0xee) << "wrote past its columns";
    }
}

class PictureLifetime : public render_test::RenderTest {
  protected:
    static std::unique_ptr<Scene> sceneOf(std::initializer_list<const char*> pictures) {
        auto scene = Scene::create();
        float x = 100;
        for (const char* p : pictures) {
            Sprite* s = scene->addChild(Sprite::create(p));
            s->setPosition(x, 500);
            x += 200;
        }
        return scene;
    }
    static size_t decoded() { return director().backend().decodedPictures(); }
};

TEST_F(PictureLifetime, APictureIsMeasuredAtOnceAndDecodedWhenFirstDrawn) {
    useHeadless();
    solid("red.png", 40, 20, render_test::kRed);
    std::unique_ptr<Scene> scene = sceneOf({"red.png"});
    EXPECT_EQ(scene->children().front()->contentSize(), (Size{40, 20}));
    EXPECT_EQ(decoded(), 0u);
    // Drawn with the pixels the file has when the picture is first drawn.
    solid("red.png", 40, 20, render_test::kBlue);
    const auto frame = draw(*scene);
    EXPECT_EQ(decoded(), 1u);
    EXPECT_COLOR(frame->at(100, 500), render_test::kBlue);
}

TEST_F(PictureLifetime, APictureIsFreedWhenTheLastSceneHoldingItLeaves) {
    useHeadless();
    for (const char* p : {"a.png", "shared.png", "b.png", "c.png"}) solid(p, 40, 40, render_test::kRed);
    Director& d = director();
    d.runWithScene(sceneOf({"a.png", "shared.png"}));
    d.stepFrame();
    EXPECT_EQ(decoded(), 2u);

    // The next scene holds shared.png (kept) and b.png, hidden: not drawn, not decoded.
    std::unique_ptr<Scene> next = sceneOf({"shared.png", "b.png"});
    Node* hidden = next->children().back();
    hidden->setVisible(false);
    d.replaceScene(std::move(next));
    d.stepFrame();
    EXPECT_EQ(decoded(), 1u);
    hidden->setVisible(true);
    d.stepFrame();
    EXPECT_EQ(decoded(), 2u);

    // A covered scene still holds its pictures; popping the one over it frees that one's.
    d.pushScene(sceneOf({"c.png"}));
    d.stepFrame();
    EXPECT_EQ(decoded(), 3u);
    d.popScene();
    d.stepFrame();
    EXPECT_EQ(decoded(), 2u);

    // A freed picture is read again when it is shown again.
    solid("a.png", 40, 40, render_test::kGreen);
    std::unique_ptr<Scene> again = sceneOf({"a.png"});
    Scene* shown = again.get();
    d.replaceScene(std::move(again));
    d.stepFrame();
    EXPECT_EQ(decoded(), 1u);
    EXPECT_COLOR(draw(*shown)->at(100, 500), render_test::kGreen);
}

TEST_F(PictureLifetime, PreparedPicturesOfTheShownNodesAreDecodedOnceAndDrawnAsAnyOther) {
    useHeadless();
    solid("shown.png", 40, 20, render_test::kBlue);
    solid("hidden.png", 40, 20, render_test::kRed);
    std::unique_ptr<Scene> scene = sceneOf({"shown.png", "hidden.png"});
    scene->children().back()->setVisible(false);
    Director& d = director();

    d.setDrawingEnabled(false);  // nobody looks at the frames: nothing to get ready
    d.preparePictures(*scene);
    EXPECT_EQ(decoded(), 0u);

    d.setDrawingEnabled(true);
    d.preparePictures(*scene);
    d.preparePictures(*scene);
    EXPECT_EQ(decoded(), 1u);
    const auto frame = draw(*scene);
    EXPECT_EQ(decoded(), 1u);
    EXPECT_COLOR(frame->at(100, 500), render_test::kBlue);
    EXPECT_COLOR(frame->at(300, 500), render_test::kBlack);
    // Already decoded: preparing it again starts nothing.
    d.preparePictures(*scene);
    EXPECT_EQ(decoded(), 1u);
}

TEST_F(PictureLifetime, APreparedPictureNoSceneHoldsGoesAtTheSceneChangeAndIsReadAgainWhenShown) {
    useHeadless();
    for (const char* p : {"a.png", "popup.png", "b.png"}) solid(p, 40, 40, render_test::kRed);
    Director& d = director();
    d.runWithScene(sceneOf({"a.png"}));
    d.stepFrame();
    std::unique_ptr<Scene> later = sceneOf({"popup.png"});
    d.preparePictures(*later);
    EXPECT_EQ(decoded(), 2u);

    d.replaceScene(sceneOf({"b.png"}));
    d.stepFrame();
    EXPECT_EQ(decoded(), 1u);
    solid("popup.png", 40, 40, render_test::kGreen);
    EXPECT_COLOR(draw(*later)->at(100, 500), render_test::kGreen);
}

TEST_F(PictureLifetime, APreparedPictureThatCannotBeDecodedIsLoggedOnceAndDrawnAsNothing) {
    useHeadless();
    solid("good.png", 40, 20, render_test::kRed);
    // A PNG header over a body that is not one: measured, then failing in the decode.
    std::string bytes;
    {
        std::ifstream in(file("good.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(40);
    std::ofstream(file("broken.png"), std::ios::binary) << bytes;
    services_test::LogCapture logs;
    std::unique_ptr<Scene> scene = sceneOf({"broken.png", "good.png"});
    director().preparePictures(*scene);
    const auto frame = draw(*scene);
    draw(*scene);
    const auto lines = logs.containing("broken.png cannot be drawn");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().find("()"), std::string::npos) << lines.front();  // says why
    EXPECT_COLOR(frame->at(100, 500), render_test::kBlack);
    EXPECT_COLOR(frame->at(300, 500), render_test::kRed);
}

}  // namespace
