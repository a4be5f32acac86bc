/*
 * Switches an obstacle when something enters the button's trigger, and shows the press by sinking
 * the cap and recolouring it and the wire. Awake lays the wire, notes where the cap rests and then
 * calls ResetState, which also arms the button again later. The pressed flag lets one contact
 * through between resets. The colour change waits at the end of the press animation.
 */
#include "obstacles/ToggleButton.h"

#include <utility>

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"

void ToggleButton::Fields(stage::FieldVisitor& f) {
    f("toggleObstacle", toggleObstacle);
    f("buttonType", type);  // "type" names the component in files
    f("pathDir", pathDir);
    f("buttonTransform", buttonTransform);
    f("activeColor", activeColor);
    f("inactiveColor", inactiveColor);
    f("lineRenderer", lineRenderer);
    f("buttonSpriteRenderer", buttonSpriteRenderer);
    if (!toggleObstacle) {
        throw stage::LoadError("a toggle button needs a \"toggleObstacle\" to switch");
    }
}

void ToggleButton::Awake() {
    if (lineRenderer) {
        const std::array<stage::Vector3, 3> wire = GetPathToTarget();
        lineRenderer->SetPositions({wire.begin(), wire.end()});
    }
    // The rest position must be noted before ResetState, which puts the cap back there.
    if (buttonTransform) {
        buttonInitPos = buttonTransform->localPosition().xy();
    }
    ResetState();
}

std::array<stage::Vector3, 3> ToggleButton::GetPathToTarget() const {
    const stage::Vector3 b = transform().position();
    const stage::Vector3 o = toggleObstacle ? toggleObstacle->transform().position() : b;
    // The corner takes one coordinate from each end. For a button at (1, 2) and an obstacle at (5,
    // 7) it is (5, 2) with pathDir set and (1, 7) without; z is flattened to 0.
    const stage::Vector3 corner =
        pathDir ? stage::Vector3(o.x, b.y, 0.0f) : stage::Vector3(b.x, o.y, 0.0f);
    return {stage::Vector3(b.x, b.y, 0.0f), corner, stage::Vector3(o.x, o.y, 0.0f)};
}

void ToggleButton::ResetState() {
    if (toggleObstacle) {
        // The starting state is the opposite of what a press brings about.
        if (type == Type::DeactivateTrap) {
            toggleObstacle->ActivateObstacle();
        } else {
            toggleObstacle->DeactivateObstacle();
        }
    }
    pressed = false;
    // Stopped before the cap and colour are restored, or a press still running would go on to sink
    // the cap and paint it active.
    if (pressRoutine) {
        StopSequence(pressRoutine);
        pressRoutine = {};
    }
    if (buttonTransform) {
        buttonTransform->SetLocalPosition({buttonInitPos.x, buttonInitPos.y, 0.0f});
    }
    Paint(inactiveColor);
}

void ToggleButton::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    if (pressed) {
        return;
    }
    // Set before anything else, so further contacts are ignored until ResetState.
    pressed = true;
    if (toggleObstacle) {
        if (type == Type::ActivateTrap) {
            toggleObstacle->ActivateObstacle();
        } else {
            toggleObstacle->DeactivateObstacle();
        }
    }
    pressRoutine = StartSequence(PressAnimation());
}

stage::Sequence ToggleButton::PressAnimation() {
    if (buttonTransform) {
        const stage::Vector2 from = buttonTransform->localPosition().xy();
        const stage::Vector2 to = from - stage::Vector2(0.0f, PressDepth);
        const auto ease = Morva::MorEasing::GetEasingFunction(Morva::MorEasing::Ease::ElasticOut);
        // The lambda works on copies of the reference, end points and easing, and checks the
        // reference on each call because the cap may go away during the animation.
        const stage::Ref<stage::Transform> cap = buttonTransform;
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        stage::Sequence press = Morva::MorSequences::PlayAnimationLoop(PressDuration, [=](float t) {
            if (!cap) {
                return false;
            }
            const stage::Vector2 at = Morva::MorEasing::Interpolate(from, to, t, ease);
            cap->SetLocalPosition({at.x, at.y, 0.0f});
            return true;
        });
        co_await std::move(press);
    }
    // Reached once the press has played out; without a cap there is no wait.
    Paint(activeColor);
}

void ToggleButton::Paint(stage::Color color) {
    if (lineRenderer) {
        lineRenderer->startColor = color;
        lineRenderer->endColor = color;
    }
    if (buttonSpriteRenderer) {
        buttonSpriteRenderer->color = color;
    }
}
