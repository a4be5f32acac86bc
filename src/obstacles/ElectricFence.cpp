/*
 * Runs one fence: a clock that may switch it on and off, a ray between its two nodes that looks
 * for a dude, and the drawing of the line. Step does these in that order, so the ray and both
 * lines follow the state the clock has just set. The result is left in CollidingWithPlayer and
 * dude for the caller to read after Step.
 */
#include "obstacles/ElectricFence.h"

#include <cmath>
#include <vector>

#include "dudes/Dude.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "services/SoundManager.h"

using stage::Vector2;
using stage::Vector3;

void ElectricFence::Fields(stage::FieldVisitor& f) {
    f("node1", node1);
    f("node2", node2);
    f("dudeMask", dudeMask);
    f("lineRenderer", lineRenderer);
    f("idleLine", idleLine);
    f("periodic", periodic);
    f("activePeriodDuration", activePeriodDuration);
    f("inactivePeriodDuration", inactivePeriodDuration);
    f("electricColor", electricColor);
    f("periodicElectricColor", periodicElectricColor);
    f("audioSource", audioSource);
    f("zapClip", zapClip);
    if (!node1 || !node2 || !lineRenderer) {
        throw stage::LoadError(
            "an electric fence needs \"node1\", \"node2\" and a \"lineRenderer\"");
    }
    // A period of no length would flip the fence for ever within one step.
    if (periodic && (!(activePeriodDuration > 0.0f) || !(inactivePeriodDuration > 0.0f) ||
                     !std::isfinite(activePeriodDuration + inactivePeriodDuration))) {
        throw stage::LoadError("a periodic fence's periods must be numbers above 0");
    }
}

void ElectricFence::Awake() {
    const stage::Color color = periodic ? periodicElectricColor : electricColor;
    if (periodic) {
        // A periodic fence begins with a full active period, since active starts out true.
        timer = activePeriodDuration;
    }
    lineRenderer->startColor = color;
    lineRenderer->endColor = color;
}

void ElectricFence::Step(float /*deltaTime*/) {
    if (periodic) {
        timer -= stage::Time::fixedDeltaTime();
        if (timer < 0.0f) {
            active = !active;
            // Adding to the timer instead of setting it carries the overshoot into the next
            // period, so the rhythm does not drift. With 0.01 left and a step of 0.02 the timer
            // falls to -0.01, and a 0.5 period then starts at 0.49.
            timer += active ? activePeriodDuration : inactivePeriodDuration;
        }
    }
    lineRenderer->SetEnabled(active);
    if (active) {
        SendRay();
    } else {
        // No ray is cast while the fence is off, so the last hit must be cleared here or it would
        // go on killing.
        CollidingWithPlayer = false;
    }
    UpdateLineRenderer(node1->position().xy(), node2->position().xy());
    if (idleLine) {
        // The two lines take turns: the wire shows exactly while the crackling line is hidden.
        idleLine->SetEnabled(!active);
        idleLine->SetPositionCount(2);
        idleLine->SetPosition(0, node1->position());
        idleLine->SetPosition(1, node2->position());
    }
}

void ElectricFence::SendRay() {
    const Vector2 start = node1->position().xy();
    const Vector2 toEnd = node2->position().xy() - start;
    const stage::RaycastHit2D hit =
        stage::Physics2D::Raycast(start, toEnd.normalized(), toEnd.magnitude(), dudeMask);
    CollidingWithPlayer = static_cast<bool>(hit);
    // Refreshed with every ray, so a miss also forgets the dude of an earlier step.
    dude = hit ? hit.collider->GetComponent<Dude>() : nullptr;
}

// Redrawn every step with fresh jitter, so the fence crackles.
void ElectricFence::UpdateLineRenderer(Vector2 startPos, Vector2 endPos) {
    const int n = static_cast<int>(4.0f * Vector2::Distance(startPos, endPos));
    // About four points per unit, and never fewer than the two ends. A length of 3 gives 12
    // points, 10 of them jittered; a length of 0.7 gives n = 2 and a straight line. This also
    // keeps count - 1 above 0 for the division below.
    const int count = n < 3 ? 2 : n;
    const Vector2 p = Vector2::Perpendicular((startPos - endPos).normalized());
    lineRenderer->SetPositionCount(count);
    lineRenderer->SetPosition(0, Vector3(startPos));
    for (int i = 1; i < count - 1; ++i) {
        // The ends are left out of the loop, so the line stays fixed to its nodes while the points
        // between move up to 0.1 sideways.
        const float along = static_cast<float>(i) / static_cast<float>(count - 1);
        const Vector2 point =
            startPos + (endPos - startPos) * along + p * stage::Random::Range(-0.1f, 0.1f);
        lineRenderer->SetPosition(i, Vector3(point));
    }
    lineRenderer->SetPosition(count - 1, Vector3(endPos));
}

void ElectricFence::Zap() {
    if (SoundManager::SoundOn() && audioSource && zapClip) {
        audioSource->PlayOneShot(zapClip);
    }
}
