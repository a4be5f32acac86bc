/*
 * Kills dudes directly, by circle and box blasts and by touching killers, then checks who died,
 * which haptic pulses were played and what became of the detached bodies. The fixtures build on
 * each other: the first makes the controller and records pulses, the next adds a trigger box, and
 * the last adds shields. Time moves only when a test steps physics, frames or a system by hand,
 * and the order counts: a killer notes a dude during the physics step and its system kills it
 * afterwards. The pulse list is static and shared by the tests, so set-up empties it.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DudeWorld.h"
#include "dudes/DudeDetachablePart.h"
#include "dudes/DudeKiller.h"
#include "dudes/DudeKillerSystem.h"
#include "dudes/DudeShield.h"
#include "dudes/DudeShieldSystem.h"
#include "dudes/DudeView.h"
#include "platform/device/Haptics.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "progression/BoosterTypeList.h"
#include "services/VibrationManager.h"

using stage::Vector2;

namespace {

class RecordingHaptics final : public stage::Haptics {
public:
    void Initialize() override {}
    void Release() override {}
    bool IsSupported() const override { return true; }
    void Play(stage::HapticPulse pulse) override { pulses.push_back(pulse); }
    // Static because Install takes ownership of the recorder and the tests keep no pointer to it.
    // The list therefore outlives each test and has to be cleared in SetUp.
    static inline std::vector<stage::HapticPulse> pulses;
};

// Looks at one kind of pulse only, so extra pulses of another kind go unnoticed; tests that must
// rule those out look at the whole list.
int Count(stage::HapticPulse pulse) {
    int count = 0;
    for (stage::HapticPulse played : RecordingHaptics::pulses) {
        count += played == pulse ? 1 : 0;
    }
    return count;
}

// The angle in degrees between two directions.
float AngleBetween(Vector2 a, Vector2 b) {
    // Rounding can push the dot product of two equal directions just past 1, where acos gives NaN;
    // the clamp prevents that.
    return std::acos(std::clamp(Vector2::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) *
           180.0f / 3.14159265f;
}

}  // namespace

// Dudes made on a deck far away; riders are turned to sliding and put where a test wants them,
// with every haptic pulse recorded.
class DudeKillTest : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        stage::Haptics::Install(std::make_unique<RecordingHaptics>());
        VibrationManager::Instance()->SetHapticSupport(true);
        // Cleared after support is switched on, so pulses from an earlier test or from the set-up
        // itself are not counted.
        RecordingHaptics::pulses.clear();
        controller = &MakeDudeController();
    }
    void TearDown() override {
        DudeWorld::TearDown();
        stage::Haptics::Install(nullptr);
    }

    // The base class must be named: this method hides the base's MakeDudes, so an unqualified call
    // with two arguments would not compile.
    std::vector<Dude*> MakeDudes(int count) { return DudeWorld::MakeDudes(*controller, count); }
    std::vector<Dude*> MakeRiders(const std::vector<Vector2>& places) {
        return DudeWorld::MakeRiders(*controller, places);
    }

    DudeController* controller = nullptr;
};

TEST_F(DudeKillTest, OnlyARidingDudeThatStillLivesCanBeKilled) {
    std::vector<Dude*> dudes = MakeDudes(2);
    Dude& waiting = *dudes[0];
    Dude& rider = *dudes[1];
    Ride(rider, {0.0f, 0.0f});

    EXPECT_FALSE(controller->KillDude(nullptr, {}, true));
    EXPECT_FALSE(controller->KillDude(&waiting, {}, true));
    EXPECT_FALSE(waiting.killed);
    EXPECT_EQ(controller->dudes.Count(), 2);

    EXPECT_TRUE(controller->KillDude(&rider, {}, true));
    EXPECT_TRUE(rider.killed);
    EXPECT_EQ(DudesInOrder(*controller), std::vector<Dude*>{&waiting});
    // No frame has run since the first kill, so the rider's object still exists and may be passed
    // in again. The refusal must also leave the pulse count at one.
    EXPECT_FALSE(controller->KillDude(&rider, {}, true)) << "a second kill in the same step";
    EXPECT_EQ(Count(stage::HapticPulse::LightImpact), 1);

    RunFrames(1);
    EXPECT_EQ(stage::FindObjectsOfType<Dude>().size(), 1u) << "the killed dude's object goes";
}

TEST_F(DudeKillTest, TheBodyTumblesAwayOnALayerTheDudeMaskMissesAndGoesAfterFiveSeconds) {
    Dude& rider = *MakeRiders({{2.0f, 1.0f}})[0];
    // Fetched before the kill, which takes the part off the dude; the part then lives on after the
    // dude's object has gone.
    DudeDetachablePart& part = *rider.dudeDetachablePart;
    const std::shared_ptr<DudeType> type = rider.view->dudeType;
    ASSERT_TRUE(type);
    ASSERT_TRUE(controller->KillDude(&rider, {0.0f, 0.0f}, false));

    EXPECT_EQ(part.transform().parent(), nullptr);
    EXPECT_VEC2_NEAR(Vector2(2.0f, 1.0f), PositionOf(part), 1e-5f);
    stage::Rigidbody2D* body = part.GetComponent<stage::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), stage::RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->drag(), 0.0f);
    EXPECT_EQ(body->angularDrag(), 0.0f);
    auto* capsule = part.GetComponent<stage::CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_VEC2_NEAR(DudeDetachablePart::BodySize, capsule->size(), 0.0f);
    EXPECT_FALSE(controller->dudeMask.Contains(part.object().layer()));
    for (const auto& blood : part.bloodParticles) {
        EXPECT_TRUE(blood->object().activeSelf());
        EXPECT_EQ(blood->startColor, type->dudeBloodColor);
    }
    ASSERT_FALSE(type->dudeFallingSprites.empty());
    EXPECT_EQ(part.dudeSpriteRenderer->sprite.path(), type->dudeFallingSprites.front().path());

    // Only the random kick (20 to 29 over one step of a body of mass 1) moves it.
    stage::Physics2D::Simulate(Step);
    // At 0.02 s a step the kick gives a speed of 0.4 to 0.58. The slack of 0.2 on both sides
    // leaves room for gravity, so 0.2 to 0.8 passes.
    const float speed = body->velocity().magnitude();
    EXPECT_GT(speed, 20.0f * Step - 0.2f);
    EXPECT_LT(speed, 30.0f * Step + 0.2f);

    // A Ref turns false once its object is destroyed, which the plain reference cannot show; part
    // must not be used after the last frames below.
    const stage::Ref<DudeDetachablePart> kept(&part);
    // 249 frames of 0.02 s make 4.98 s, just short of the five seconds; the two frames after that
    // reach 5.02 s.
    RunFrames(249);
    EXPECT_TRUE(kept);
    RunFrames(2);
    EXPECT_FALSE(kept);
}

TEST_F(DudeKillTest, ACircleBlastKillsRidersNotWaitersAndVibratesOnlyWhenAllItHitDied) {
    std::vector<Dude*> dudes = MakeDudes(3);
    Ride(*dudes[1], {0.5f, 0.0f});
    Ride(*dudes[2], {-0.5f, 0.0f});
    dudes[0]->transform().SetPosition({0.0f, 0.3f, 0.0f});  // waiting, inside the blast

    // The blast finds all three dudes but the waiting one is refused, so not everything it hit
    // died and the pulse is withheld.
    controller->KillDudeCircleArea({0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(dudes[1]->killed);
    EXPECT_TRUE(dudes[2]->killed);
    EXPECT_FALSE(dudes[0]->killed);
    EXPECT_EQ(RecordingHaptics::pulses.size(), 0u) << "the waiting dude lived: no vibration";

    Ride(*dudes[0], {0.0f, 0.3f});
    // Without a frame in between, the two dudes killed before must not count as survivors here, or
    // this blast would stay silent too.
    controller->KillDudeCircleArea({0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(dudes[0]->killed);
    // Comparing the whole list shows that a circle blast gives one medium pulse for the lot and no
    // light pulse for each dude.
    EXPECT_EQ(RecordingHaptics::pulses,
              std::vector<stage::HapticPulse>{stage::HapticPulse::MediumImpact});
}

TEST_F(DudeKillTest, ABlastPushesEachBodyAwayFromItsCentreWithinThirtyDegrees) {
    const std::vector<Vector2> places{{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, -1.0f}};
    std::vector<Dude*> dudes = MakeRiders(places);
    std::vector<DudeDetachablePart*> parts;
    for (Dude* dude : dudes) {
        parts.push_back(dude->dudeDetachablePart.Get());
    }
    controller->KillDudeCircleArea({0.0f, 0.0f}, 2.0f);
    stage::Physics2D::Simulate(Step);
    for (size_t i = 0; i < parts.size(); ++i) {
        const Vector2 velocity = parts[i]->GetComponent<stage::Rigidbody2D>()->velocity();
        // A push of 1000 over one step is 20 units a second; the kick adds at most 0.6.
        EXPECT_NEAR(velocity.magnitude(), 20.0f, 0.7f) << "body " << i;
        // The blast's centre is the origin, so a dude's place is also its direction away from it.
        // A sideways kick of 0.6 on a speed of 20 turns the body by about 1.7 degrees at most,
        // hence a limit slightly above thirty.
        EXPECT_LT(AngleBetween(velocity, places[i]), 31.0f) << "body " << i;
    }
}

TEST_F(DudeKillTest, AnAreaKillHandlesFiftyDudesAndDeadBodiesNeverFillItsBuffer) {
    // All stand on one spot, so the blast covers each of them and only the limit of 50 for one
    // call can spare the last two. Which two survive is left open.
    std::vector<Dude*> dudes = MakeRiders(std::vector<Vector2>(52, Vector2{0.0f, 0.0f}));
    controller->KillDudeCircleArea({0.0f, 0.0f}, 1.0f);
    int killed = 0;
    for (Dude* dude : dudes) {
        killed += dude->killed ? 1 : 0;
    }
    EXPECT_EQ(killed, 50);
    EXPECT_EQ(controller->dudes.Count(), 2);

    // The fifty bodies lie in the blast too, but only the living are found: a full kill vibrates.
    RunFrames(1);
    // Drops the first blast's pulses, so the single medium pulse counted below can only come from
    // the second.
    RecordingHaptics::pulses.clear();
    controller->KillDudeCircleArea({0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(controller->dudes.Count(), 0);
    EXPECT_EQ(Count(stage::HapticPulse::MediumImpact), 1);
}

TEST_F(DudeKillTest, ATurnedBoxKillsWhatItCoversEachKillVibrating) {
    // A 4 by 0.5 box turned by 90 degrees stands upright from y -1.5 to 2.5: it covers the
    // colliders (half a unit below each dude) of the first two, not the one beside it.
    std::vector<Dude*> dudes = MakeRiders({{0.0f, 1.5f}, {0.0f, -0.5f}, {1.5f, 0.0f}});
    // The first two colliders lie at y 1 and y -1, inside the box's upright span. The third lies
    // at x 1.5, while the turned box reaches only 0.25 to either side.
    controller->KillDudeRectArea({0.0f, 0.5f}, {4.0f, 0.5f}, {0.0f, -5.0f}, 90.0f);
    EXPECT_TRUE(dudes[0]->killed);
    EXPECT_TRUE(dudes[1]->killed);
    EXPECT_FALSE(dudes[2]->killed);
    // One light pulse for each kill, unlike the circle blast.
    EXPECT_EQ(Count(stage::HapticPulse::LightImpact), 2);
}

TEST_F(DudeKillTest, RandomAngleIsTenToTwentyNineDegreesEitherWay) {
    bool negative = false;
    bool positive = false;
    // With both signs equally likely, 400 draws make it practically impossible that one never
    // turns up.
    for (int i = 0; i < 400; ++i) {
        const float angle = DudeController::RandomAngle();
        // Equal to its own rounding, so the angle is a whole number of degrees.
        EXPECT_EQ(angle, std::round(angle));
        EXPECT_GE(std::abs(angle), 10.0f);
        EXPECT_LE(std::abs(angle), 29.0f);
        negative = negative || angle < 0.0f;
        positive = positive || angle > 0.0f;
    }
    EXPECT_TRUE(negative && positive);
}

// A killer's trigger box at the origin, 1 by 1.
class DudeKillerSystemTest : public DudeKillTest {
protected:
    DudeKiller& MakeKiller(bool impale) {
        stage::Object& object = stage::Object::Create("Spikes");
        object.SetLayer(stage::Layers::NameToLayer("Killer"));
        // The collider is in place before the DudeKiller is added, because a killer needs one: the
        // last test shows a scene being refused without it.
        auto& box = object.AddComponent<stage::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({1.0f, 1.0f});
        DudeKiller& killer = object.AddComponent<DudeKiller>();
        killer.impale = impale;
        return killer;
    }
};

TEST_F(DudeKillerSystemTest, ADudeTouchingAKillerDiesOnceAndFliesOffAwayFromIt) {
    DudeKiller& killer = MakeKiller(false);
    // The collider hangs half a unit below the dude, at y -0.2, which is inside the killer's box
    // from -0.5 to 0.5.
    Dude& rider = *MakeRiders({{0.0f, 0.3f}})[0];
    DudeDetachablePart& part = *rider.dudeDetachablePart;
    DudeKillerSystem system;
    system.Init(*controller);

    stage::Physics2D::Simulate(Step);  // the trigger notes the rider
    ASSERT_FALSE(killer.killedDudes.empty());
    killer.killedDudes.push_back(killer.killedDudes.back());  // reported twice
    // The list holds the rider twice. The first entry kills it, the second must change nothing,
    // and the list is emptied so that no entry is handled again in a later step.
    system.Step(Step);
    EXPECT_TRUE(rider.killed);
    EXPECT_TRUE(killer.killedDudes.empty());
    EXPECT_EQ(Count(stage::HapticPulse::LightImpact), 1);

    stage::Physics2D::Simulate(Step);
    const Vector2 velocity = part.GetComponent<stage::Rigidbody2D>()->velocity();
    // 300 straight up over one step is 6 a second (gravity and the kick add under 1).
    EXPECT_NEAR(velocity.y, 6.0f, 1.0f);
}

TEST_F(DudeKillerSystemTest, AnImpalingKillerKeepsTheBodyStuckOnItsNearestPoint) {
    DudeKiller& killer = MakeKiller(true);
    Dude& rider = *MakeRiders({{0.0f, 0.3f}})[0];
    DudeDetachablePart& part = *rider.dudeDetachablePart;
    DudeKillerSystem system;
    system.Init(*controller);

    stage::Physics2D::Simulate(Step);
    // The body sits 0.3 up from the dude's collider, beyond the box's top edge: it comes down on
    // it.
    part.transform().SetPosition({0.2f, 0.9f, 0.0f});
    system.Step(Step);
    ASSERT_TRUE(rider.killed);
    EXPECT_EQ(part.transform().parent(), &killer.transform());
    // The nearest point of the box to (0.2, 0.9) keeps x 0.2, which is within the box, and brings
    // y down to the top edge at 0.5.
    EXPECT_VEC2_NEAR(Vector2(0.2f, 0.5f), PositionOf(part), 1e-5f);
    stage::Physics2D::Simulate(Step);
    EXPECT_VEC2_NEAR(Vector2(0.2f, 0.5f), PositionOf(part), 1e-5f);  // no physics of its own
    // The Rigidbody2D is looked for only after a frame, when its removal has taken effect.
    RunFrames(1);
    EXPECT_EQ(part.GetComponent<stage::Rigidbody2D>(), nullptr);
}

// A shield absorbs every hit for just under 0.1 s after its first one, whatever killed, and the
// next hit after that kills. A fresh attempt ends a shield left on a kept dude.
class DudeShieldTest : public DudeKillerSystemTest {
protected:
    DudeShield& Shield(Dude& dude) {
        stage::Object* made =
            BoosterTypeList::ShieldBooster()->dudeEffectTemplate.Instantiate(&dude.transform());
        EXPECT_NE(made, nullptr);
        DudeShield* shield = made->GetComponent<DudeShield>();
        // Both links are needed: the system times the shields it was given, and when a shield ends
        // the dude's own link must be cleared as well.
        dude.shield = shield;
        shields.AddShield(*shield);
        return *shield;
    }

    DudeShieldSystem shields;
};

enum class Hit { Direct, Circle, Box, Killer };

class ShieldAgainstEachKiller : public DudeShieldTest, public ::testing::WithParamInterface<Hit> {
protected:
    // One hit of the kind under test on a rider at the origin.
    void HitOnce(Dude& rider, DudeKillerSystem& killers) {
        switch (GetParam()) {
            case Hit::Direct:
                controller->KillDude(&rider, {0.0f, 0.0f}, true);
                break;
            case Hit::Circle:
                // Centred on the rider's collider, half a unit below the origin, rather than on
                // the rider.
                controller->KillDudeCircleArea({0.0f, -0.5f}, 1.0f);
                break;
            case Hit::Box:
                controller->KillDudeRectArea({0.0f, -0.5f}, {2.0f, 2.0f}, {0.0f, -5.0f}, 0.0f);
                break;
            case Hit::Killer:
                rider.transform().SetPosition({0.0f, 0.3f, 0.0f});
                stage::Physics2D::Simulate(Step);
                killers.Step(Step);
                // The rider is left far above the box, so the next hit has to move it back in
                // first. Physics steps do not use up the shield's time; only the shield system's
                // steps do.
                rider.transform().SetPosition({0.0f, 30.0f, 0.0f});  // out, to enter again
                stage::Physics2D::Simulate(Step);
                break;
        }
    }
};

TEST_P(ShieldAgainstEachKiller, AbsorbsHitsForItsTimeThenTheNextHitKills) {
    // The other kinds get no killer, so nothing but the hit under test can reach the rider.
    if (GetParam() == Hit::Killer) {
        MakeKiller(false);
    }
    Dude& rider = *MakeRiders({{0.0f, 0.0f}})[0];
    DudeKillerSystem killers;
    killers.Init(*controller);
    const stage::Ref<DudeShield> shield = &Shield(rider);

    HitOnce(rider, killers);
    EXPECT_FALSE(rider.killed);
    EXPECT_TRUE(shield->damageTaken);
    for (int i = 0; i < 4; ++i) {
        shields.Step(Step);  // 0.08 s of the 0.099999994
    }
    HitOnce(rider, killers);
    EXPECT_FALSE(rider.killed) << "a hit inside the shield's time";
    // The fifth step brings the total to 0.1 s and ends the shield. The second hit must not
    // restart the time, or the shield would still be there.
    shields.Step(Step);
    EXPECT_EQ(shields.ShieldCount(), 0);
    EXPECT_FALSE(rider.shield) << "the dude forgets its shield at once";
    HitOnce(rider, killers);
    EXPECT_TRUE(rider.killed);
}

std::string HitName(const ::testing::TestParamInfo<Hit>& hit) {
    // Indexed by the enumerator's value, so the names must keep the order of Hit: Box is 2 and
    // gives the third name.
    constexpr std::array<const char*, 4> Names{"Direct", "Circle", "Box", "Killer"};
    return Names[static_cast<size_t>(hit.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShieldAgainstEachKiller,
                         ::testing::Values(Hit::Direct, Hit::Circle, Hit::Box, Hit::Killer),
                         HitName);

TEST_F(DudeShieldTest, AResetEndsAShieldEvenOnADudeThatStays) {
    Dude& kept = *MakeDudes(1)[0];
    const stage::Ref<DudeShield> shield = &Shield(kept);
    // Marks the shield as already hit, so the reset is tried on one whose time is running.
    shield->damageTaken = true;
    shields.Reset();
    EXPECT_FALSE(kept.shield);
    Ride(kept, {0.0f, 0.0f});
    EXPECT_TRUE(controller->KillDude(&kept, {0.0f, 0.0f}, false));
}

TEST_F(DudeShieldTest, AShieldGoneWithItsDudeIsDroppedWithAnError) {
    Dude& rider = *MakeRiders({{0.0f, 0.0f}})[0];
    Shield(rider);
    // The shield is a child of the dude and goes with it, while the system still holds its entry;
    // the next step has to find it gone and drop it.
    stage::Destroy(rider.object());
    RunFrames(1);
    shields.Step(Step);
    EXPECT_EQ(shields.ShieldCount(), 0);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Shield is null!"), errors.end());
}

TEST_F(DudeKillerSystemTest, AKillerWithoutAColliderIsRefusedAtLoadNamingIt) {
    const nlohmann::json document = {
        {"objects", {{{"id", "bareSpikes"}, {"components", {{{"type", "DudeKiller"}}}}}}}};
    EXPECT_FALSE(stage::SceneLoader::Load(document, "spikes.json"));
    // Stops the test here if nothing was reported, because back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("spikes.json"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("bareSpikes"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("collider"), std::string::npos) << errors.back();
}
