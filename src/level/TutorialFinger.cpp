/*
 * Three sequences share the progress inputNPos and the flag inputStarted. TrackInput turns the
 * player's finger into progress, MoveFinger runs the hand ahead of it and redraws the remaining
 * line, and PressFingerAnimation poses the hand while no finger is tracing. When progress passes
 * TracedFraction, MoveFinger snaps it to 1 and raises stopSendingInput; the next ReadInput then
 * marks the movement completed, which also ends TrackInput. Awake must run first, since it
 * measures the path and builds the interpolations the others use.
 */
#include "level/TutorialFinger.h"

#include <algorithm>
#include <limits>

#include "framework/MorEasing.h"
#include "framework/MorInput.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "rope/MorMath.h"

using Morva::MorEasing;
using Morva::MorInput;
using stage::Vector2;
using stage::Vector3;

namespace {

Vector2 ClosestOnSegment(Vector2 pos, Vector2 from, Vector2 to) {
    const Vector3 c = MorMath::GetClosestPointOnLineSegment(
        {pos.x, pos.y, 0.0f}, {from.x, from.y, 0.0f}, {to.x, to.y, 0.0f});
    return {c.x, c.y};
}

}  // namespace

void TutorialFinger::Fields(stage::FieldVisitor& fields) {
    fields("path", path);
    fields("speed", speed);
    fields("fingerDistance", fingerDistance);
    fields("fingerTransform", fingerTransform);
    fields("lineRenderer", lineRenderer);
    fields("handSprite", handSprite);
    fields("pressedHandSprite", pressedHandSprite);
    fields("handSpriteRenderer", handSpriteRenderer);
    fields("tapAndHold", tapAndHold);
}

void TutorialFinger::Awake() {
    // Measured only here, so a path changed later needs a new sum, or the fractions no longer
    // match it.
    pathLength = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) {
        pathLength += Vector2::Distance(path[i - 1], path[i]);
    }
    if (fingerTransform && !path.empty()) {
        fingerTransform->SetPosition({path[0].x, path[0].y, 0.0f});
    }
    const Vector3 handAt =
        handSpriteRenderer ? handSpriteRenderer->transform().localPosition() : Vector3{};
    scaleInter.emplace(Vector3::one(), Vector3{PressedScale, PressedScale, PressedScale},
                       MorEasing::GetEasingFunction(MorEasing::Ease::SmoothStop2));
    // The authored local position is the t = 1 end of the slide; t = 0 lies PressDownOffset below
    // it.
    localPosInter.emplace(handAt + Vector3{0.0f, -PressDownOffset, 0.0f}, handAt,
                          MorEasing::GetEasingFunction(MorEasing::Ease::SmoothStop5));
}

void TutorialFinger::Start() {
    StartSequence(TrackInput());
    StartSequence(MoveFinger());
    StartSequence(PressFingerAnimation());
}

PlayerController::PlayerInput TutorialFinger::ReadInput() {
    // Built before the flag changes, so the read that sees stopSendingInput still reports a held
    // finger at the path's end, and the one after it reports the finger up. Reading changes state
    // here.
    const PlayerController::PlayerInput read{!fingerMovementCompleted, GetPos(inputNPos)};
    if (stopSendingInput) {
        fingerMovementCompleted = true;
    }
    return read;
}

// Path queries. A fraction f stands for the distance f * pathLength from the first point.

Vector2 TutorialFinger::GetPos(float normalizedPos) const {
    // With points (0,0), (3,0), (3,4) the length is 7, so 0.5 means 3.5: the first segment uses up
    // 3 and the remaining 0.5 gives (3, 0.5).
    float remaining = normalizedPos * pathLength;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 segment = path[i + 1] - path[i];
        const float length = segment.magnitude();
        if (length >= remaining) {
            return path[i] + segment.normalized() * remaining;
        }
        remaining -= length;
    }
    // Reached for a single point, or when the distance runs past the last segment, through
    // rounding for instance; an empty path gives the origin.
    return path.empty() ? Vector2{} : path.back();
}

