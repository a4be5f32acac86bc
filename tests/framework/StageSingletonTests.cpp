/*
 * Checks how StageSingleton finds or makes its one instance, by each of the ways an Attribute can
 * name: a template, a new entity or an object already in the scene. The small services below
 * differ in their Attribute, and the tests drive them through Instance, InstanceExists and scene
 * loads. They share the awakenings counter, which SetUp clears, and read the messages gathered in
 * assets.errors to tell a quiet success from a reported failure.
 */
#include "framework/StageSingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FixtureAssets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "support/EngineTest.h"

namespace {

using Morva::StageSingleton;
using Morva::StageSingletonAttribute;
using Type = StageSingletonAttribute::Type;

// Counts OnAwake calls of every singleton below.
int awakenings = 0;

// Passes the concrete class on to StageSingleton, so each service gets an instantiation of its
// own, while all of them raise the same counter.
template <typename T>
class Service : public StageSingleton<T> {
protected:
    void OnAwake() override { ++awakenings; }
};

class TemplatedService : public Service<TemplatedService> {
public:
    // With the flag false the instance survives a scene load; with true, as on NewEntityService,
    // it goes when the next scene is loaded.
    static inline const StageSingletonAttribute Attribute{Type::LoadedFromResources, false,
                                                          "TemplatedService"};
};
class NewEntityService : public Service<NewEntityService> {
public:
    static inline const StageSingletonAttribute Attribute{Type::CreateOnNewEntity, true};
};
class KeptService : public Service<KeptService> {
public:
    static inline const StageSingletonAttribute Attribute{Type::CreateOnNewEntity, false};
};
class SceneService : public Service<SceneService> {
public:
    static inline const StageSingletonAttribute Attribute{Type::ExistsInScene, true};
};
class FallbackService : public Service<FallbackService> {
public:
    // The ways are tried from left to right. No scene object exists and "Nowhere" names no
    // template, so the test gets its instance from the third way.
    static inline const StageSingletonAttribute Attribute{
        std::vector{Type::ExistsInScene, Type::LoadedFromResources, Type::CreateOnNewEntity}, true,
        "Nowhere"};
};
// Has no Attribute of its own, which leads Instance to the missing attribute error.
class UnmarkedService : public Service<UnmarkedService> {};
class EmptyPathService : public Service<EmptyPathService> {
public:
    // Asks for a template but gives no name for it, so the failure comes from the empty name and
    // not from a failed load.
    static inline const StageSingletonAttribute Attribute{Type::LoadedFromResources, true};
};
class MissingTemplateService : public Service<MissingTemplateService> {
public:
    static inline const StageSingletonAttribute Attribute{Type::LoadedFromResources, true,
                                                          "Nowhere"};
};
class MisplacedService : public Service<MisplacedService> {
public:
    // The template named here exists but carries no MisplacedService, so a copy is made and then
    // turns out to be useless.
    static inline const StageSingletonAttribute Attribute{Type::LoadedFromResources, true,
                                                          "NotAService"};
};

class StageSingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These two are the services that come out of a template or a scene, where the class is
        // found by its registered name.
        stage::ComponentRegistry::Register<TemplatedService>("TemplatedService");
        stage::ComponentRegistry::Register<SceneService>("SceneService");
        // The counter is a global of this file and outlives the fixture, so without the reset the
        // awakenings of earlier tests would add up.
        awakenings = 0;
    }
    template <typename T>
    static size_t Count() {
        // The argument true takes in switched-off objects, so a duplicate that was merely
        // deactivated would still be counted.
        return stage::World::FindObjectsOfType<T>(true).size();
    }

    FixtureAssets assets;
};

TEST_F(StageSingletonTest, FromATemplateMadeOnceAndKeptAcrossSceneLoads) {
    TemplatedService* first = TemplatedService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TemplatedService::Instance(), first);
    EXPECT_EQ(first->object().name(), "TemplatedService");
    EXPECT_EQ(Count<TemplatedService>(), 1u);
    EXPECT_EQ(awakenings, 1);
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Empty"));
    EXPECT_TRUE(TemplatedService::InstanceExists());
    EXPECT_EQ(TemplatedService::Instance(), first);
    EXPECT_TRUE(assets.errors.empty());
}

