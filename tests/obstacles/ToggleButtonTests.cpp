/*
 * Checks a button that switches a laser when a rider lands on it, using the game's own templates.
 * MakeButton loads a laser and a button wired to it; riders are then put on the button and a
 * physics step reports the contact. State changes such as Pressed and the laser's Active show
 * right after that step, while the cap's movement and colour need frames to play out. ResetState
 * undoes both at once.
 */
#include <nlohmann/json.hpp>

#include "HazardWorld.h"
#include "obstacles/Laser.h"
#include "obstacles/ToggleButton.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Physics2D.h"

using stage::Vector2;
using stage::Vector3;

namespace {

// onBeforePress is whether the laser burns before the press: a DeactivateTrap button starts with
// it on, an ActivateTrap button with it off. After the press the opposite holds.
struct ButtonCase {
    ToggleButton::Type type;
    bool onBeforePress;
};

// One fixture serves both TEST_P and TEST_F; only the TEST_P may call GetParam, since the others
// have no parameter.
class ToggleButtonTest : public HazardWorld, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // A laser at the origin and a button at (3, 2) wired to it, from the game's templates.
    ToggleButton& MakeButton(ToggleButton::Type type, bool pathDir = true) {
        const nlohmann::json document = {
            {"objects",
             {{{"id", "laser"}, {"template", "templates/Laser"}, {"position", {0, 0}}},
              {{"template", "templates/ToggleButton"},
               {"position", {3, 2}},
               {"components",
                {{{"type", "ToggleButton"},
                  {"buttonType", static_cast<int>(type)},
                  {"pathDir", pathDir},
                  {"toggleObstacle", "laser"}}}}}}}};
        // The roots come back in document order, laser then button, and the indices below rely on
        // that.
        const auto roots = stage::SceneLoader::Load(document, "test button");
        if (!roots) {
            ADD_FAILURE() << "the button did not load: " << (errors.empty() ? "" : errors.back());
            // The function returns a reference, so it has nothing to return when the load fails,
            // and gtest's fatal assertions need a void function. The failure is recorded first so
            // that the reason is printed before the program ends.
            std::abort();
        }
        laser = (*roots)[0]->GetComponent<Laser>();
        return *(*roots)[1]->GetComponent<ToggleButton>();
    }

    Laser* laser = nullptr;
};

}  // namespace

// A button wakes with its hazard in the starting state.
TEST_P(ToggleButtonTest, APressSwitchesTheHazardOnceAndARestartArmsItAgain) {
    const ButtonCase& c = GetParam();
    ToggleButton& button = MakeButton(c.type);
    EXPECT_EQ(laser->Active(), c.onBeforePress);
    EXPECT_FALSE(button.Pressed());

    // The rider starts 0.4 above the button's centre, close enough to touch it within one step.
    Dude& rider = *MakeRiders(*controller, {{3.0f, 2.4f}})[0];
    stage::Physics2D::Simulate(Step);
    EXPECT_TRUE(button.Pressed());
    EXPECT_EQ(laser->Active(), !c.onBeforePress);

    // Leaving and coming back is a second entry: nothing changes.
    rider.transform().SetPosition({-30.0f, 0.0f, 0.0f});
    // This step lets physics see the rider gone; without it the return would not be a new entry. A
    // button that switched at each entry would put the laser back to its first state here.
    stage::Physics2D::Simulate(Step);
    rider.transform().SetPosition({3.0f, 2.4f, 0.0f});
    stage::Physics2D::Simulate(Step);
    EXPECT_EQ(laser->Active(), !c.onBeforePress);

    button.ResetState();
    EXPECT_EQ(laser->Active(), c.onBeforePress);
    EXPECT_FALSE(button.Pressed());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ToggleButtonTest,
                         ::testing::Values(ButtonCase{ToggleButton::Type::DeactivateTrap, true},
                                           ButtonCase{ToggleButton::Type::ActivateTrap, false}));

// At 0.02 s a frame, 5 frames are 0.1 s, before the quarter second is up, and 15 frames are 0.3 s,
// after it. The colour changes only when the cap is down.
TEST_F(ToggleButtonTest, TheCapSinksAndTakesTheActiveColourAfterAQuarterSecond) {
    ToggleButton& button = MakeButton(ToggleButton::Type::DeactivateTrap);
    const Vector3 up = button.buttonTransform->localPosition();
    EXPECT_EQ(button.buttonSpriteRenderer->color, button.inactiveColor);

    MakeRiders(*controller, {{3.0f, 2.4f}});
    stage::Physics2D::Simulate(Step);
    RunFrames(5);
    EXPECT_EQ(button.buttonSpriteRenderer->color, button.inactiveColor) << "still sinking";
    RunFrames(10);
    EXPECT_EQ(button.buttonSpriteRenderer->color, button.activeColor);
    EXPECT_EQ(button.lineRenderer->startColor, button.activeColor);
    EXPECT_NEAR(button.buttonTransform->localPosition().y, up.y - ToggleButton::PressDepth, 1e-4f);

    // No frame runs after the reset, so the cap and the wire's colour must jump back without an
    // animation.
    button.ResetState();
    EXPECT_EQ(button.buttonTransform->localPosition(), up);
    EXPECT_EQ(button.lineRenderer->endColor, button.inactiveColor);
}

TEST_F(ToggleButtonTest, TheWireRunsAlongXOrYFirst) {
    for (const bool pathDir : {true, false}) {
        const ToggleButton& button = MakeButton(ToggleButton::Type::DeactivateTrap, pathDir);
        // The wire is three points: the button, a corner and the laser. The corner takes the
        // laser's x and the button's y when pathDir is true, and the other way round when it is
        // false.
        const auto wire = button.GetPathToTarget();
        EXPECT_EQ(wire[0], Vector3(3.0f, 2.0f, 0.0f));
        EXPECT_EQ(wire[1], pathDir ? Vector3(0.0f, 2.0f, 0.0f) : Vector3(3.0f, 0.0f, 0.0f));
        EXPECT_EQ(wire[2], Vector3(0.0f, 0.0f, 0.0f));
    }
}

TEST_F(ToggleButtonTest, AButtonWithoutAHazardIsRefusedAtLoadNamingIt) {
    const nlohmann::json document = {
        {"objects", {{{"id", "lonelyButton"}, {"template", "templates/ToggleButton"}}}}};
    EXPECT_FALSE(stage::SceneLoader::Load(document, "lonely.json"));
    // Fatal on purpose: the lines below read errors.back(), which needs at least one entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("lonely.json"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("lonelyButton"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("toggleObstacle"), std::string::npos) << errors.back();
}
