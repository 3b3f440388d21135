// Sharp outputs: the dense pictures and text at the output's pixel size, with every size the game
// sees still in design units.
#include <filesystem>

#include "engine/renderer.h"
#include "render_support.h"
#include "sdl_renderer.h"

namespace {

using namespace engine;
using render_test::kGreen;
using render_test::kRed;
using render_test::kWhite;

class DensityTest : public render_test::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::filesystem::create_directories(file(kDenseFolder));
    }
    // name in the plain set in one colour, and at twice the pixels in the dense set in another.
    void twoSets(const std::string& name, int w, int h, Color4B plain, Color4B dense) const {
        solid(name, w, h, plain);
        solid(dense_(name), w * kDenseDensity, h * kDenseDensity, dense);
    }
    [[nodiscard]] static std::string dense_(const std::string& name) {
        return std::string(kDenseFolder) + "/" + name;
    }
};

// An SdlRenderer of its own over a software renderer of w x h, for what the backends hide.
class Output {
  public:
    Output(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
          renderer_(std::make_unique<SdlRenderer>(sdl_.get(), "", surface_.get())) {}
    ~Output() { renderer_.reset(); }
    SdlRenderer& operator*() { return *renderer_; }
    SdlRenderer* operator->() { return renderer_.get(); }

  private:
    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(DensityTest, SharpOutputsDrawTheDensePictureAtTheSameDesignSize) {
    twoSets("tile.png", 40, 30, kRed, kGreen);
    solid("plain-only.png", 40, 30, kWhite);
    struct Case {
        int w, h;
        bool dense;
    };
    const Case cases[] = {
        {768, 1024, false}, {384, 512, false},  {960, 1280, false},  // 1.25 is not past the edge
        {1080, 1920, true}, {1536, 2048, true}, {1169, 867, true},   // the sharper axis decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        useHeadless(c.w, c.h);
        auto scene = Scene::create();
        Sprite* tile = scene->addChild(Sprite::create("tile.png"));
        tile->setPosition(200, 500);
        Sprite* only = scene->addChild(Sprite::create("plain-only.png"));
        only->setPosition(500, 500);
        EXPECT_EQ(tile->contentSize().width, 40);
        EXPECT_EQ(tile->contentSize().height, 30);
        EXPECT_EQ(only->contentSize().width, 40);
        const auto frame = draw(*scene);
        EXPECT_COLOR(frame->at(200, 500), c.dense ? kGreen : kRed);
        EXPECT_COLOR(frame->at(200 + 18, 500 + 13), c.dense ? kGreen : kRed);  // still 40 x 30
        EXPECT_COLOR(frame->at(200 + 22, 500), render_test::kBlack);
        EXPECT_COLOR(frame->at(500, 500), kWhite);  // made once: drawn from the one set
    }

    // Behind the same design size, twice the pixels.
    Output sharp(1536, 2048);
    const TextureId id = sharp->texture("tile.png");
    EXPECT_EQ(sharp->density(), kDenseDensity);
    EXPECT_EQ(sharp->pixelSize(id).width, 80);
    EXPECT_EQ(sharp->pixelSize(id).height, 60);
    EXPECT_EQ(sharp->textureSize(id).width, 40);
}

TEST_F(DensityTest, TextIsRasterisedAtTheOutputsPixelSizeAndMeasuredAtTheDesignSize) {
    font("arial.ttf");
    Output plain(768, 1024), doubled(1536, 2048), tall(1080, 1920);
    struct Case {
        const char* text;
        float size;
        int outline;
    };
    const Case cases[] = {{"Player 1", 32, 0}, {"Player 1", 32, 2}, {"two\nlines", 24, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" outline ") + std::to_string(c.outline));
        TextStyle style{"arial.ttf", c.size, {255, 255, 255, 255}, {0, 0, 0, 255}, c.outline};
        const TextureId one = plain->text(style, c.text), two = doubled->text(style, c.text),
                        near2 = tall->text(style, c.text);
        const Size base = plain->textureSize(one);
        ASSERT_GT(base.width, 0);
        EXPECT_EQ(plain->pixelSize(one).width, base.width);
        for (auto [out, id, scale] : {std::tuple{&doubled, two, 2.0f}, {&tall, near2, 1.875f}}) {
            EXPECT_EQ((**out).textureSize(id).width, base.width);
            EXPECT_EQ((**out).textureSize(id).height, base.height);
            // Glyphs do not scale to the exact pixel, so a few pixels either way.
            EXPECT_NEAR((**out).pixelSize(id).width, base.width * scale, 4 * scale);
            EXPECT_NEAR((**out).pixelSize(id).height, base.height * scale, 2 * scale);
        }
    }

    // A label lays out the same on every output.
    useHeadless(768, 1024);
    const Size small = Label::create("Ludo & Ladders", "arial.ttf", 40)->contentSize();
    useHeadless(1536, 2048);
    const Size big = Label::create("Ludo & Ladders", "arial.ttf", 40)->contentSize();
    EXPECT_EQ(big.width, small.width);
    EXPECT_EQ(big.height, small.height);
}

// The steepest step between neighbouring rows of the frame, at each of the picture's edges.
double meanEdgeStep(const render_test::Frame& f, int x, int y0, int y1) {
    double sum = 0;
    int edges = 0;
    int best = 0;
    for (int y = y0; y < y1; ++y) {
        const int step = std::abs(f.pixel(x, y + 1).g - f.pixel(x, y).g);
        if (step > 20) {
            best = std::max(best, step);
        } else if (best > 0) {
            sum += best, ++edges, best = 0;
        }
    }
    return edges == 0 ? 0 : sum / edges;
}

TEST_F(DensityTest, LinesOfADensePictureStaySharpOnAPhoneScreen) {
    // Stripes three units high with edges at every phase of the output's pixel grid.
    const auto stripes = [](int per) {
        return
            [per](int, int y) { return (y / (3 * per)) % 2 == 0 ? render_test::kBlack : kWhite; };
    };
    picture("stripes.png", 20, 90, stripes(1));
    picture(dense_("stripes.png"), 40, 180, stripes(2));
    picture("stripes-plain.png", 20, 90, stripes(1));
    useHeadless(1080, 1920);
    auto scene = Scene::create();
    scene->addChild(Sprite::create("stripes.png"))->setPosition(300, 512);
    scene->addChild(Sprite::create("stripes-plain.png"))->setPosition(500, 512);
    const auto frame = draw(*scene);
    const int top = static_cast<int>((1024 - 512 - 40) * 1920 / 1024.0);
    const int bottom = static_cast<int>((1024 - 512 + 40) * 1920 / 1024.0);
    const double dense = meanEdgeStep(*frame, 300 * 1080 / 768, top, bottom);
    const double upscaled = meanEdgeStep(*frame, 500 * 1080 / 768, top, bottom);
    // Stretched 1.875 times, a one-pixel edge is smeared over two rows; a two-pixel one is not.
    EXPECT_GT(dense, 180) << "upscaled " << upscaled;
    EXPECT_GT(dense, upscaled * 1.3);
}

}  // namespace
