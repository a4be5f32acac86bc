/*
 * Checks the corners, the size and the point test of an orthographic camera's view, all against
 * the one camera that MakeCamera sets up.
 */
#include "framework/CameraExtentions.h"

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "support/EngineTest.h"

namespace {

class CameraExtentionsTest : public EngineTest {
protected:
    // A view 8 units wide and 4 high, centred on (1, 2).
    stage::Camera& MakeCamera() {
        stage::Object& object = stage::Object::Create("camera");
        object.transform().SetPosition({1, 2, -10});
        stage::Camera& camera = object.AddComponent<stage::Camera>();
        // This is half the height: 2 gives a view 4 high, and the aspect of 2 makes it 8 wide, so
        // it reaches from (-3, 0) to (5, 4).
        camera.orthographicSize = 2.0f;
        camera.SetAspect(2.0f);
        return camera;
    }
};

TEST_F(CameraExtentionsTest, CornersAndSizeOfTheView) {
    const stage::Camera& camera = MakeCamera();
    EXPECT_EQ(Morva::MorTopRight(camera), stage::Vector2(5, 4));
    EXPECT_EQ(Morva::MorBottomLeft(camera), stage::Vector2(-3, 0));
    EXPECT_EQ(Morva::MorSize(camera), stage::Vector2(8, 4));
}

TEST_F(CameraExtentionsTest, ContainsOnlyPointsStrictlyInsideTheView) {
    const stage::Camera& camera = MakeCamera();
    struct Case {
        stage::Vector3 point;
        bool inside;
    };
    // The points on x = 5, x = -3, y = 0 and y = 4 lie exactly on an edge and count as outside.
    const Case cases[] = {
        {{1, 2, 0}, true},   {{4.9f, 3.9f, 0}, true}, {{5, 2, 0}, false}, {{1, 0, 0}, false},
        {{-3, 2, 0}, false}, {{1, 4, 0}, false},      {{6, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(Morva::MorContainsPoint(camera, c.point), c.inside);
    }
}

}  // namespace