// The same walk as GetPos, so both pick the same segment. Past the end it returns the last point's
// index, which starts no segment, and for an empty path -1, which is why callers clamp to 0.
int TutorialFinger::GetPathIdx(float normalizedPos) const {
    float remaining = normalizedPos * pathLength;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const float length = Vector2::Distance(path[i], path[i + 1]);
        if (length >= remaining) {
            return static_cast<int>(i);
        }
        remaining -= length;
    }
    return static_cast<int>(path.size()) - 1;
}

float TutorialFinger::GetNormalizedPos(Vector2 pos) const {
    float best = std::numeric_limits<float>::infinity();
    float result = 0.0f;
    float before = 0.0f;  // length of the segments before this one
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 c = ClosestOnSegment(pos, path[i], path[i + 1]);
        const float distance = (c - pos).sqrMagnitude();
        // Strictly less, so of two equally near segments the earlier one wins.
        if (distance < best) {
            best = distance;
            result = before + Vector2::Distance(c, path[i]);
        }
        before += Vector2::Distance(path[i], path[i + 1]);
    }
    // On the path (0,0), (3,0), (3,4) a finger at (4,1) is nearest to (3,1), 3 + 1 = 4 along,
    // which gives 4/7 or about 0.57. The test avoids dividing by zero when the path has no length.
    return pathLength > 0.0f ? result / pathLength : 0.0f;
}

// The progress follows the finger forward segment by segment, as long as the next segment comes
// no farther from the finger, so a path that doubles back cannot be skipped across.
float TutorialFinger::GetNextNormalizedPos(float normalizedPos, Vector2 pos) const {
    if (normalizedPos > SettledFraction) {
        return normalizedPos;
    }
    Vector2 bestPoint = GetPos(normalizedPos);
    float bestDistance = (bestPoint - pos).sqrMagnitude();
    // The search starts at the segment holding the progress, not at the first one, and stops at
    // the first segment that lies farther from the finger.
    for (size_t i = static_cast<size_t>(std::max(GetPathIdx(normalizedPos), 0));
         i + 1 < path.size(); ++i) {
        const Vector2 c = ClosestOnSegment(pos, path[i], path[i + 1]);
        const float distance = (c - pos).sqrMagnitude();
        // Greater by the smallest positive float or more means greater, also where denormals
        // flush to zero.
        if (distance > bestDistance) {
            break;
        }
        bestPoint = c;
        bestDistance = distance;
    }
    // The nearest point on the current segment may lie behind the progress when the finger moves
    // back; max keeps the progress where it was.
    return std::max(normalizedPos, GetNormalizedPos(bestPoint));
}

void TutorialFinger::UpdateLineRenderer() {
    if (!lineRenderer || path.empty()) {
        return;
    }
    const int a = std::max(GetPathIdx(inputNPos), 0);
    std::vector<Vector3> points;
    // Only points after the progress segment's start are still ahead. At 0.5 on the path (0,0),
    // (3,0), (3,4) the index is 1, so the line is (3,4), then (3, 0.5).
    for (int i = static_cast<int>(path.size()) - 1; i > a; --i) {
        points.emplace_back(path[static_cast<size_t>(i)].x, path[static_cast<size_t>(i)].y, 0.0f);
    }
    const Vector2 progress = GetPos(inputNPos);
    // The progress point must stay last: TrackInput measures the finger's distance from the line's
    // back position.
    points.emplace_back(progress.x, progress.y, 0.0f);
    lineRenderer->SetPositions(points);
}

// The sequences that run side by side while the path is traced.

stage::Sequence TutorialFinger::TrackInput() {
    inputNPos = 0.0f;
    while (!fingerMovementCompleted) {
        // The UI check applies to the press alone; a release counts wherever it happens.
        if (!MorInput::IsOnUI(-1) && MorInput::IsFingerDown()) {
            inputStarted = true;
        }
        const bool ended = MorInput::IsFingerUp();
        if (ended) {
            inputStarted = false;
        }
        const stage::Camera* camera = stage::Camera::main();
        // The release has been handled by now, so the frame in which the finger lifts no longer
        // moves the progress.
        if (!ended && inputStarted && camera != nullptr) {
            const Vector2 screen = MorInput::FingerScreenPos();
            const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
            const Vector2 p{world.x, world.y};
            // With no line drawn to measure from, the reach test is skipped. A finger out of reach
            // only pauses the progress; inputStarted stays set, so tracing resumes when it
            // returns.
            const bool farFromProgress =
                lineRenderer && lineRenderer->positionCount() > 0 &&
                Vector2::Distance(p, lineRenderer->positions().back().xy()) >= TrackingReach;
            if (!farFromProgress) {
                inputNPos = GetNextNormalizedPos(inputNPos, p);
            }
        }
        co_await stage::NextFrame{};
    }
}

