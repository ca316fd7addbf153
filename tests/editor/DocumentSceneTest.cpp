#include "velmora/editor/DocumentScene.h"

#include "layrix/ILayrix.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/QtApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace vl::test {
namespace {

// The scene of a window on the real compositor: the background and the
// layer groups, without the kit.
class DocumentSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::ensureApplication();
        compositor = com::createInstance(layrix::kLayrixProgId).as<layrix::ILayrix>();
        ASSERT_TRUE(compositor);
        scene = std::make_unique<DocumentScene>(*compositor);
        scene->AddBackground();
        scene->AddLayerGroups();
    }
    void TearDown() override {
        scene.reset();
        compositor.reset();
    }

    com::ComPtr<layrix::ILayrix> compositor;
    std::unique_ptr<DocumentScene> scene;
};

// Wherever the viewport goes, far into a long line or down a tall page,
// the background, the size of the control, lies behind the whole control.
TEST_F(DocumentSceneTest, TheBackgroundFollowsTheViewport) {
    struct Origin {
        int32_t x, y;
    };
    for (const Origin origin : {Origin{5000, 5000}, Origin{95000, 5000}, Origin{5000, 61000}, Origin{0, -700}}) {
        SCOPED_TRACE(std::to_string(origin.x) + ", " + std::to_string(origin.y));
        scene->PlaceViewport(origin.x, origin.y);
        EXPECT_EQ(compositor->GetLayerXpos(0), -origin.x);
        EXPECT_EQ(compositor->GetLayerYpos(0), -origin.y);
        EXPECT_EQ(compositor->GetLayerXpos(scene->BackgroundLayerID()), origin.x);
        EXPECT_EQ(compositor->GetLayerYpos(scene->BackgroundLayerID()), origin.y);
        EXPECT_EQ(compositor->GetLayerWidth(scene->BackgroundLayerID()), DocumentScene::kControlSize);
        EXPECT_EQ(compositor->GetLayerHeight(scene->BackgroundLayerID()), DocumentScene::kControlSize);
    }
}

// Printing places the scene for the paper and puts it back as it was: the
// viewport with the background, the page group, and the hover and
// playback groups hidden or shown.
TEST_F(DocumentSceneTest, APlacementPutBackIsThePlacementTaken) {
    scene->PlaceViewport(7000, 5500);
    const ScenePlacement screen = scene->Placement();
    EXPECT_EQ(screen,
              (ScenePlacement{7000, 5500, DocumentScene::kSceneOrigin, DocumentScene::kSceneOrigin, true, true}));

    const ScenePlacement paper{0, 0, 0, 0, false, false};
    scene->Place(paper);
    EXPECT_EQ(scene->Placement(), paper);
    EXPECT_EQ(compositor->GetLayerXpos(scene->BackgroundLayerID()), 0);

    scene->Place(screen);
    EXPECT_EQ(scene->Placement(), screen);
    EXPECT_EQ(compositor->GetLayerXpos(scene->BackgroundLayerID()), 7000);
    EXPECT_EQ(compositor->GetLayerYpos(scene->BackgroundLayerID()), 5500);
}

} // namespace
} // namespace vl::test
