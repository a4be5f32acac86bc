/*
 * Copies the size of a box collider to a sprite's scale and a particle system's shape once, in
 * Awake; without the collider both stay as authored.
 */
#include "obstacles/BirdParticleSizeAdjuster.h"

#include "platform/core/FieldVisitor.h"

void BirdParticleSizeAdjuster::Fields(stage::FieldVisitor& f) {
    f("boxCollider2D", boxCollider2D);
    f("areaSpriteTransform", areaSpriteTransform);
    f("birdParticleSystem", birdParticleSystem);
}

void BirdParticleSizeAdjuster::Awake() {
    if (!boxCollider2D) {
        return;
    }
    const stage::Vector2 size = boxCollider2D->size();
    if (areaSpriteTransform) {
        // A 6 by 4 box gives a scale of 3 by 2 here, but a particle shape of 6 by 4.
        areaSpriteTransform->SetLocalScale({size.x / 2.0f, size.y / 2.0f, 0.0f});
    }
    if (birdParticleSystem) {
        birdParticleSystem->shapeScale = stage::Vector3(size.x, size.y, 0.0f);
    }
}
