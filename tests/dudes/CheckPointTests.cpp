#include <gtest/gtest.h>

#include "dudes/CheckPointSystem.h"
#include "dudes/DudeWorld.h"

namespace {

class CheckPointTest : public DudeWorld {};

// The template puts deck slot 0 at (1.45, 0) from the checkpoint, with deckWidth 3 and 20 slots.
TEST_F(CheckPointTest, DeckSlotsRunLeftAndWrapAfterARow) {
    CheckPoint& cp = PlaceCheckPoint({-1.45f, 0});
    ASSERT_FLOAT_EQ(cp.deckWidth, 3.0f);
    ASSERT_EQ(cp.dudeRowNumber, 20);
    const struct {
        int slot;
        stage::Vector2 pos;
    } cases[] = {{0, {0, 0}}, {1, {-0.15f, 0}}, {19, {-2.85f, 0}}, {20, {0, 0}}, {21, {-0.15f, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_VEC2_NEAR(c.pos, cp.GetDudePos(c.slot), 1e-5f);
    }
}

TEST_F(CheckPointTest, StartCheckPointRequiresItsOwnDudesAndCountsThem) {
    CheckPoint& start = PlaceCheckPoint({0, 0}, CheckPoint::Type::Start, 12);
    EXPECT_EQ(start.requiredDudeNumber, 12);

    start.arrivedDudeNumber = 0;
    MakeDudeController().ResetAndCreateDudes(12, start, true);
    RunFrames(1);
    EXPECT_EQ(start.remainingDudeNumberText->text, "12/12");
    EXPECT_EQ(start.remainingDudeNumberText->sortingLayerName(), "Collectable");
}

// Arrivals and departures share one pitch counter: departures climb from 0.8 in steps of 0.01 and
// wrap after 50; arrivals take the counter, then step it down, wrapping below 0 to 50.
// The text is written only when a counter changed; every change still shows by the next frame.
TEST_F(CheckPointTest, CountTextFollowsEveryChangeOfTheCounters) {
    CheckPoint& cp = PlaceCheckPoint({0, 0});
    cp.requiredDudeNumber = 5;
    RunFrames(1);
    EXPECT_EQ(cp.remainingDudeNumberText->text, "0/5");
    const struct {
        int arrived;
        int required;
        const char* shown;
    } changes[] = {{1, 5, "1/5"}, {1, 5, "1/5"}, {0, 5, "0/5"}, {0, 3, "0/3"}, {3, 3, "3/3"}};
    for (const auto& change : changes) {
        cp.arrivedDudeNumberCounter = change.arrived;
        cp.requiredDudeNumber = change.required;
        RunFrames(1);
        EXPECT_EQ(cp.remainingDudeNumberText->text, change.shown);
    }
    // Switched off, the checkpoint stops following its counters for good.
    cp.SetEnabled(false);
    cp.arrivedDudeNumberCounter = 2;
    RunFrames(1);
    cp.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(cp.remainingDudeNumberText->text, "3/3");
}

TEST_F(CheckPointTest, DeckSoundsFollowThePitchCounter) {
    struct Case {
        const char* name;
        int startCounter;
        std::vector<bool> enters;
        std::vector<float> pitches;
    };
    const Case cases[] = {
        {"arrivals on a fresh deck", 0, {true, true, true}, {0.8f, 1.3f, 1.29f}},
        {"departures on a fresh deck", 0, {false, false, false}, {0.8f, 0.81f, 0.82f}},
        {"departures wrap after 50", 49, {false, false, false}, {1.29f, 0.8f, 0.81f}},
        {"a departure then an arrival", 0, {false, true, true}, {0.8f, 0.81f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckPoint& cp = PlaceCheckPoint({0, 0});
        cp.pitchCounter = c.startCounter;
        for (size_t i = 0; i < c.enters.size(); ++i) {
            cp.StartScaleEffect(c.enters[i]);
            EXPECT_NEAR(cp.audioSource->pitch(), c.pitches[i], 1e-5f) << "sound " << i;
        }
    }
}

TEST_F(CheckPointTest, ScaleBumpPeaksAtHalfTimeAndRestartsFromFullSize) {
    CheckPoint& cp = PlaceCheckPoint({0, 0});
    stage::Transform& cabin = cp.cabinSpriteRenderer->transform();

    cp.StartScaleEffect(true);
    RunFrames(7);
    ASSERT_GT(cabin.localScale().x, 1.05f);

    // A second dude before the first bump ends: the cabin snaps back and bumps afresh.
    cp.StartScaleEffect(true);
    EXPECT_FLOAT_EQ(cabin.localScale().x, 1.0f);
    float peak = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        peak = std::max(peak, cabin.localScale().x);
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(cabin.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(cabin.localScale().y, 1.0f, 1e-4f);
}

// The next checkpoint is the first foreign cabin inside the frame; an end checkpoint has none,
// and a checkpoint that only sees its own cabin ends up as its own next one.
TEST_F(CheckPointTest, NextCheckPointIsTheFirstOtherCabinInTheFrame) {
    CheckPoint& first = PlaceCheckPoint({0, 0});
    CheckPoint& second = PlaceCheckPoint({10, -5});
    CheckPoint& end = PlaceCheckPoint({20, -10}, CheckPoint::Type::End);
    CheckPoint& alone = PlaceCheckPoint({100, 100});
    alone.bounds = {0, -1, 5, 4};
    RunFrames(1);

    EXPECT_EQ(first.nextCheckPoint.Get(), &second);
    EXPECT_EQ(second.nextCheckPoint.Get(), &end);
    EXPECT_FALSE(end.nextCheckPoint);
    EXPECT_EQ(alone.nextCheckPoint.Get(), &alone);
}

TEST_F(CheckPointTest, ShineFadesOnceReached) {
    CheckPoint& cp = PlaceCheckPoint({0, 0});
    RunFrames(12);
    EXPECT_FLOAT_EQ(cp.shining, 1.0f);
    cp.SetReached(true);
    RunFrames(11);
    EXPECT_NEAR(cp.shining, 0.0f, 1e-5f);
    EXPECT_NEAR(cp.shineMaterial->GetColor("_ShineColor").a, 0.0f, 1e-5f);
    cp.SetReached(false);  // a restart: it shines again
    RunFrames(11);
    EXPECT_NEAR(cp.shineMaterial->GetColor("_ShineColor").a, 1.0f, 1e-5f);
    // The copy is the checkpoint's own.
    EXPECT_EQ(cp.cabinSpriteRenderer->sharedMaterial(), cp.shineMaterial);
    EXPECT_NE(PlaceCheckPoint({30, 0}).shineMaterial, cp.shineMaterial);
}

TEST_F(CheckPointTest, SystemFindsStartAndEnd) {
    PlaceCheckPoint({0, 0}, CheckPoint::Type::End);
    CheckPoint& start = PlaceCheckPoint({10, 0}, CheckPoint::Type::Start);
    CheckPoint& end = PlaceCheckPoint({20, 0}, CheckPoint::Type::End);
    CheckPoint& middle = PlaceCheckPoint({30, 0});
    CheckPointSystem system;
    system.Init();
    EXPECT_EQ(system.checkPoints.size(), 4u);
    EXPECT_EQ(system.checkPointStart.Get(), &start);
    EXPECT_EQ(system.checkPointEnd.Get(), &end);  // the last of its type
    middle.playerArrived = end.playerArrived = true;
    EXPECT_EQ(system.GetArrivedCheckPointNumber(), 2);
}

}  // namespace
