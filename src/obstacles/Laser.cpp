/*
 * Casts a beam from its start point along its own up direction and stretches the line to the first
 * thing hit. Switching goes through ShowBeam, which keeps line, particles, look and hum together;
 * Step then only aims the beam and looks for a dude. Callers read CollidingWithDude after Step,
 * and dude only while that flag is true.
 */
#include "obstacles/Laser.h"

#include "dudes/Dude.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "services/SoundManager.h"

void Laser::Fields(stage::FieldVisitor& f) {
    f("parSystem", parSystem);
    f("lineRenderer", lineRenderer);
    f("mask", mask);
    f("laserStartPoint", laserStartPoint);
    f("onLook", onLook);
    f("humSource", humSource);
    f("zapClip", zapClip);
    if (!laserStartPoint || !lineRenderer) {
        throw stage::LoadError("a laser needs a \"laserStartPoint\" and a \"lineRenderer\"");
    }
}

void Laser::ActivateObstacle() {
    active = true;
    ShowBeam(true);
}

void Laser::DeactivateObstacle() {
    active = false;
    ShowBeam(false);
}

void Laser::Step(float /*deltaTime*/) {
    if (!active) {
        // Clears the hit of the last active step, so a laser switched off reports no dude.
        CollidingWithDude = false;
        return;
    }
    const stage::Vector2 start = laserStartPoint->position().xy();
    const stage::Vector2 up = transform().up().xy();
    const stage::RaycastHit2D hit = stage::Physics2D::Raycast(start, up, Range, mask);
    CollidingWithDude = false;
    // With nothing in the way the beam is drawn at its full range.
    stage::Vector2 end = start + up * Range;
    if (hit) {
        // Whatever the mask lets through stops the beam, but only the "Dude" layer counts as a
        // dude hit, so a wall in front shields what is behind it.
        if (hit.collider->layer() == stage::Layers::NameToLayer("Dude")) {
            CollidingWithDude = true;
            dude = hit.collider->GetComponent<Dude>();
        }
        end = hit.point;
    }
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, {start.x, start.y, 0.0f});
    lineRenderer->SetPosition(1, {end.x, end.y, 0.0f});
    if (parSystem) {
        // The particles sit where the beam ends, whether or not it hit something.
        parSystem->transform().SetPosition({end.x, end.y, 0.0f});
    }
}

void Laser::Zap() {
    if (SoundManager::SoundOn() && humSource && zapClip) {
        humSource->PlayOneShot(zapClip);
    }
}

void Laser::ShowBeam(bool shown) {
    lineRenderer->SetEnabled(shown);
    if (parSystem) {
        parSystem->object().SetActive(shown);
    }
    if (onLook) {
        onLook->SetActive(shown);
    }
    // The hum comes last because this return skips the rest; visuals added below it would be
    // missed by a silent laser.
    if (!humSource) {
        return;
    }
    // The sound setting is read when the beam is switched, so with sound off the laser lights up
    // without its hum.
    if (shown && SoundManager::SoundOn()) {
        humSource->Play();
    } else {
        humSource->Stop();
    }
}
