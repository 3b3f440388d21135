// Picture lifetime: measured when named, decoded when first drawn, freed when no scene holds it.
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

}  // namespace
