/*
 * Loads a list asset from the fixture folder through its registered type name and checks the
 * values it was authored with.
 */
#include "framework/MorScriptableEnumList.h"

#include <gtest/gtest.h>

#include "framework/FixtureAssets.h"
#include "platform/core/Resources.h"

namespace {

class NumberList : public Morva::MorScriptableEnumList<int> {};

TEST(MorScriptableEnumListTest, ReadsItsAuthoredValuesInOrder) {
    FixtureAssets assets;
    stage::AssetRegistry::Register<NumberList>("NumberList");
    const auto list = stage::Resources::LoadAsset<NumberList>("Numbers");
    ASSERT_NE(list, nullptr);
    // The numbers are unsorted, so sorting on load would show up here.
    EXPECT_EQ(list->values, (std::vector<int>{3, 1, 2}));
}

}  // namespace
