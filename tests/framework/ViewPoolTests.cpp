/*
 * Checks that a ViewPool makes views from a template, hands them out switched on and takes them
 * back switched off for reuse. Views come back one at a time through ReleaseView or all at once
 * through ResetViews, and later GetView calls show the order in which they are reused. Made tells
 * reuse from creation by counting every ListItem in the world.
 */
#include "framework/ViewPool.h"

#include <gtest/gtest.h>

#include "framework/FixtureAssets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "support/EngineTest.h"

namespace {

using Morva::ViewPool;

class ListItem : public stage::Component {};

class ViewPoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registered so that the "ListItem" template can carry this component.
        stage::ComponentRegistry::Register<ListItem>("ListItem");
        container = &stage::Object::Create("list").transform();
    }
    // Includes switched-off objects, without which the views waiting in the pool would be missed.
    static size_t Made() { return stage::World::FindObjectsOfType<ListItem>(true).size(); }

    FixtureAssets assets;
    stage::Transform* container = nullptr;
};

TEST_F(ViewPoolTest, StartsWithOneReadyViewSwitchedOffUnderTheContainer) {
    ViewPool<ListItem> pool(stage::Template("ListItem"), *container);
    EXPECT_EQ(Made(), 1u);
    ListItem* view = pool.GetView();
    ASSERT_NE(view, nullptr);
    // Still one: the first request takes the view made by the constructor instead of creating
    // another.
    EXPECT_EQ(Made(), 1u);
    EXPECT_TRUE(view->object().activeSelf());
    EXPECT_EQ(view->transform().parent(), container);
}

TEST_F(ViewPoolTest, HandsOutTheViewReleasedLast) {
    ViewPool<ListItem> pool(stage::Template("ListItem"), *container);
    ListItem* first = pool.GetView();
    ListItem* second = pool.GetView();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    stage::Transform& elsewhere = stage::Object::Create("elsewhere").transform();
    // Moved away on purpose, so that the parent check below proves ReleaseView brings a view back
    // under the container.
    second->transform().SetParent(&elsewhere);
    pool.ReleaseView(*first);
    pool.ReleaseView(*second);
    pool.ReleaseView(*second);  // twice must not hand it out twice
    EXPECT_FALSE(second->object().activeSelf());
    EXPECT_EQ(second->transform().parent(), container);
    EXPECT_EQ(pool.GetView(), second);
    EXPECT_EQ(pool.GetView(), first);
    // Two requests, two releases and two more requests are served by the same two views.
    EXPECT_EQ(Made(), 2u);
}

TEST_F(ViewPoolTest, ResetTakesEveryViewBackInHandOutOrderWhereItIs) {
    ViewPool<ListItem> pool(stage::Template("ListItem"), *container);
    ListItem* first = pool.GetView();
    ListItem* second = pool.GetView();
    stage::Transform& elsewhere = stage::Object::Create("elsewhere").transform();
    first->transform().SetParent(&elsewhere);
    pool.ResetViews();
    EXPECT_FALSE(first->object().activeSelf());
    EXPECT_FALSE(second->object().activeSelf());
    // Unlike ReleaseView, ResetViews leaves a view under whatever parent it has.
    EXPECT_EQ(first->transform().parent(), &elsewhere);
    EXPECT_EQ(pool.GetView(), second);  // appended last
    EXPECT_EQ(pool.GetView(), first);
}

TEST_F(ViewPoolTest, ABrokenTemplateGivesNoViewAndAnError) {
    // This template carries no ListItem, so the pool has nothing it can hand out.
    ViewPool<ListItem> pool(stage::Template("NotAService"), *container);
    EXPECT_EQ(pool.GetView(), nullptr);
    EXPECT_FALSE(assets.errors.empty());
}

}  // namespace
