#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"

// Fits a flock's look and its particles to the box the flock is authored with.
class BirdParticleSizeAdjuster : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    stage::Ref<stage::BoxCollider2D> boxCollider2D;
    stage::Ref<stage::Transform> areaSpriteTransform;
    stage::Ref<stage::ParticleSystem> birdParticleSystem;
};
