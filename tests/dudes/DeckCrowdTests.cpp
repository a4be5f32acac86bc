#include "dudes/DeckCrowd.h"

#include <gtest/gtest.h>

#include "dudes/DudeWorld.h"

namespace {

using stage::Vector2;

// The default deck: 20 slots 0.15 apart in 3 units, drawn as 7 columns 3 deep.
TEST(DeckCrowd, DrawsTheSlotsAsShortColumns) {
    struct Case {
        const char* what;
        float along;
        Vector2 offset;
    };
    const Case cases[] = {
        {"slot 0 stays", 0.0f, {0, 0}},
        {"slot 1 stands behind slot 0", 0.15f, {0.02f, 0.3f}},
        {"slot 2 further back", 0.3f, {0.04f, 0.6f}},
        {"slot 3 heads the next column", 0.45f, {0.05f, 0}},
        {"slot 19, the last", 2.85f, {0.32f, 0.3f}},
        {"half way from slot 0 to slot 1", 0.075f, {0.01f, 0.15f}},
        {"right of slot 0", -0.3f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_VEC2_NEAR(c.offset, DeckCrowd::Offset(c.along, 3.0f, 20), 1e-5f);
    }
}

// Every slot gets its own place on the deck, none hidden right behind another.
TEST(DeckCrowd, EverySlotIsDrawnApartAndOnTheDeck) {
    for (const auto& [deckWidth, slots] :
         {std::pair{3.0f, 20}, std::pair{2.2f, 12}, std::pair{5.0f, 10}, std::pair{1.0f, 8}}) {
        SCOPED_TRACE(std::to_string(deckWidth) + " wide, " + std::to_string(slots) + " slots");
        const float spacing = deckWidth / static_cast<float>(slots);
        std::vector<Vector2> drawn;
        for (int slot = 0; slot < slots; ++slot) {
            const float along = spacing * static_cast<float>(slot);
            drawn.push_back(Vector2(-along, 0) + DeckCrowd::Offset(along, deckWidth, slots));
            EXPECT_LE(drawn.back().x, 1e-5f);
            EXPECT_GE(drawn.back().x, -deckWidth - 1e-5f);
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                EXPECT_GE(Vector2::Distance(drawn[i], drawn[j]), 0.3f) << i << " and " << j;
            }
        }
    }
}

class DeckCrowdTest : public DudeWorld {};

// Waiting dudes on a deck are drawn in their crowd places; they still stand in their slots.
TEST_F(DeckCrowdTest, WaitingDudesStandInTheirSlotsButAreDrawnInTheCrowd) {
    CheckPoint& start = PlaceCheckPoint({0, 0}, CheckPoint::Type::Start, 5);
    DudeController& controller = MakeDudeController();
    RunFrames(1);
    controller.ResetAndCreateDudes(5, start, true);
    RunFrames(1);
    int slot = 4;  // the first node stands in the highest slot
    for (const DudeNode* node = controller.dudes.First(); node != nullptr; node = node->Next()) {
        const Dude& dude = *node->value;
        const float along =
            start.deckWidth / static_cast<float>(start.dudeRowNumber) * static_cast<float>(slot);
        EXPECT_VEC2_NEAR(start.GetDudePos(slot), dude.transform().position().xy(), 1e-5f);
        EXPECT_VEC2_NEAR(DeckCrowd::Offset(along, start.deckWidth, start.dudeRowNumber),
                         dude.view->dudeSpriteRender->transform().localPosition().xy(), 1e-5f);
        --slot;
    }

    // Moved to another slot, a dude takes that slot's place in the crowd.
    Dude& front = *controller.dudes.Last()->value;
    front.transform().SetPosition(stage::Vector3(start.GetDudePos(3)));
    RunFrames(1);
    const float along = start.deckWidth / static_cast<float>(start.dudeRowNumber) * 3.0f;
    EXPECT_VEC2_NEAR(DeckCrowd::Offset(along, start.deckWidth, start.dudeRowNumber),
                     front.view->dudeSpriteRender->transform().localPosition().xy(), 1e-5f);
}

// A dude is placed again when anything that places it changed: its own transform, one above it,
// or its mode.
TEST_F(DeckCrowdTest, DudesArePlacedAgainWhenTheirPlaceOrModeChanged) {
    CheckPoint& start = PlaceCheckPoint({0, 0}, CheckPoint::Type::Start, 2);
    DudeController& controller = MakeDudeController();
    stage::Transform& container = stage::Object::Create("Dudes").transform();
    controller.dudeContainer = &container;
    RunFrames(1);
    controller.ResetAndCreateDudes(2, start, true);
    Dude& back = *controller.dudes.First()->value;  // in slot 1
    const stage::Transform& body = back.view->dudeSpriteRender->transform();
    auto drawnAt = [&](int slot) {
        const float along =
            start.deckWidth / static_cast<float>(start.dudeRowNumber) * static_cast<float>(slot);
        return DeckCrowd::Offset(along, start.deckWidth, start.dudeRowNumber);
    };
    RunFrames(1);
    EXPECT_VEC2_NEAR(drawnAt(1), body.localPosition().xy(), 1e-5f);

    const float slotWidth = start.deckWidth / static_cast<float>(start.dudeRowNumber);
    container.SetPosition({-slotWidth, 0, 0});  // the whole line one slot further back
    RunFrames(1);
    EXPECT_VEC2_NEAR(drawnAt(2), body.localPosition().xy(), 1e-5f);

    back.view->SetModeSlide();
    back.view->SetModeWait();  // the body back on the place, where it stands unmoved
    RunFrames(1);
    EXPECT_VEC2_NEAR(drawnAt(2), body.localPosition().xy(), 1e-5f);
}

}  // namespace
