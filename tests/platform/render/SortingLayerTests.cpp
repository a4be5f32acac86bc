/*
 * Checks that sorting layer look-ups follow the project settings applied last. A layer's value is
 * its index in the configured list of names, and an unknown name gets the value of "Default".
 */
#include "platform/render/SortingLayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ProjectSettings.h"

namespace {

nlohmann::json WithLayers(std::initializer_list<const char*> names) {
    return {{"sortingLayers", {{"names", names}}}};
}

// The list is kept between look-ups; settings applied later replace it.
TEST(SortingLayer, FollowsTheSettingsAppliedLast) {
    stage::ProjectSettings::Apply(WithLayers({"Default", "Shape", "UI"}));
    EXPECT_EQ(stage::SortingLayer::GetLayerValueFromName("UI"), 2);
    EXPECT_TRUE(stage::SortingLayer::Exists("Shape"));

    stage::ProjectSettings::Apply(WithLayers({"UI", "Default"}));
    EXPECT_EQ(stage::SortingLayer::GetLayerValueFromName("UI"), 0);
    EXPECT_EQ(stage::SortingLayer::GetLayerValueFromName("Shape"), 1);  // unknown: "Default"
    EXPECT_FALSE(stage::SortingLayer::Exists("Shape"));

    // Settings without a "sortingLayers" key replace the earlier list as well, leaving "Default"
    // as the one name.
    stage::ProjectSettings::Apply(nlohmann::json::object());
    EXPECT_EQ(stage::SortingLayer::Names(), std::vector<std::string>{"Default"});
}

}  // namespace
