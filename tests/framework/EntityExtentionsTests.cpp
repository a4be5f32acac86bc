/*
 * Checks three helpers on engine objects: adding a component once, disabling the buttons below an
 * object, and finding a RectTransform.
 */
#include "framework/EntityExtentions.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

class Marker : public stage::Component {};

class EntityExtentionsTest : public EngineTest {};

TEST_F(EntityExtentionsTest, AddComponentOnceAddsOnlyWhenMissing) {
    stage::Object& object = stage::Object::Create();
    Marker& first = Morva::AddComponentOnce<Marker>(object);
    // Comparing addresses shows that the second call returns the existing component and not an
    // equal new one.
    EXPECT_EQ(&Morva::AddComponentOnce<Marker>(object), &first);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);
}

TEST_F(EntityExtentionsTest, DisablesTheButtonsOfTheObjectAndItsActiveChildren) {
    stage::Object& popup = stage::Object::Create("popup");
    stage::Object& close = stage::Object::Create("close", &popup.transform());
    stage::Object& hidden = stage::Object::Create("hidden", &popup.transform());
    auto& own = popup.AddComponent<stage::Button>();
    auto& child = close.AddComponent<stage::Button>();
    auto& inactive = hidden.AddComponent<stage::Button>();
    // Deactivating the object leaves the button's own enabled flag alone, so the last check can
    // tell a button that was passed over from one that was disabled.
    hidden.SetActive(false);
    Morva::MorDisableChildButtons(popup);
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(child.enabled());
    EXPECT_TRUE(inactive.enabled());
}

TEST_F(EntityExtentionsTest, RectTransformOnlyInsideTheUi) {
    stage::Object& plain = stage::Object::Create("plain");
    // An object without a RectTransform gives null, not an error.
    EXPECT_EQ(Morva::GetRectTransform(plain), nullptr);
    stage::Object& element = stage::Object::Create("element");
    auto& rect = element.AddComponent<stage::RectTransform>();
    EXPECT_EQ(Morva::GetRectTransform(element), &rect);
}

}  // namespace
