// Picture lifetime: measured when named, decoded when first drawn (or beside the frames once
// prepared), freed when no scene holds it.
#include <fstream>

#include "engine/renderer.h"
#include "render_support.h"

namespace {

using namespace engine;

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
