#pragma once

#include <span>

#include "dudes/DudeList.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"

class CheckPoint;

// The deck's slots lie a few hundredths of a unit apart (twenty in three units), so dudes that
// stand in them would be drawn one behind the other, each hiding the next. Drawn, a deck's dudes
// stand in short columns instead: slot 0 at the front of the first column, the next slots behind
// it, a little higher and to the left, then the next column. Dudes keep their slots (the counts,
// the queue and what hits them are unchanged); only where their bodies are drawn moves.
namespace DeckCrowd {

inline constexpr float ColumnSpacing = 0.4f;  // one face's width between columns
inline constexpr float DepthRise = 0.3f;      // each place further back stands this much higher
inline constexpr float DepthShift = 0.13f;    // and this much to the left, between the heads

// Where a dude `along` units to the left of slot 0 is drawn, relative to where it stands, on a
// deck of `deckWidth` with `slotsPerRow` slots. Between two slots (a dude gliding up the queue)
// the drawing glides between their places; right of slot 0 it is drawn where it stands.
stage::Vector2 Offset(float along, float deckWidth, int slotsPerRow);

// Draws every waiting dude of `dudes` in its place in the crowd of the deck it stands on (or is
// landing on: the place fades in over the last unit above the deck). Dudes away from every deck
// are drawn where they stand. A dude that has not moved since it was last placed keeps its place.
void Arrange(const DudeList& dudes, std::span<const stage::Ref<CheckPoint>> decks);

}  // namespace DeckCrowd
