#include "dudes/Dude.h"

#include "dudes/DudeDetachablePart.h"
#include "dudes/DudePathFollower.h"
#include "framework/MorEasing.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"

void Dude::Fields(stage::FieldVisitor& f) {
    f("view", view);
    f("dudeDetachablePart", dudeDetachablePart);
    f("pathFollower", pathFollower);
}

void Dude::UpdatePos(stage::Vector2 pos, float duration) {
    StopUpdatePos();
    placementRoutine = StartSequence(PlacementMove(pos, duration));
}

void Dude::StopUpdatePos() {
    if (placementRoutine) {
        StopSequence(placementRoutine);
        placementRoutine = {};
    }
}

DudeView::DudeMode Dude::Mode() const {
    return view ? view->Mode() : DudeView::DudeMode::Waiting;
}

// Counts fixed steps rather than reading the clock, so a move lasts the same number of steps on
// every machine. The last position set is that of the last elapsed time within `duration`; the
// dude is not snapped onto `pos` afterwards.
stage::Sequence Dude::PlacementMove(stage::Vector2 pos, float duration) {
    const stage::Vector2 start = transform().position().xy();
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        const float t = duration > 0.0f ? stage::Mathf::Clamp01(elapsed / duration) : 1.0f;
        const stage::Vector2 p =
            Morva::MorEasing::Interpolate(start, pos, t, Morva::MorEasing::SmoothStop2);
        transform().SetPosition(stage::Vector3(p));
        elapsed += stage::Time::fixedDeltaTime();
        co_await stage::WaitFixedEnd{};
    }
    placementRoutine = {};
}
