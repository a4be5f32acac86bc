/*
 * Checks how the event system picks the graphic under a pointer and passes presses on to it, and
 * how a game can tell that a press belongs to the UI. Tests build canvases of images and buttons,
 * feed mouse or touch input and run frames, then read click counts, recorded hooks or raycast
 * results. GameFinger plays the game's side and HookLog records the hooks its object gets.
 * Raycasts can be asked directly, but IsOnUI and clicks need an enabled event system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "platform/core/World.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectMask2D.h"

using stage::EventSystem;
using stage::Input;
using stage::Vector2;

namespace {

// Stands in for the game: a press counts only if it began off the UI.
class GameFinger final : public stage::Component {
public:
    void Update() override {
        // Asks at the moment of the press alone, so a later drag off the UI does not turn the
        // press into the game's.
        if (Input::GetMouseButtonDown(0) && !EventSystem::IsOnUI(EventSystem::MousePointerId)) {
            ++presses;
        }
    }
    int presses = 0;
};

// Bottom-left anchored and pivoted, so positions are offsets from the parent's corner.
UiTest::Layout At(Vector2 position, Vector2 size) {
    return {{0, 0}, {0, 0}, {0, 0}, position, size};
}

class EventSystemTest : public UiTest {};

// Hud (order 0):  Panel 100..700 with Back 100..400 (and its Icon 120..180), Front 300..600
//                 over Back, a non-target Label, a hidden and a disabled cover;
// Popup (order 1): Dialog 500..800;  Behind (order -1): Backdrop over the whole screen;
// Ghost (order 5): a full-screen image on a canvas whose raycaster is off.
struct RoutingCase {
    Vector2 point;
    const char* expected;  // null: nothing
};

TEST_F(EventSystemTest, APressHitsTheTopmostTarget) {
    auto& behind = MakeCanvas("Behind", -1);
    MakeImage("Backdrop", behind.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& hud = MakeCanvas("Hud", 0);
    auto& panel = MakeImage("Panel", hud.transform(), At({100, 100}, {600, 600}));
    auto& back = MakeImage("Back", panel.transform(), At({0, 0}, {300, 300}));
    MakeImage("Icon", back.transform(), At({20, 20}, {60, 60}));
    MakeImage("Front", panel.transform(), At({200, 200}, {300, 300}));
    // This and the next two span the whole panel and come after Front, so any of them would take
    // presses on the panel if it counted.
    MakeImage("Label", panel.transform(), At({0, 0}, {600, 600})).SetRaycastTarget(false);
    MakeImage("Hidden", panel.transform(), At({0, 0}, {600, 600})).object().SetActive(false);
    MakeImage("Disabled", panel.transform(), At({0, 0}, {600, 600})).SetEnabled(false);
    auto& popup = MakeCanvas("Popup", 1);
    MakeImage("Dialog", popup.transform(), At({500, 500}, {300, 300}));
    auto& ghost = MakeCanvas("Ghost", 5);
    MakeImage("Veil", ghost.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Ghost has the highest order; with its raycaster left on, Veil would take all the points
    // below.
    ghost.GetComponent<stage::GraphicRaycaster>()->SetEnabled(false);

    // (350, 350) lies in both Back and Front, and the later sibling wins; (550, 550) lies in both
    // Front and Dialog, and the higher canvas wins. (110, 110) is in Back but short of Icon, which
    // starts at 120.
    const RoutingCase cases[] = {
        {{50, 50}, "Backdrop"}, {{150, 150}, "Icon"},     {{110, 110}, "Back"},
        {{350, 350}, "Front"},  {{650, 150}, "Panel"},    {{550, 550}, "Dialog"},
        {{799, 799}, "Dialog"}, {{900, 900}, "Backdrop"},
    };
    for (const RoutingCase& c : cases) {
        const stage::Graphic* hit = EventSystem::RaycastTopmost(c.point);
        ASSERT_NE(hit, nullptr) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(hit->object().name(), c.expected) << c.point.x << ", " << c.point.y;
    }
    behind.SetEnabled(false);
    // Nothing else covers this point: Dialog ends at 800 and Veil still can't be hit.
    EXPECT_EQ(EventSystem::RaycastTopmost({900, 900}), nullptr);
}

TEST_F(EventSystemTest, AMaskCutsOffPressesOutsideIt) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeElement("View", canvas.transform(), At({100, 100}, {200, 200}));
    view.object().AddComponent<stage::RectMask2D>();
    // On screen the item spans 250..450 in height but the view ends at 300, so 280 is inside both
    // and 320 is cut off.
    MakeImage("Item", view.transform(), At({0, 150}, {200, 200}));
    EXPECT_EQ(EventSystem::RaycastTopmost({150, 280})->object().name(), "Item");
    EXPECT_EQ(EventSystem::RaycastTopmost({150, 320}), nullptr);
}

TEST_F(EventSystemTest, IsOnUiAsksTheCurrentEventSystemAboutEachPointer) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage("Button", canvas.transform(), At({0, 0}, {200, 200}));
    Input::FeedMousePosition({100, 100});
    // Touch 3 starts off the button and touch 4 on it, while the mouse, pointer -1, is over it.
    Input::FeedTouch(3, {500, 500}, stage::TouchPhase::Began);
    Input::FeedTouch(4, {50, 50}, stage::TouchPhase::Began);
    RunFrames(1);
    EXPECT_FALSE(EventSystem::IsOnUI(-1)) << "no event system";

    auto& events = MakeEventSystem();
    // Answers from the input already read, with no further frame.
    EXPECT_TRUE(EventSystem::IsOnUI(-1));
    EXPECT_FALSE(EventSystem::IsOnUI(3));
    EXPECT_TRUE(EventSystem::IsOnUI(4));
    EXPECT_FALSE(EventSystem::IsOnUI(7)) << "no such touch";
    EXPECT_TRUE(events.IsPointerOverGameObject());
    events.SetEnabled(false);
    EXPECT_FALSE(EventSystem::IsOnUI(-1));
    EXPECT_FALSE(EventSystem::IsOnUI(4));
}

// The game may run before or after the event system in a frame; either way a press that starts on
// a button is the button's.
class PressOrder : public EventSystemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PressOrder, APressThatStartsOnUiNeverReachesTheGame) {
    const bool gameFirst = GetParam();
    // Creation order sets which of the two updates first in a frame.
    GameFinger* game =
        gameFirst ? &stage::Object::Create("Game").AddComponent<GameFinger>() : nullptr;
    MakeEventSystem();
    if (!gameFirst) {
        game = &stage::Object::Create("Game").AddComponent<GameFinger>();
    }
    auto& canvas = MakeCanvas("Hud");
    auto& pause = MakeButton("Pause", canvas.transform(), At({0, 0}, {200, 200}));
    int clicks = 0;
    pause.onClick().Subscribe([&] {
        ++clicks;
        pause.object().SetActive(false);
    });

    MouseDown({100, 100});
    MouseMove({600, 600});  // dragged off the button: still not the game's
    MouseUp({600, 600});
    // With the game first, IsOnUI has to be right before the event system has updated in the
    // press's frame.
    EXPECT_EQ(game->presses, 0);
    EXPECT_EQ(clicks, 0);

    Click({100, 100});
    EXPECT_EQ(game->presses, 0);
    EXPECT_EQ(clicks, 1);

    Click({100, 100});  // the button hid itself: now the press is the game's
    Click({600, 600});
    EXPECT_EQ(game->presses, 2);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(UpdateOrder, PressOrder, ::testing::Bool(), [](const auto& testCase) {
    return testCase.param ? "GameFirst" : "GameLast";
});

TEST_F(EventSystemTest, ADisabledEventSystemRoutesNothing) {
    auto& events = MakeEventSystem();
    auto& canvas = MakeCanvas("Hud");
    auto& button = MakeButton("Button", canvas.transform(), At({0, 0}, {200, 200}));
    int clicks = 0;
    button.onClick().Subscribe([&] { ++clicks; });

    events.SetEnabled(false);
    Click({100, 100});
    EXPECT_EQ(clicks, 0);

    // Switched off during a press: the button lets go and the release clicks nothing.
    events.SetEnabled(true);
    MouseDown({100, 100});
    EXPECT_TRUE(button.isPressed());
    // Switching off drops the press at once, and switching on again does not bring it back, so the
    // release has no press to complete.
    events.SetEnabled(false);
    EXPECT_FALSE(button.isPressed());
    events.SetEnabled(true);
    MouseUp({100, 100});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, CurrentIsTheMarkedOneThenTheFirstEnabledThenAnyOne) {
    EXPECT_EQ(EventSystem::current(), nullptr);
    auto& first = MakeEventSystem();
    auto& second = MakeEventSystem();
    EXPECT_EQ(EventSystem::current(), &first);
    EventSystem::SetCurrent(&second);
    EXPECT_EQ(EventSystem::current(), &second);
    // The marked one is passed over while disabled, and the first enabled one takes its place.
    second.SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), &first) << "none enabled: the first found";
    second.SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), &second);
    // The mark is static, so it is cleared here and not left for later tests.
    EventSystem::SetCurrent(nullptr);
}

// Records the pointer hooks its object receives.
class HookLog final : public stage::Component {
public:
    void OnPointerDown(const stage::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const stage::PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const stage::PointerEvent& e) override { Add("click", e); }
    void OnDrag(const stage::PointerEvent& e) override { Add("drag", e); }
    std::vector<std::string> calls;
    // A copy of the latest event, whichever hook it came with; clearing the calls leaves it as it
    // is.
    stage::PointerEvent last;

private:
    void Add(const char* hook, const stage::PointerEvent& e) {
        calls.emplace_back(hook);
        last = e;
    }
};

using Calls = std::vector<std::string>;

TEST_F(EventSystemTest, HooksGoToTheButtonHoldingTheGraphicHitOrElseToTheGraphic) {
    MakeEventSystem();
    auto& canvas = MakeCanvas("Hud");
    auto& panel = MakeImage("Panel", canvas.transform(), At({0, 0}, {1000, 1000}));
    auto& panelLog = panel.object().AddComponent<HookLog>();
    auto& button = MakeButton("Button", panel.transform(), At({0, 0}, {300, 300}));
    auto& buttonLog = button.object().AddComponent<HookLog>();
    auto& label = MakeElement("Label", button.transform(), At({0, 0}, {300, 300}));
    label.object().AddComponent<stage::Text>();  // a target, as texts are unless told

    Click({100, 100});
    // The hit is the label's text, and the hooks go up to the button that holds it. They stop
    // there: the panel holds the button yet gets none.
    EXPECT_EQ(buttonLog.calls, (Calls{"down", "up", "click"}));
    EXPECT_TRUE(panelLog.calls.empty());
    EXPECT_EQ(buttonLog.last.position, Vector2(100, 100));

    // No button holds the panel, so its own object gets the hooks.
    Click({500, 500});
    EXPECT_EQ(panelLog.calls, (Calls{"down", "up", "click"}));

    // Released elsewhere: no click; moved on the button: drags once past the threshold.
    buttonLog.calls.clear();
    MouseDown({100, 100});
    MouseMove({105, 100});
    MouseMove({120, 100});
    // Off the button, which ends at 300, so there is no click. The up still goes to the button
    // that was pressed, not to the panel under the pointer.
    MouseUp({700, 100});
    EXPECT_EQ(buttonLog.calls, (Calls{"down", "drag", "drag", "up"}));
    // Stays at the start of the press while the position follows the pointer.
    EXPECT_EQ(buttonLog.last.pressPosition, Vector2(100, 100));
}

TEST_F(EventSystemTest, TouchesArePointersOfTheirOwn) {
    MakeEventSystem();
    auto& canvas = MakeCanvas("Hud");
    auto& left = MakeButton("Left", canvas.transform(), At({0, 0}, {200, 200}));
    auto& right = MakeButton("Right", canvas.transform(), At({500, 0}, {200, 200}));
    int leftClicks = 0;
    int rightClicks = 0;
    left.onClick().Subscribe([&] { ++leftClicks; });
    right.onClick().Subscribe([&] { ++rightClicks; });

    Input::FeedTouch(1, {100, 100}, stage::TouchPhase::Began);
    Input::FeedTouch(2, {600, 100}, stage::TouchPhase::Began);
    RunFrames(1);
    EXPECT_TRUE(left.isPressed());
    EXPECT_TRUE(right.isPressed());
    Input::FeedTouch(1, {100, 100}, stage::TouchPhase::Ended);
    // Both touches are still on their buttons, so the phase alone decides between a click and
    // none.
    Input::FeedTouch(2, {600, 100}, stage::TouchPhase::Canceled);
    RunFrames(2);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0) << "a cancelled touch clicks nothing";
    EXPECT_FALSE(right.isPressed());
}

}  // namespace

// Presses and drawing find an element's graphic through the graphics alive, not by casting.
TEST_F(EventSystemTest, AnElementsGraphicIsItsFirstOneAndGoesWithIt) {
    stage::Object& element = stage::Object::Create("Element");
    element.AddComponent<stage::RectTransform>();
    element.AddComponent<stage::Button>();
    EXPECT_EQ(stage::Graphic::On(element), nullptr);
    auto& text = element.AddComponent<stage::Text>();
    element.AddComponent<stage::Image>();
    // The text was added before the image, and the first one wins.
    EXPECT_EQ(stage::Graphic::On(element), &text);

    // Made where the destroyed graphic lived, a plain component is no graphic.
    stage::Object& gone = stage::Object::Create("Gone");
    gone.AddComponent<stage::Image>();
    // Destroyed at once, so its memory may be reused by what is made next.
    stage::World::DestroyImmediate(gone);
    stage::Object& plain = stage::Object::Create("Plain");
    // More allocations make it likelier that one lands where the image was; a stale record kept by
    // address would then report a button as a graphic.
    for (int i = 0; i < 8; ++i) {
        plain.AddComponent<stage::Button>();
    }
    EXPECT_EQ(stage::Graphic::On(plain), nullptr);
}