TEST_F(StageSingletonTest, OnANewEntityNamedAfterTheClassAndGoneAtTheNextSceneLoad) {
    NewEntityService* first = NewEntityService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "NewEntityService Singleton");
    // Brings the instance into being without using it, so that the scene load below has a kept
    // service to set against the one that goes.
    KeptService::TouchInstance();
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Empty"));
    EXPECT_FALSE(NewEntityService::InstanceExists());
    EXPECT_TRUE(KeptService::InstanceExists());
    NewEntityService* second = NewEntityService::Instance();
    ASSERT_NE(second, nullptr);
    // The name is again the class name plus " Singleton": the second instance is made the same way
    // as the first, with no trace of the lost one.
    EXPECT_EQ(second->object().name(), "NewEntityService Singleton");
    EXPECT_EQ(Count<NewEntityService>(), 1u);
}

TEST_F(StageSingletonTest, FoundInTheSceneAndGoneWithIt) {
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("WithSceneService"));
    SceneService* found = SceneService::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->object().name(), "SceneService");
    EXPECT_FALSE(found->object().IsPersistent());
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Empty"));
    EXPECT_FALSE(SceneService::InstanceExists());
}

TEST_F(StageSingletonTest, ASecondObjectThatComesToLifeDestroysItself) {
    TemplatedService* first = TemplatedService::Instance();
    // The copy is created successfully; it is only afterwards that it finds the place taken.
    ASSERT_NE(stage::Resources::Instantiate("TemplatedService"), nullptr);
    // Lets the destruction of the duplicate take effect before the objects are counted.
    RunFrames(1);
    EXPECT_EQ(Count<TemplatedService>(), 1u);
    EXPECT_EQ(TemplatedService::Instance(), first);
    // The duplicate must not reach OnAwake, otherwise its set-up would run a second time beside
    // the real instance.
    EXPECT_EQ(awakenings, 1);
}

TEST_F(StageSingletonTest, AnObjectInTheSceneIsTheInstanceBeforeAnyoneAsks) {
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("WithSceneService"));
    // InstanceExists is asked before the first call of Instance, which shows that the scene object
    // made itself known when it came to life.
    EXPECT_TRUE(SceneService::InstanceExists());
    SceneService* first = SceneService::Instance();
    stage::Object::Create("extra").AddComponent<SceneService>();
    RunFrames(1);
    EXPECT_EQ(Count<SceneService>(), 1u);
    EXPECT_EQ(SceneService::Instance(), first);
    EXPECT_EQ(awakenings, 1);
}

TEST_F(StageSingletonTest, TriesEachWayInOrderAndWarnsOnlyForTheLast) {
    FallbackService* made = FallbackService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "FallbackService Singleton");
    // The two ways that failed before the third succeeded must leave no message behind.
    EXPECT_TRUE(assets.errors.empty());
}

TEST_F(StageSingletonTest, EachFailureLeavesNoInstanceAndLogsItsMessage) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one calls
        // Instance on a different service.
        bool (*make)();  // true when an instance came out
        std::string error;
    };
    const Case cases[] = {
        {"no attribute", [] { return UnmarkedService::Instance() != nullptr; },
         "Cannot find StageSingleton attribute on UnmarkedService"},
        {"no resource name", [] { return EmptyPathService::Instance() != nullptr; },
         "StageSingletonAttribute.resourcesLoadPath is not a valid Resources location in "
         "EmptyPathService"},
        {"no template", [] { return MissingTemplateService::Instance() != nullptr; },
         "Failed to load template with MissingTemplateService component attached to it from "
         "folder Resources/Nowhere.  Please add a template with the component to that location, "
         "or update the location."},
        {"template without the component", [] { return MisplacedService::Instance() != nullptr; },
         "Failed to create instance of template NotAService with component MisplacedService.  "
         "Please check your memory constraints"},
        {"nothing in the scene", [] { return SceneService::Instance() != nullptr; },
         "Cannot find an object with a SceneService .  Please add one to the scene."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the comparison below demands exactly one message and that it
        // belongs to this service.
        assets.errors.clear();
        EXPECT_FALSE(c.make());
        EXPECT_EQ(assets.errors, std::vector<std::string>{c.error});
    }
    // The copy of NotAService made by the fourth case needs a frame to disappear before the world
    // is searched for it.
    RunFrames(1);
    EXPECT_EQ(stage::World::Find("NotAService"), nullptr);  // the useless copy went
}

}  // namespace
