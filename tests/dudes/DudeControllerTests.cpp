/*
 * Checks how the controller fills, refills and orders its linked list of dudes, and how a single
 * dude changes mode and moves. ResetAndCreateDudes is tested in its two forms: with true it
 * replaces the whole line, with false it keeps the waiting dudes and adds new ones in front. List
 * order, deck slot and the checkpoint's arrival counters have to agree after either call. The
 * remaining tests cover adding at both ends, the sprites of each mode and interrupted placement
 * moves.
 */
#include <gtest/gtest.h>

#include "dudes/DudeView.h"
#include "dudes/DudeWorld.h"

namespace {

using Mode = DudeView::DudeMode;

class DudeControllerTest : public DudeWorld {};

TEST_F(DudeControllerTest, FreshAttemptQueuesNewDudesFromSlotZeroBackwards) {
    CheckPoint& start = PlaceCheckPoint({0, 0}, CheckPoint::Type::Start);
    DudeController& controller = MakeDudeController();

    // A fresh attempt returns no node, unlike a continue that makes dudes, which returns the one
    // to send first.
    EXPECT_EQ(controller.ResetAndCreateDudes(5, start, true), nullptr);

    const std::vector<Dude*> dudes = DudesInOrder(controller);
    ASSERT_EQ(dudes.size(), 5u);
    for (size_t i = 0; i < dudes.size(); ++i) {
        SCOPED_TRACE(i);
        // The list runs from the back of the line to the front: with 5 dudes, index 0 stands in
        // slot 4 and index 4 in slot 0.
        EXPECT_VEC2_NEAR(start.GetDudePos(4 - static_cast<int>(i)), PositionOf(*dudes[i]), 1e-5f);
        EXPECT_EQ(dudes[i]->Mode(), Mode::Waiting);
        // Each dude points at its own list node and the node points back at it; the two links must
        // stay in step.
        EXPECT_EQ(dudes[i]->node->value.Get(), dudes[i]);
        // Later dudes are drawn over earlier ones.
        EXPECT_EQ(dudes[i]->view->dudeSpriteRender->sortingOrder, static_cast<int>(i));
        EXPECT_TRUE(dudes[i]->view->dudeType);
    }
    // Dudes created on the deck count as arrived at once, in both counters.
    EXPECT_EQ(start.arrivedDudeNumber, 5);
    EXPECT_EQ(start.arrivedDudeNumberCounter, 5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DudeControllerTest, FreshAttemptReplacesEveryDude) {
    CheckPoint& start = PlaceCheckPoint({0, 0}, CheckPoint::Type::Start);
    DudeController& controller = MakeDudeController();
    controller.ResetAndCreateDudes(2, start, true);
    const std::vector<Dude*> before = DudesInOrder(controller);
    // One dude slides and the other waits, so the test shows that a fresh attempt keeps neither.
    before.front()->view->SetModeSlide();
    // These references read as empty once their dude is destroyed. The plain pointers in before
    // would dangle, so they are not used after the reset.
    std::vector<stage::Ref<Dude>> old(before.begin(), before.end());

    controller.ResetAndCreateDudes(3, start, true);
    RunFrames(1);

    EXPECT_EQ(controller.dudes.Count(), 3);
    for (const auto& dude : old) {
        EXPECT_FALSE(dude);
    }
}

// Continuing from a checkpoint: sliding dudes go, waiting ones stay at the end of the list, new
// ones come in at the start in slots 0, 1, 2 and the first made is the first to send.
TEST_F(DudeControllerTest, ContinueKeepsWaitingDudesAndPutsNewOnesFirst) {
    struct Case {
        int nDudes;
        int expectedCount;
    };
    // Three dudes are made and one is set sliding, which leaves two waiting. Adding 3 gives 5 in
    // the list; adding 0 leaves 2.
    for (const Case c : {Case{3, 5}, Case{0, 2}}) {
        SCOPED_TRACE(c.nDudes);
        // Each case starts from an empty engine, so no dudes or checkpoints carry over from the
        // case before.
        stage::Engine::Reset();
        CheckPoint& cp = PlaceCheckPoint({0, 0});
        DudeController& controller = MakeDudeController();
        controller.ResetAndCreateDudes(3, cp, true);
        const std::vector<Dude*> firstDudes = DudesInOrder(controller);
        stage::Ref<Dude> sliding = firstDudes[0];
        sliding->view->SetModeSlide();
        const stage::Ref<Dude> kept1 = firstDudes[1];
        const stage::Ref<Dude> kept2 = firstDudes[2];
        // Cleared so that the checks below see only what the continue adds: the counters end at
        // nDudes, without the two kept dudes.
        cp.arrivedDudeNumber = cp.arrivedDudeNumberCounter = 0;

        DudeNode* first = controller.ResetAndCreateDudes(c.nDudes, cp, false);
        RunFrames(1);

        EXPECT_FALSE(sliding);
        const std::vector<Dude*> dudes = DudesInOrder(controller);
        // Stops the test on a wrong count, since the indexing from the end below needs at least
        // two entries.
        ASSERT_EQ(static_cast<int>(dudes.size()), c.expectedCount);
        EXPECT_EQ(dudes[dudes.size() - 2], kept1.Get());
        EXPECT_EQ(dudes.back(), kept2.Get());
        EXPECT_EQ(cp.arrivedDudeNumber, c.nDudes);
        EXPECT_EQ(cp.arrivedDudeNumberCounter, c.nDudes);
        // With nothing made there is no node to send, and index 2 below would lie past the two
        // kept dudes.
        if (c.nDudes == 0) {
            EXPECT_EQ(first, nullptr);
            continue;
        }
        ASSERT_NE(first, nullptr);
        // Each new dude goes in at the head of the list, pushing the earlier ones back. The first
        // made therefore ends at index 2, just before the kept ones.
        EXPECT_EQ(first->value.Get(), dudes[2]);
        for (int slot = 0; slot < 3; ++slot) {
            // Slot 0 is index 2, slot 1 is index 1 and slot 2 is index 0, so the front slot is
            // nearest the kept dudes.
            const Dude& made = *dudes[static_cast<size_t>(2 - slot)];
            EXPECT_VEC2_NEAR(cp.GetDudePos(slot), PositionOf(made), 1e-5f);
            EXPECT_EQ(made.Mode(), Mode::Waiting);
        }
    }
}

// The number in a name is the list's size at creation, not a position: the dude added second is
// "Dude 1" although it stands first.
TEST_F(DudeControllerTest, AddedDudesAreNamedByTheCountBeforeThem) {
    DudeController& controller = MakeDudeController();
    Dude* last = controller.AddDudeLast(nullptr, 0);
    Dude* first = controller.AddDudeFirst(nullptr, 1);
    ASSERT_TRUE(last != nullptr && first != nullptr);
    EXPECT_EQ(last->object().name(), "Dude 0");
    EXPECT_EQ(first->object().name(), "Dude 1");
    EXPECT_EQ(controller.dudes.First()->value.Get(), first);
    EXPECT_EQ(controller.dudes.Last()->value.Get(), last);
    EXPECT_EQ(first->node, controller.dudes.First());
}

TEST_F(DudeControllerTest, ModesSwapSpritesAndNeedNoEffect) {
    CheckPoint& cp = PlaceCheckPoint({0, 0});
    DudeController& controller = MakeDudeController();
    controller.ResetAndCreateDudes(1, cp, true);
    DudeView& view = *controller.dudes.First()->value->view;
    ASSERT_TRUE(view.dudeType);
    // The type has no effect template, so the mode changes below also show that a view works
    // without one and leaves its effect empty.
    ASSERT_FALSE(view.dudeType->effectTemplate.IsSet());

    view.SetModeSlide();
    EXPECT_EQ(view.Mode(), Mode::Sliding);
    EXPECT_EQ(view.dudeSpriteRender->sprite, view.dudeType->dudeSlidingSprite);
    view.SetModeWait();
    EXPECT_EQ(view.Mode(), Mode::Waiting);
    EXPECT_EQ(view.dudeSpriteRender->sprite, view.dudeType->dudeWaitingModeSprite);
    EXPECT_FALSE(view.effect);
    EXPECT_EQ(view.dudeSpriteRender->color, view.dudeType->dudeColor);
}

// A new placement move replaces the running one and starts from wherever the dude then is.
TEST_F(DudeControllerTest, SecondPlacementMoveStartsWhereTheFirstStopped) {
    DudeController& controller = MakeDudeController();
    Dude& dude = *controller.AddDudeLast(nullptr, 0);
    dude.transform().SetPosition({0, 0, 0});

    dude.UpdatePos({1, 0}, 0.1f);
    // Starting a move does not shift the dude by itself; the position changes only as frames run.
    EXPECT_VEC2_NEAR(stage::Vector2(0, 0), PositionOf(dude), 1e-6f);
    RunFrames(2);
    const stage::Vector2 stoppedAt = PositionOf(dude);
    // The dude must be strictly between start and target, or the second move would not interrupt
    // anything.
    ASSERT_GT(stoppedAt.x, 0.0f);
    ASSERT_LT(stoppedAt.x, 1.0f);

    dude.UpdatePos({0, 1}, 0.1f);
    // Replacing the move leaves the dude where it was, with no jump back to the old start or on to
    // the old target.
    EXPECT_VEC2_NEAR(stoppedAt, PositionOf(dude), 1e-6f);
    RunFrames(10);
    EXPECT_FALSE(dude.placementRoutine);
    // Returning to x = 0 shows that the first move, which pulled towards x = 1, has really
    // stopped. The tolerance allows for a small remainder at the end of the move.
    EXPECT_NEAR(PositionOf(dude).x, 0.0f, 0.05f);
    EXPECT_NEAR(PositionOf(dude).y, 1.0f, 0.05f);
}

}  // namespace
