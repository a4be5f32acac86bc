/*
 * Works out where waiting dudes are drawn so that a tightly slotted deck shows short columns
 * instead of one overlapping row. Arrange finds the deck under each dude, asks Offset for the
 * shift and hands it to the dude's view. The view also keeps the position and transform version of
 * the last check, which lets later calls skip dudes that stayed put.
 */
#include "dudes/DeckCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "platform/core/Object.h"

namespace {

// How far beyond its deck's slots, and how high above it, a dude still counts as on the deck.
constexpr float DeckReach = 0.5f;
constexpr float LandingHeight = 1.0f;

// Slot `slot`'s drawn place, relative to slot 0's.
stage::Vector2 Place(int slot, int depth) {
    const int column = slot / depth;
    const int place = slot % depth;
    return {-(static_cast<float>(column) * DeckCrowd::ColumnSpacing +
              static_cast<float>(place) * DeckCrowd::DepthShift),
            static_cast<float>(place) * DeckCrowd::DepthRise};
}

// Whether `transform` or one above it changed after the global transform version `version`.
bool ChangedSince(const stage::Transform& transform, uint64_t version) {
    // Parents count too, because moving one moves the dude with it.
    for (const stage::Transform* t = &transform; t != nullptr; t = t->parent()) {
        if (t->version() > version) {
            return true;
        }
    }
    return false;
}

}  // namespace

stage::Vector2 DeckCrowd::Offset(float along, float deckWidth, int slotsPerRow) {
    if (slotsPerRow <= 0 || deckWidth <= 0.0f) {
        return stage::Vector2::zero();
    }
    const float slotSpacing = deckWidth / static_cast<float>(slotsPerRow);
    if (slotSpacing >= ColumnSpacing) {
        return stage::Vector2::zero();  // the slots themselves leave room enough
    }
    // With a width of 3 and 20 slots, the spacing is 0.15, giving 7 columns; the depth rounds up
    // to 3, so the 21 places hold every slot.
    const int columns = std::max(1, static_cast<int>(deckWidth / ColumnSpacing));
    const int depth = (slotsPerRow + columns - 1) / columns;
    const float slot = std::clamp(along / slotSpacing, 0.0f, static_cast<float>(slotsPerRow - 1));
    const int before = static_cast<int>(std::floor(slot));
    const float between = slot - static_cast<float>(before);
    const stage::Vector2 drawn = stage::Vector2::Lerp(
        Place(before, depth), Place(std::min(before + 1, slotsPerRow - 1), depth), between);
    // Place measures from slot 0, while the dude already stands `along` left of it, so that
    // distance is added back. In the example above, 0.6 along is slot 4, drawn at (-0.53, 0.3),
    // which gives an offset of (0.07, 0.3).
    return drawn + stage::Vector2(std::max(along, 0.0f), 0.0f);
}

void DeckCrowd::Arrange(const DudeList& dudes, std::span<const stage::Ref<CheckPoint>> decks) {
    for (const DudeNode* node = dudes.First(); node != nullptr; node = node->Next()) {
        const Dude* dude = node->value.Get();
        DudeView* view = dude != nullptr ? dude->view.Get() : nullptr;
        if (view == nullptr || view->Mode() != DudeView::DudeMode::Waiting) {
            continue;
        }
        const stage::Transform& place = dude->transform();
        if (view->crowdPlacedAt && !ChangedSince(place, view->crowdCheckedAt)) {
            continue;  // nothing that places it changed since it was found in its place
        }
        const stage::Vector2 at = place.position().xy();
        // Renewed even when the position turns out unchanged, so the same transform change is not
        // looked at again on the next call.
        view->crowdCheckedAt = stage::Transform::GlobalVersion();
        if (view->crowdPlacedAt == at) {
            continue;  // standing still in its place
        }
        stage::Vector2 offset = stage::Vector2::zero();
        for (const stage::Ref<CheckPoint>& deckRef : decks) {
            const CheckPoint* deck = deckRef.Get();
            if (deck == nullptr) {
                continue;
            }
            const stage::Vector2 fromSlot0 = at - deck->DudePos();
            const float height = std::abs(fromSlot0.y);
            if (fromSlot0.x > DeckReach || fromSlot0.x < -deck->deckWidth - DeckReach ||
                height >= LandingHeight) {
                continue;
            }
            // Offset counts leftwards as positive, hence the minus. Half a unit above or below the
            // deck, the shift is halved.
            offset = Offset(-fromSlot0.x, deck->deckWidth, deck->dudeRowNumber) *
                     (1.0f - height / LandingHeight);
            // The first deck in the list that fits decides, even if another overlaps it.
            break;
        }
        view->SetBodyOffset(offset);
        view->crowdPlacedAt = at;
    }
}
