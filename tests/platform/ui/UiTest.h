/*
 * Gives UI tests a common fixture: a known screen size, cleared input, builders for canvases and
 * elements, and a mouse that can be moved and clicked. The builders stack, as a button is made
 * from an image and an image from a plain element, and each returns the component it added last.
 * The mouse helpers feed input first and then run a frame, so results can be checked as soon as
 * they return. The event system is not part of SetUp, so tests that use the pointer create one
 * themselves.
 */
#pragma once

#include "platform/core/Object.h"
#include "platform/core/math/Vector2.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineTest.h"

// UI tests run on a 1080 x 1920 screen (the reference, so one canvas unit is one pixel) with the
// real frame loop and input fed between frames.
class UiTest : public EngineTest {
public:
    // Values for MakeElement, usually given as one brace list, so the order of the fields matters.
    // The size is a sizeDelta: between anchors that lie apart it is added to the anchor span, and
    // {0, 0} then fills the parent.
    struct Layout {
        stage::Vector2 anchorMin{0.5f, 0.5f};
        stage::Vector2 anchorMax{0.5f, 0.5f};
        stage::Vector2 pivot{0.5f, 0.5f};
        stage::Vector2 position;
        stage::Vector2 size{100.0f, 100.0f};
    };

protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input is static and outlives a test, so keys or buttons left down by an earlier one are
        // cleared before any frame runs.
        stage::Input::Reset();
        stage::InstallInput();
        stage::RegisterUiComponents();
        stage::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        EngineTest::TearDown();
        stage::Input::Reset();
        // The screen size is static too; it is set back so that tests on other fixtures do not
        // inherit the UI size.
        stage::Screen::SetSize(540, 960);
    }

    static stage::Canvas& MakeCanvas(const char* name, int sortingOrder = 0,
                                     stage::Transform* parent = nullptr) {
        stage::Object& object = stage::Object::Create(name, parent);
        object.AddComponent<stage::RectTransform>();
        object.AddComponent<stage::CanvasScaler>();
        auto& canvas = object.AddComponent<stage::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }
    static stage::RectTransform& MakeElement(const char* name, stage::Transform& parent,
                                             const Layout& layout) {
        stage::Object& object = stage::Object::Create(name, &parent);
        auto& rect = object.AddComponent<stage::RectTransform>();
        rect.SetAnchorMin(layout.anchorMin);
        rect.SetAnchorMax(layout.anchorMax);
        rect.SetPivot(layout.pivot);
        rect.SetSizeDelta(layout.size);
        rect.SetAnchoredPosition(layout.position);
        return rect;
    }
    static stage::Image& MakeImage(const char* name, stage::Transform& parent,
                                   const Layout& layout) {
        return MakeElement(name, parent, layout).object().AddComponent<stage::Image>();
    }
    static stage::Button& MakeButton(const char* name, stage::Transform& parent,
                                     const Layout& layout) {
        // Image and button share one object, so a single layout places both.
        stage::Image& image = MakeImage(name, parent, layout);
        return image.object().AddComponent<stage::Button>();
    }
    static stage::EventSystem& MakeEventSystem() {
        return stage::Object::Create("EventSystem").AddComponent<stage::EventSystem>();
    }

    // One frame each, with the mouse (pointer -1).
    static void MouseDown(stage::Vector2 at) {
        // The position goes in before the button, so that the press lands at `at` and not where
        // the mouse was last.
        stage::Input::FeedMousePosition(at);
        stage::Input::FeedMouseButton(0, true);
        RunFrames(1);
    }
    static void MouseMove(stage::Vector2 to) {
        // The button state is left alone: this is a drag after MouseDown and a hover otherwise.
        stage::Input::FeedMousePosition(to);
        RunFrames(1);
    }
    static void MouseUp(stage::Vector2 at) {
        stage::Input::FeedMousePosition(at);
        stage::Input::FeedMouseButton(0, false);
        RunFrames(1);
    }
    static void Click(stage::Vector2 at) {
        // Press and release get a frame each, so a click takes two frames.
        MouseDown(at);
        MouseUp(at);
    }
};
