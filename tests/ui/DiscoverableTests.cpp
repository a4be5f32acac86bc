/*
 * Follows one discovery from touch to the end of its effect. A scene with a single Discoverable is
 * loaded, its trigger is called by hand, and the test checks the stored id, then the effect's
 * movement, fade and removal over simulated frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dudes/DudeWorld.h"
#include "obstacles/Discoverable.h"
#include "obstacles/NewDiscoveryEffect.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "progression/DiscoveryDataManager.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace {

class DiscoverableTest : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        RegisterServicesTypes();  // the effect's localised word
        RegisterUiTypes();        // and its DestroyLater
    }
};

TEST_F(DiscoverableTest, AThingIsFoundOnceAndItsEffectRisesAndFades) {
    const nlohmann::json scene = {
        {"objects",
         {{{"id", "acorn"}, {"template", "templates/Discoverable"}, {"position", {2, 1}}}}}};
    auto& discoverable =
        *stage::SceneLoader::Load(scene, "discovery")->front()->GetComponent<Discoverable>();
    stage::Collider2D& touch = stage::Object::Create("Touch").AddComponent<stage::BoxCollider2D>();
    discoverable.OnTriggerEnter2D(touch);
    // The second touch must neither record the id again nor create another effect.
    discoverable.OnTriggerEnter2D(touch);
    EXPECT_EQ(DiscoveryDataManager::DiscoveredIds()->size(), 1u);
    const std::vector<NewDiscoveryEffect*> effects = stage::FindObjectsOfType<NewDiscoveryEffect>();
    ASSERT_EQ(effects.size(), 1u);
    // The effect starts 1.5 above the thing at (2, 1). Over 3 s it climbs 3 more units, from 2.5
    // to 5.5, while sprite and text fade to nothing.
    EXPECT_VEC2_NEAR(stage::Vector2(2.0f, 2.5f), PositionOf(*effects[0]), 1e-5f);
    EXPECT_TRUE(errors.empty());

    NewDiscoveryEffect& effect = *effects[0];
    // The reference turns false once the object is destroyed, so it can be tested after the effect
    // itself is gone.
    const stage::Ref<stage::Object> alive(effect.object());
    RunFrames(151);  // 3 s
    EXPECT_VEC2_NEAR(stage::Vector2(2.0f, 5.5f), PositionOf(effect), 1e-4f);
    EXPECT_NEAR(effect.transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(effect.spriteRenderer->color.a, 0.0f, 1e-5f);
    EXPECT_NEAR(effect.effectText->color.a, 0.0f, 1e-5f);
    RunFrames(20);
    EXPECT_FALSE(alive);  // the template takes it away
}

}  // namespace
