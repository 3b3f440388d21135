// The headless backend: its virtual clock, its events and its failures.
#include "engine/renderer.h"
#include "render_support.h"

namespace {

using namespace engine;

// Checks that the headless backend hands back the interval it is asked to wait, so director time
// follows the number of steps, and that saving a frame reports success or failure.
class HeadlessTest : public render_test::RenderTest {};

TEST_F(HeadlessTest, VirtualClockAdvancesExactlyOneIntervalAFrame) {
    Backend& b = useHeadless(1080, 1920);
    EXPECT_TRUE(b.isHeadless());
    EXPECT_EQ(b.pixelWidth(), 1080);
    EXPECT_EQ(b.pixelHeight(), 1920);
    EXPECT_EQ(b.waitNextFrame(1.0 / 60), 1.0 / 60);
    EXPECT_EQ(b.waitNextFrame(0.25), 0.25);

    director().runWithScene(Scene::create());
    const double start = director().time();
    // Sixty steps of 1/60 s make one second, however fast the loop runs.
    for (int i = 0; i < 60; ++i) director().stepFrame();
    EXPECT_NEAR(director().time() - start, 1.0, 1e-6);
    const PlatformEvents events = b.pollEvents();
    EXPECT_FALSE(events.quit || events.background || events.foreground);
}

TEST_F(HeadlessTest, SaveFrameReportsAFolderThatIsNotThere) {
    Backend& b = useHeadless(64, 64);
    services_test::LogCapture logs;
    b.beginFrame();
    b.endFrame();
    EXPECT_FALSE(b.saveFrame(file("no/such/folder/shot.png")));
    EXPECT_EQ(logs.containing("shot.png").size(), 1u);
    EXPECT_TRUE(b.saveFrame(file("shot.png")));
    // A finished save must leave no partial file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(file("shot.png.part")));
}

}  // namespace
