/*
 * Checks how birds, walking feet, plants, parallax layers, water and flocks behave once a scene
 * has created them. A test describes its objects as JSON, loads them through the scene loader,
 * then drives them by calling a handler or Update directly, by stepping physics or by running
 * frames, and reads positions, meshes and part settings back. The bird, foot and parallax tables
 * empty the world between cases, so a case does not meet the objects of the one before. Load hands
 * back only the first object of a scene; others are reached by type or through a component's own
 * references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "obstacles/BigFoot.h"
#include "obstacles/Bird.h"
#include "obstacles/BirdParticleSizeAdjuster.h"
#include "obstacles/Cloud.h"
#include "obstacles/Foliage.h"
#include "obstacles/ObstacleComponents.h"
#include "obstacles/ParallaxLayer.h"
#include "obstacles/Water.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderComponents.h"
#include "support/EngineTest.h"

using stage::Vector2;
using stage::Vector3;

namespace {

// SetUp ends in Restart, so a plain test and a later case of a table begin from the same state.
// The helpers return pointers and references into the current world, so fetch them again after a
// Restart.
class SceneryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Restart();
    }

    // An empty world for the next case of a table.
    static void Restart() {
        // Reset comes first and the registrations after it, so the component types are known to
        // the engine the case will use. The loader picks components by the "type" name in the
        // JSON.
        stage::Engine::Reset();
        stage::RegisterPhysicsComponents();
        stage::RegisterRenderComponents();
        RegisterObstacleComponents();
        // The fixed seed makes draws from Random repeat from run to run and from case to case.
        stage::Random::InitState(7);
    }

    // The objects of a scene, each {"id", "position", "components"} plus what the case adds.
    static stage::Object* Load(nlohmann::json objects) {
        // The braces follow nlohmann's rule: a list whose items are all pairs starting with a
        // string becomes an object, and other lists become arrays. That is why a scene with one
        // object still needs an extra pair of braces around it.
        const auto loaded = stage::SceneLoader::Load({{"objects", std::move(objects)}}, "scenery");
        // A refused load and a scene without objects both give nullptr, so a test that expects a
        // refusal has to pass at least one object.
        return loaded && !loaded->empty() ? loaded->front() : nullptr;
    }

    // Something that touches the scenery: a trigger box at `at`.
    static stage::Collider2D& Toucher(Vector2 at) {
        // The tests pass this collider straight to OnTriggerEnter2D, so what counts is where it
        // stands relative to the scenery, not whether the two boxes overlap.
        stage::Object* toucher = Load({{{"id", "toucher"},
                                        {"position", {at.x, at.y}},
                                        {"components", {{{"type", "BoxCollider2D"}}}}}});
        return *toucher->GetComponent<stage::Collider2D>();
    }

    // A plant at (2, 0) whose swing point "tip" is `tip` (its position and components).
    static stage::Object* LoadPlant(nlohmann::json tip) {
        // The id is set here because the Foliage below names its refPoint as "tip". The argument
        // is a copy, so the caller's JSON keeps its own content.
        tip["id"] = "tip";
        return Load({{{"id", "plant"},
                      {"position", {2, 0}},
                      {"components",
                       {{{"type", "MeshRenderer"}},
                        {{"type", "BoxCollider2D"}, {"isTrigger", true}},
                        {{"type", "Foliage"}, {"meshFilter", "plant"}, {"refPoint", "tip"}}}},
                      {"children", {tip}}}});
    }

    static nlohmann::json Animator() {
        return {{"type", "Animator"}, {"states", {{{"name", "Go"}, {"duration", 0.5}}}}};
    }
};

// The direction comes from the object's rotation: unturned, the bird ends at x = -200, and turned
// by 180 degrees it ends at x = 200.
TEST_F(SceneryTest, ABirdTouchedTwiceFliesOnceUpAndBackwardsFromWhereItFaces) {
    struct Case {
        float turn;  // degrees about z
        float endX;  // where the flight ends sideways
    };
    for (const Case c : {Case{0.0f, -200.0f}, Case{180.0f, 200.0f}}) {
        Restart();
        stage::Object* object =
            Load({{{"id", "bird"},
                   {"rotation", c.turn},
                   {"components",
                    {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                     Animator(),
                     {{"type", "Bird"}, {"collider2D", "bird"}, {"animator", "bird"}}}}}});
        ASSERT_NE(object, nullptr);
        Bird& bird = *object->GetComponent<Bird>();
        // The bird switches its animator off on creation, since the JSON does not ask for that;
        // the first touch switches it on.
        EXPECT_FALSE(bird.animator->enabled());
        stage::Collider2D& toucher = Toucher({0, 0});

        bird.OnTriggerEnter2D(toucher);
        EXPECT_FALSE(bird.collider2D->enabled());
        EXPECT_TRUE(bird.animator->enabled());
        // At 0.02 s a frame, 250 frames are 5 s, half of a ten-second flight. The 300 frames after
        // the second touch bring the total to 11 s, so the first flight is over when the position
        // is read.
        RunFrames(250);  // half way
        // The handler is called directly although the collider is already off, so the bird itself
        // has to ignore the second touch; the disabled collider cannot do it here.
        bird.OnTriggerEnter2D(toucher);
        RunFrames(300);  // past the end of the first flight

        const Vector3 end = bird.transform().position();
        EXPECT_NEAR(end.x, c.endX, 1e-3f) << c.turn;  // a second flight would end farther
        // The height is only held to a range, from half to twice FlightLength, while the sideways
        // end is fixed.
        EXPECT_GE(end.y, 0.5f * Bird::FlightLength - 1e-3f);
        EXPECT_LE(end.y, 2.0f * Bird::FlightLength + 1e-3f);
        EXPECT_EQ(end.z, 0.0f);
    }
}

// The foot's own object does the walking, while the child "look" carries the animator and is
// mirrored to face the walk. Both references name that child by its id.
TEST_F(SceneryTest, ABigFootWaitsThenWalksTwentyUnitsTheWayItFaces) {
    struct Case {
        int dir;
        float lookX;  // the look's x scale after creation
        float endX;
    };
    for (const Case c : {Case{-1, -2.0f, -20.0f}, Case{1, 2.0f, 20.0f}}) {
        Restart();
        stage::Object* object =
            Load({{{"id", "foot"},
                   {"position", {0, 3}},
                   {"components",
                    {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                     {{"type", "BigFoot"},
                      {"collider2D", "foot"},
                      {"dir", c.dir},
                      {"animationTransform", "look"},
                      {"animator", "look"}}}},
                   {"children",
                    {{{"id", "look"}, {"scale", {2, 1, 1}}, {"components", {Animator()}}}}}}});
        ASSERT_NE(object, nullptr);
        BigFoot& foot = *object->GetComponent<BigFoot>();
        // The authored scale (2, 1, 1) has its x multiplied by dir, so dir -1 gives -2. The z
        // scale comes back as 0, not the authored 1.
        EXPECT_EQ(foot.animationTransform->localScale(), Vector3(c.lookX, 1.0f, 0.0f));
        EXPECT_FALSE(foot.animator->enabled());

        foot.OnTriggerEnter2D(Toucher({0, 0}));
        RunFrames(1);
        EXPECT_TRUE(foot.animator->enabled());
        // With the frame before it this makes 31 frames of 0.02 s. The tolerance of 0.2 leaves
        // room for the first steps of the walk.
        RunFrames(30);  // 0.62 s: the wait is just over
        EXPECT_NEAR(foot.transform().position().x, 0.0f, 0.2f);
        // 118 frames so far, or 2.36 s. Half of the twenty units is 10, reached on the side dir
        // points to, give or take half a unit.
        RunFrames(87);  // half the walk
        EXPECT_NEAR(foot.transform().position().x, c.endX / 2.0f, 0.5f);
        // 218 frames in all, 4.36 s, run past the end of the walk. The foot must then stand on the
        // end point itself, with its authored y of 3 kept.
        RunFrames(100);
        EXPECT_EQ(foot.transform().position(), Vector3(c.endX, 3.0f, 0.0f)) << c.dir;
    }
}

TEST_F(SceneryTest, AFoliageTopEdgeFollowsItsSwingPointOnlyPastTheSmallestShift) {
    stage::Object* object = LoadPlant({{"components",
                                        {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                         {{"type", "CircleCollider2D"}, {"isTrigger", true}}}}});
    ASSERT_NE(object, nullptr);
    Foliage& plant = *object->GetComponent<Foliage>();
    // This is a copy, not a reference: Update changes the mesh, and the steps below compare it
    // with the upright shape.
    const auto initial = plant.meshFilter->vertices;

    struct Step {
        float tipX;      // the swing point's x relative to the plant
        float topShift;  // the top edge's shift the mesh shows afterwards
    };
    // The smallest shift counts from the last shift shown, not from upright. 0.004 is too close to
    // 0 to show; 0.5 shows; 0.503 is only 0.003 further, so the mesh stays at 0.5; -0.2 is far
    // enough again. The shift is added to the original vertices and does not pile up, so the last
    // step gives -0.2 and not 0.3.
    for (const Step s :
         {Step{0.004f, 0.0f}, Step{0.5f, 0.5f}, Step{0.503f, 0.5f}, Step{-0.2f, -0.2f}}) {
        plant.refPoint->SetPosition({2.0f + s.tipX, 0.0f, 0.0f});
        // Calling Update directly runs only the plant's own step, so the swing point stays exactly
        // where the line above put it.
        plant.Update();
        const auto& mesh = plant.meshFilter->vertices;
        // Vertices 0 and 1 are the bottom edge, which stays rooted; 2 and 3 are the top edge.
        EXPECT_EQ(mesh[0], initial[0]);
        EXPECT_EQ(mesh[1], initial[1]);
        EXPECT_NEAR(mesh[2].x, initial[2].x + s.topShift, 1e-6f) << s.tipX;
        EXPECT_NEAR(mesh[3].x, initial[3].x + s.topShift, 1e-6f) << s.tipX;
    }

    // Touched from the left, the swing point is pushed right.
    plant.refPoint->SetPosition({2.0f, 0.0f, 0.0f});
    // The plant stands at x = 2 and the toucher at x = 0, so the push away from it must point to
    // positive x. One physics step runs before the velocity is read.
    plant.OnTriggerEnter2D(Toucher({0, 0}));
    stage::Physics2D::Simulate(0.02f);
    EXPECT_GT(plant.refPoint->object().GetComponent<stage::Rigidbody2D>()->velocity().x, 0.0f);
}

// A plant whose swing point hangs on a spring (as the Plant template's does) leans away from the
// touch and stands upright again.
TEST_F(SceneryTest, APushedPlantLeansAwayAndSpringsBackUpright) {
    stage::Object* object =
        LoadPlant({{"position", {0, 1.4}},
                   {"components",
                    {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"mass", 0.5}},
                     {{"type", "SpringJoint2D"}, {"frequency", 1.2}, {"dampingRatio", 0.25}}}}});
    ASSERT_NE(object, nullptr);
    Foliage& plant = *object->GetComponent<Foliage>();
    const float topX = plant.meshFilter->vertices[2].x;
    RunFrames(1);
    plant.OnTriggerEnter2D(Toucher({1, 0.5f}));
    // Starting from 0 and keeping the maximum, this records only leaning to the right; a plant
    // pushed towards the touch could still swing past upright, but a 0.3 lean is demanded below.
    float leaned = 0.0f;
    // 400 steps of 0.02 s are 8 s. At 1.2 swings a second and a damping ratio of 0.25 the swing
    // shrinks by about exp(-1.9 t), so almost nothing is left at the end.
    for (int i = 0; i < 400; ++i) {
        // Physics moves the swing point first; the frame after it lets the plant carry the new
        // place over to its mesh.
        stage::Physics2D::Simulate(0.02f);
        RunFrames(1);
        leaned = std::max(leaned, plant.meshFilter->vertices[2].x - topX);
    }
    EXPECT_GT(leaned, 0.3f) << "pushed right, away from the touch";
    // The tolerance must stay above the smallest shift, because the mesh can come to rest that far
    // from upright.
    EXPECT_NEAR(plant.meshFilter->vertices[2].x, topX, 0.01f) << "upright again";
}

TEST_F(SceneryTest, AParallaxLayerSlidesAgainstTheCameraByItsStrength) {
    struct Case {
        float strength;
        float pieceX;  // after the camera moved from 0 to 10
    };
    // The piece closes a share of the gap between its authored x and the camera: 4 + 0.5 * (10 -
    // 4) = 7 for strength -0.5, and for -1 it lands on the camera's x, 10. Half of the camera's
    // travel would give 9 instead.
    for (const Case c : {Case{0.0f, 4.0f}, Case{-0.5f, 7.0f}, Case{-1.0f, 10.0f}}) {
        Restart();
        stage::Object* camera =
            Load({{{"id", "camera"}, {"components", {{{"type", "Camera"}}}}},
                  {{"id", "cloud"}, {"position", {4, 6, 1}}, {"components", {{{"type", "Cloud"}}}}},
                  {{"id", "layer"},
                   {"components",
                    {{{"type", "ParallaxLayer"},
                      {"strength", c.strength},
                      {"transforms", {"cloud"}}}}}}});
        ASSERT_NE(camera, nullptr);
        RunFrames(1);
        // The camera's y and z change as well, yet the piece must keep y = 6 and z = 1: only x
        // slides.
        camera->transform().SetPosition({10.0f, -3.0f, -10.0f});
        RunFrames(1);
        const Cloud* cloud = stage::FindObjectOfType<Cloud>();
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->transform().position(), Vector3(c.pieceX, 6.0f, 1.0f)) << c.strength;
    }
}

// No frame runs before the checks, so the parts must already be fitted when the load returns.
TEST_F(SceneryTest, WaterAndFlocksFitTheirPartsToTheirAuthoredBoxes) {
    stage::Object* object =
        Load({{{"id", "water"},
               {"components",
                {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                 {{"type", "BuoyancyEffector2D"}},
                 {{"type", "MeshRenderer"}},
                 {{"type", "Water"},
                  {"bounds", {{"center", {0, 0}}, {"size", {8, 2}}}},
                  {"reflectionCamera", "mirror"},
                  {"reflectionQuad", "reflection"},
                  {"boxCollider2D", "water"},
                  {"buoyancyEffector2D", "water"},
                  {"meshRenderer", "water"}}}},
               {"children",
                {{{"id", "mirror"}, {"components", {{{"type", "Camera"}, {"main", false}}}}},
                 {{"id", "reflection"}}}}},
              {{"id", "flock"},
               {"components",
                {{{"type", "BoxCollider2D"}, {"size", {6, 3}}},
                 {{"type", "ParticleSystem"}},
                 {{"type", "BirdParticleSizeAdjuster"},
                  {"boxCollider2D", "flock"},
                  {"areaSpriteTransform", "area"},
                  {"birdParticleSystem", "flock"}}}},
               {"children", {{{"id", "area"}}}}}});
    ASSERT_NE(object, nullptr);
    const Water& water = *object->GetComponent<Water>();
    // For a box of 8 by 2 the camera's orthographic size is half the height, 1, and its aspect is
    // 8 / 2 = 4.
    EXPECT_EQ(water.reflectionCamera->orthographicSize, 1.0f);
    EXPECT_EQ(water.reflectionCamera->aspect(), 4.0f);
    // The quad sits one box height below the centre and is flipped on both axes by its negative
    // scale.
    EXPECT_EQ(water.reflectionQuad->localPosition(), Vector3(0, -2, 0));
    EXPECT_EQ(water.reflectionQuad->localScale(), Vector3(-8, -2, 0));
    EXPECT_EQ(water.boxCollider2D->size(), Vector2(8, 2));
    EXPECT_EQ(water.boxCollider2D->offset(), Vector2(0, -2));
    // The surface is the top of the moved collider: offset -2 plus half the height, 1, gives -1.
    EXPECT_EQ(water.buoyancyEffector2D->surfaceLevel(), -1.0f);
    EXPECT_EQ(water.meshRenderer->sortingLayerName(), "Collectable");

    const auto& flock = *stage::FindObjectOfType<BirdParticleSizeAdjuster>();
    // The same 6 by 3 box is used in two ways: the area sprite is scaled to half of it, the
    // particle shape to all of it.
    EXPECT_EQ(flock.areaSpriteTransform->localScale(), Vector3(3, 1.5f, 0));
    EXPECT_EQ(flock.birdParticleSystem->shapeScale, Vector3(6, 3, 0));
}

TEST_F(SceneryTest, AuthoringMistakesAreRefusedAtLoad) {
    // The second entry writes bounds as an array where the loader expects an object with center
    // and size. A dir of 0 points neither way, and the bare Foliage lacks the references a plant
    // needs.
    const nlohmann::json cases[] = {
        {{"type", "Water"}, {"bounds", {{"size", {8, 0}}}}},  // the camera's aspect divides by it
        {{"type", "Water"}, {"bounds", {8, 2}}},
        {{"type", "BigFoot"}, {"dir", 0}},
        {{"type", "Foliage"}},
    };
    for (const nlohmann::json& component : cases) {
        EXPECT_EQ(Load({{{"id", "scenery"}, {"components", {component}}}}), nullptr)
            << component.dump();
    }
}

}  // namespace