// The hand runs ahead of the progress, pressed, up to fingerDistance, then runs back lifted at
// twice the speed; with no finger on the path it waits at the progress point.
stage::Sequence TutorialFinger::MoveFinger() {
    co_await stage::NextFrame{};
    fingerNPos = 0.0f;
    float s = speed;
    while (isActiveAndEnabled()) {
        fingerNPos += s * stage::Time::deltaTime();
        // The flag and the final progress are set without a wait between them, so ReadInput cannot
        // see one without the other. The hand and the line are hidden and the sequence ends for
        // good.
        if (inputNPos > TracedFraction) {
            stopSendingInput = true;
            if (fingerTransform) {
                fingerTransform->object().SetActive(false);
            }
            if (lineRenderer) {
                lineRenderer->SetEnabled(false);
            }
            inputNPos = 1.0f;
            co_return;
        }
        if (inputStarted) {
            // Falling behind the progress puts the hand back on it and turns it forward. At speed
            // 0.1, distance 0.1 and progress 0.3 it runs to just past 0.4 in about one second,
            // then returns in about half a second.
            if (inputNPos > fingerNPos) {
                s = speed;
                fingerNPos = inputNPos;
            }
            if (fingerNPos > inputNPos + fingerDistance) {
                // The speed stays negative over the following frames until the hand drops below
                // the progress.
                s = -2.0f * speed;
            }
            PoseHand(s < 0.0f ? 0.0f : 1.0f);
            ShowHand(s < 0.0f ? handSprite : pressedHandSprite);
        } else {
            fingerNPos = inputNPos;
        }
        if (fingerTransform) {
            const Vector2 at = GetPos(fingerNPos);
            fingerTransform->SetPosition({at.x, at.y, 0.0f});
        }
        UpdateLineRenderer();
        co_await stage::NextFrame{};
    }
}

// The idle hint before the player touches: the hand presses, holds, and lifts again.
stage::Sequence TutorialFinger::PressFingerAnimation() {
    while (isActiveAndEnabled()) {
        if (!inputStarted) {
            co_await Morva::MorSequences::PlayAnimationLoop(IdlePressDuration, [this](float n) {
                // Once tracing starts MoveFinger poses the hand, so the hint stops here instead of
                // competing with it.
                if (inputStarted) {
                    return false;
                }
                PoseHand(n);
                if (n > IdlePressedFrom) {
                    ShowHand(pressedHandSprite);
                }
                return true;
            });
            if (!inputStarted) {
                const float holdUntil = stage::Time::time() + IdlePressHold;
                co_await stage::WaitUntil{
                    [this, holdUntil] { return inputStarted || stage::Time::time() >= holdUntil; }};
            }
            // Skipped after a touch, because MoveFinger then chooses the sprite.
            if (!inputStarted) {
                ShowHand(handSprite);
            }
        }
        // Waits on every pass: while the finger is down nothing above suspends, and the loop would
        // otherwise spin without end.
        co_await stage::NextFrame{};
    }
}

void TutorialFinger::PoseHand(float t) {
    if (!handSpriteRenderer) {
        return;
    }
    stage::Transform& hand = handSpriteRenderer->transform();
    // Both interpolations are empty until Awake fills them, so a pose needs Awake to have run.
    hand.SetLocalScale(scaleInter->Interpolate(t));
    hand.SetLocalPosition(localPosInter->Interpolate(t));
}

void TutorialFinger::ShowHand(const stage::Sprite& sprite) {
    if (handSpriteRenderer) {
        handSpriteRenderer->sprite = sprite;
    }
}
