// The 3D cameras of the main menu and of a swipe level frame their scene again when the screen changes
// shape, and come back to the same view on the same shape.
#include "platform/core/camera.h"
#include "support/game_scenes.h"

namespace {
struct Reframe : support::GameScenesTest {};
} // namespace

TEST_F(Reframe, CamerasFollowTheScreensShape) {
    store->setInt("IsFirstTime", 1);
    store->setInt("ThingsForOnce", 2);
    for (int scene : {content::kMainMenuIndex, content::kGamePlayIndex}) {
        SCOPED_TRACE(scene);
        engine.setScreenSize({1080, 1920});
        open(scene);
        frames(2);
        engine::Object* camera = engine.world().find("Main Camera");
        ASSERT_NE(camera, nullptr);
        const engine::Vec3 phone = camera->transform().position();
        engine.setScreenSize({1536, 2048});
        frames(1);
        const engine::Vec3 tablet = camera->transform().position();
        // Level 1 is a small lot, framed by its height on both shapes: the wider screen still moves the camera.
        EXPECT_GT(engine::distance(phone, tablet), 0.02f) << "a wider screen is framed anew";
        engine.setScreenSize({1080, 1920});
        frames(1);
        EXPECT_LT(engine::distance(phone, camera->transform().position()), 0.01f);
    }
}
