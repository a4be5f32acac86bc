/*
 * Checks electric fences, mines and land mines against riders standing at chosen places. A hazard
 * is loaded from a JSON scene, its system takes it up in Init together with the dude controller,
 * and each Step then moves its state on and may kill. Riders can be brought in later, between
 * steps, which lets a test choose the phase of the hazard they meet. The outcome is read from the
 * hazard's public fields and from the number of dudes the controller still holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "dudes/DudeView.h"
#include "dudes/DudeWorld.h"
#include "obstacles/ElectricFence.h"
#include "obstacles/ElectricFenceSystem.h"
#include "obstacles/LandMine.h"
#include "obstacles/LandMineSystem.h"
#include "obstacles/Mine.h"
#include "obstacles/MineSystem.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"

using stage::Vector2;

namespace {

// Riders made on a far deck and put where a test wants them, beside one hazard loaded from JSON.
class FenceAndMineTest : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        controller = &MakeDudeController();
        controller->dudeMask = stage::LayerMask::GetMask({"Dude"});
    }

    // Creates one dude for each place on a deck 40 units to the left, then moves dude i to
    // places[i]. Because the body hangs lower than the position, a rider put at y = 0.5 has its
    // body at y = 0, right on a fence.
    std::vector<Dude*> Riders(const std::vector<Vector2>& places) {
        CheckPoint& deck = PlaceCheckPoint({-40.0f, 0.0f}, CheckPoint::Type::Start);
        controller->ResetAndCreateDudes(static_cast<int>(places.size()), deck, true);
        // A dude's body hangs half a unit below its position.
        std::vector<Dude*> dudes = DudesInOrder(*controller);
        for (size_t i = 0; i < dudes.size(); ++i) {
            dudes[i]->view->SetModeSlide();
            dudes[i]->transform().SetPosition(stage::Vector3(places[i]));
        }
        return dudes;
    }

    // A fence from (0, 0) to (length, 0).
    static ElectricFence& Fence(float length, bool periodic) {
        // The fence refers to its nodes and lines by object id. It comes first in the list so that
        // front() is the object that carries it.
        const nlohmann::json scene = {
            {"objects",
             {{{"id", "fence"},
               {"components",
                {{{"type", "LineRenderer"}},
                 {{"type", "ElectricFence"},
                  {"node1", "a"},
                  {"node2", "b"},
                  {"lineRenderer", "fence"},
                  {"idleLine", "idle"},
                  {"dudeMask", {"Dude"}},
                  {"periodic", periodic}}}}},
              {{"id", "idle"}, {"components", {{{"type", "LineRenderer"}}}}},
              {{"id", "a"}, {"position", {0, 0}}},
              {{"id", "b"}, {"position", {length, 0}}}}}};
        return *stage::SceneLoader::Load(scene, "fence")->front()->GetComponent<ElectricFence>();
    }

    static int LivingDudes(const DudeController& dudes) { return dudes.dudes.Count(); }

    DudeController* controller = nullptr;
};

TEST_F(FenceAndMineTest, AFenceCracklesAlongItsLength) {
    struct LineCase {
        float length;
        int points;
    };
    // The counts fit one point for each full quarter unit: 0.6 / 0.25 = 2.4 gives 2 and 2.6 / 0.25
    // = 10.4 gives 10.
    for (const LineCase c : {LineCase{0.6f, 2}, LineCase{1.0f, 4}, LineCase{2.6f, 10}}) {
        ElectricFence& fence = Fence(c.length, false);
        fence.UpdateLineRenderer({0, 0}, {c.length, 0});
        const stage::LineRenderer& line = *fence.lineRenderer;
        ASSERT_EQ(line.positionCount(), c.points) << c.length;
        EXPECT_EQ(line.GetPosition(c.points - 1).x, c.length);
        // Both end points are left out, since only the points between them are jittered. With two
        // points the loop does not run.
        for (int i = 1; i + 1 < c.points; ++i) {
            EXPECT_LE(std::abs(line.GetPosition(i).y), 0.1f);  // jittered across the line
        }
    }
}

TEST_F(FenceAndMineTest, AFenceKillsOnlyTheFirstDudeOnIt) {
    ElectricFence& fence = Fence(4.0f, false);
    // Both bodies lie on the wire, which runs from x = 0 to 4, so the survivor is owed to the
    // limit of one kill in a step and not to distance.
    const std::vector<Dude*> dudes = Riders({{1.0f, 0.5f}, {3.0f, 0.5f}});
    ElectricFenceSystem fences;
    fences.Init(*controller);
    fences.Step(0.02f);
    EXPECT_TRUE(fence.CollidingWithPlayer);
    EXPECT_EQ(LivingDudes(*controller), 1);
}

TEST_F(FenceAndMineTest, APeriodicFenceIsHarmlessWhileOff) {
    ElectricFence& fence = Fence(4.0f, true);
    ElectricFenceSystem fences;
    fences.Init(*controller);
    const float step = stage::Time::fixedDeltaTime();
    int steps = 0;
    while (fence.active) {  // on for its first 0.5 s
        fences.Step(step);
        ++steps;
    }
    // The fence can only switch on a whole step, so the time may be off by one step; the factor
    // 1.01 leaves room for rounding.
    EXPECT_NEAR(static_cast<float>(steps) * step, 0.5f, step * 1.01f);
    EXPECT_FALSE(fence.lineRenderer->enabled());
    // Off, the dim wire still shows where the fence runs.
    ASSERT_TRUE(fence.idleLine->enabled());
    ASSERT_EQ(fence.idleLine->positionCount(), 2);
    EXPECT_EQ(fence.idleLine->GetPosition(1), stage::Vector3(4, 0, 0));
    // The rider comes in only now, while the fence is off, so the first active phase cannot have
    // killed it.
    Riders({{2.0f, 0.5f}});
    fences.Step(step);
    EXPECT_EQ(LivingDudes(*controller), 1);
    // The loop ends with the step that switches the fence on. The rider is gone right after it, so
    // switching on and killing happen in the same step.
    while (!fence.active) {
        fences.Step(step);
    }
    EXPECT_EQ(LivingDudes(*controller), 0);  // on again: the rider on it dies
    EXPECT_FALSE(fence.idleLine->enabled());
}

TEST_F(FenceAndMineTest, AMineGoesOffForAnyTouchBlastsThreeStepsAndIsArmedAgainAfterAReset) {
    const nlohmann::json scene = {
        {"objects",
         {{{"id", "mine"},
           {"position", {0, 0}},
           {"components",
            {{{"type", "SpriteRenderer"}},
             {{"type", "Mine"}, {"radius", 2}, {"mineSpriteRenderer", "mine"}}}}}}}};
    Mine& mine = *stage::SceneLoader::Load(scene, "mine")->front()->GetComponent<Mine>();
    MineSystem mines;
    mines.Init(*controller);
    mines.Reset();
    // Without a touch the counter stays at its reset value, however often the system steps.
    mines.Step(0.02f);
    EXPECT_EQ(mine.detonateCounter, MineSystem::DetonateCounterResetValue);

    stage::Object& rock = stage::Object::Create("Rock");
    // The callback is called directly, so no physics step is needed to bring about the touch.
    mine.OnTriggerEnter2D(rock.AddComponent<stage::BoxCollider2D>());  // not a dude
    mines.Step(0.02f);
    EXPECT_EQ(mine.detonateCounter, 2);
    EXPECT_FALSE(mine.mineSpriteRenderer->enabled());
    // The first of the three blast steps has passed and left the counter at 2. The rider lost
    // below therefore shows that the later steps kill too.
    Riders({{1.0f, 1.0f}, {5.0f, 0.0f}});  // one inside the blast, one beyond it
    mines.Step(0.02f);
    mines.Step(0.02f);
    EXPECT_EQ(mine.detonateCounter, 0);
    EXPECT_EQ(LivingDudes(*controller), 1);
    mines.Step(0.02f);  // spent

    // Reset has to undo three traces of the blast: the counter, the touch flag and the hidden
    // sprite.
    mines.Reset();
    EXPECT_EQ(mine.detonateCounter, MineSystem::DetonateCounterResetValue);
    EXPECT_FALSE(mine.colliding);
    EXPECT_TRUE(mine.mineSpriteRenderer->enabled());
}

TEST_F(FenceAndMineTest, ALandMineExplodesItsDurationAfterTheFirstTouchAlongABoxLongerThanItself) {
    const nlohmann::json scene = {
        {"objects",
         {{{"id", "landMine"},
           {"position", {0, 0}},
           {"components",
            {{{"type", "SpriteRenderer"}},
             {{"type", "BoxCollider2D"}, {"size", {2, 0.5}}, {"isTrigger", true}},
             {{"type", "LandMine"},
              {"detonateDuration", 1},
              {"mineSpriteRenderer", "landMine"},
              {"boxCollider2D", "landMine"}}}}}}}};
    LandMine& landMine =
        *stage::SceneLoader::Load(scene, "land mine")->front()->GetComponent<LandMine>();
    LandMineSystem landMines;
    landMines.Init(*controller);
    landMines.Reset();
    // Beyond the trigger's half width of 1 but inside the blast's of 2; then beyond both.
    Riders({{1.8f, 0.5f}, {2.6f, 0.5f}});
    // Setting the flag stands for the first touch and starts the countdown.
    landMine.colliding = true;
    int steps = 0;
    // The counter keeps its reset value during the countdown and leaves it on the step that
    // explodes. The limit of 100 steps ends the test if that never happens.
    while (landMine.detonateCounter == LandMineSystem::DetonateCounterResetValue) {
        landMines.Step(0.02f);
        ++steps;
        ASSERT_LT(steps, 100);
    }
    // A duration of 1 s in steps of 0.02 s makes 50 steps, give or take one for rounding in the
    // summed time.
    EXPECT_NEAR(steps, 50, 1);
    EXPECT_EQ(LivingDudes(*controller), 1);
    landMines.Step(0.02f);
    landMines.Step(0.02f);
    EXPECT_EQ(landMine.detonateCounter, 0);
}

TEST_F(FenceAndMineTest, HazardsThatCannotWorkAreRefusedAtLoad) {
    // The fence and the land mine lack the references that the other tests supply, and the mine
    // has a negative radius.
    const nlohmann::json refused[] = {
        {{"type", "ElectricFence"}},
        {{"type", "LandMine"}},
        {{"type", "Mine"}, {"radius", -1}},
    };
    for (const nlohmann::json& component : refused) {
        const nlohmann::json scene = {
            {"objects", {{{"id", "hazard"}, {"components", {component}}}}}};
        // Cleared for each case, so that front() is the first message of this load.
        errors.clear();
        EXPECT_FALSE(stage::SceneLoader::Load(scene, "hazard scene")) << component.dump();
        ASSERT_FALSE(errors.empty()) << component.dump();
        EXPECT_NE(errors.front().find("hazard"), std::string::npos) << errors.front();
    }
}

}  // namespace
