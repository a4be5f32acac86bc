/*
 * Loads shapes from scene text and checks what the component makes of its corners: normals,
 * collider, look and layer, and the level's corner list in world space. Bad outlines have to make
 * the whole load fail with one log line that names the object. ShapeScene writes a scene with a
 * single object at (1, 2), while the level test spells out its own scene with several objects.
 */
#include "rope/Shape2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/PolygonRenderer.h"
#include "rope/LevelCorners.h"
#include "rope/RopeWorldTest.h"

using stage::Vector2;

namespace {

std::string ShapeScene(const std::string& shapeFields, const std::string& extraComponents = "") {
    // The extra components go in front of the Shape2D entry, so their text has to end with a
    // comma. That order also means an authored renderer is listed before the shape that uses it.
    return R"({"objects": [{"id": "slab", "name": "Slab", "position": [1, 2], "components": [)" +
           extraComponents + R"({"type": "Shape2D", )" + shapeFields + "}]}]}";
}

class Shape2DTests : public RopeWorldTest {};

struct RefusedCase {
    const char* fields;
    const char* reason;
};

TEST_F(Shape2DTests, BadShapesAreRefusedAtLoadNamingTheObject) {
    const RefusedCase cases[] = {
        {R"("corners": [[0, 0], [1, 0]])", "2 corners"},
        {R"("corners": [])", "0 corners"},
        {R"("corners": [[0, 0], [1, 0], [1, 1]], "normals": [[0, -1], [1, 0]])",
         "3 corners but 2 normals"},
        {R"("corners": [[0, 0], [1, 0], [2, 0]])", "enclose no area"},
    };
    for (const RefusedCase& c : cases) {
        // Each case counts its own lines, so those of the case before have to go first.
        log.clear();
        EXPECT_FALSE(LoadScene(ShapeScene(c.fields))) << c.fields;
        ASSERT_EQ(log.size(), 1u) << c.fields;
        EXPECT_NE(log[0].find("object 'slab'"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.reason), std::string::npos) << log[0];
        // A refused load leaves no shape behind, which also gives the next case an empty world to
        // load into.
        EXPECT_TRUE(stage::World::FindObjectsOfType<Shape2D>(true).empty());
    }
}

TEST_F(Shape2DTests, LoadedShapeComputesUnitOutwardNormalsAndGetsItsColliderAndLook) {
    // A clockwise square: outward normals point away from its centre whatever the winding.
    ASSERT_TRUE(LoadScene(ShapeScene(R"("corners": [[-1, -1], [-1, 1], [1, 1], [1, -1]])")));
    const Shape2D* shape = stage::World::FindObjectOfType<Shape2D>();
    ASSERT_NE(shape, nullptr);
    const Shape2DGeometry& geometry = *shape->Geometry();
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 corner = geometry.LocalPoints()[i];
        const Vector2 normal = geometry.Normals()[i];
        EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-6f) << i;
        // The square is centred on its own origin, so a corner's direction from there is the
        // outward one. For (-1, -1) the normal is about (-0.707, -0.707) and the dot product 0.5 +
        // 0.5 = 1; an inward normal would give -1.
        EXPECT_NEAR(Vector2::Dot(normal, corner.normalized()), 1.0f, 1e-6f) << i;
    }
    EXPECT_EQ(shape->object().layer(), stage::Layers::NameToLayer("Shape2D"));
    const auto* collider = shape->GetComponent<stage::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    // Collider and look both hold the corners in local space; the object's position is not added
    // to them.
    EXPECT_EQ(collider->points(), geometry.LocalPoints());
    const auto* look = shape->GetComponent<stage::PolygonRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->points(), geometry.LocalPoints());
    EXPECT_EQ(look->sortingLayerName(), "Shape");
    // The physics world sees the shape where the object stands.
    EXPECT_EQ(stage::Physics2D::OverlapPoint({1.5f, 2.5f}, 1u << 1), collider);
}

TEST_F(Shape2DTests, AuthoredNormalsAndAnAuthoredLookAreKept) {
    ASSERT_TRUE(LoadScene(
        ShapeScene(R"("corners": [[0, 0], [2, 0], [0, 2]], "normals": [[0, -1], [1, 0], [0, 1]])",
                   R"({"type": "PolygonRenderer", "color": "#FF0000"}, )")));
    const Shape2D* shape = stage::World::FindObjectOfType<Shape2D>();
    ASSERT_NE(shape, nullptr);
    const std::vector<Vector2> authored = {{0, -1}, {1, 0}, {0, 1}};
    EXPECT_EQ(shape->Geometry()->Normals(), authored);
    const auto* look = shape->GetComponent<stage::PolygonRenderer>();
    // The authored colour has no green in it, so 0 here shows that the renderer from the scene was
    // kept. The three points show that it still received the shape's corners.
    EXPECT_EQ(look->color.g, 0.0f);
    EXPECT_EQ(look->points().size(), 3u);
}

TEST_F(Shape2DTests, LevelCornersComeFromEveryActiveShapeInWorldSpace) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"id": "a", "name": "a", "position": [0, 0],
         "components": [{"type": "Shape2D", "corners": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]},
        {"id": "b", "name": "b", "position": [5, 0], "rotation": 90,
         "components": [{"type": "Shape2D", "corners": [[0, 0], [2, 0], [0, 1]]}]},
        {"id": "off", "active": false,
         "components": [{"type": "Shape2D", "corners": [[9, 9], [10, 9], [9, 10]]}]}
    ]})"));
    const NodeList nodes = CreateLevelNodeList();
    // Four corners from a and three from b. The inactive object's three are left out.
    ASSERT_EQ(nodes.Count(), 7);
    // Shape b's corner (2, 0) turned by 90 degrees stands at (5, 2); its normal turned with it.
    const Node& tip = nodes.GetNode(5);
    EXPECT_NEAR(tip.pos.x, 5.0f, 1e-6f);
    EXPECT_NEAR(tip.pos.y, 2.0f, 1e-6f);
    const auto* b = stage::World::Find("b");
    const Vector2 local = b->GetComponent<Shape2D>()->Geometry()->Normals()[1];
    // A quarter turn counter-clockwise takes (x, y) to (-y, x). Neither the position nor anything
    // else is added to a normal.
    EXPECT_NEAR(tip.surfaceNormal.x, -local.y, 1e-6f);
    EXPECT_NEAR(tip.surfaceNormal.y, local.x, 1e-6f);
}

}  // namespace
