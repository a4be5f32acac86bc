/*
 * Shifts each piece from its starting position by an amount that depends on the camera's x, so
 * nothing accumulates between frames.
 */
#include "obstacles/ParallaxLayer.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"

void ParallaxLayer::Fields(stage::FieldVisitor& f) {
    f("strength", strength);
    f("transforms", transforms);
    if (!std::isfinite(strength)) {
        throw stage::LoadError("a parallax layer's \"strength\" must be a number");
    }
}

void ParallaxLayer::Start() {
    cam = stage::Camera::main();
    positions.clear();
    for (const stage::Ref<stage::Transform>& piece : transforms) {
        // A missing piece still gets an entry, which keeps both lists aligned by index.
        positions.push_back(piece ? piece->position() : stage::Vector3());
    }
}

void ParallaxLayer::Update() {
    if (!cam) {
        return;
    }
    const float cameraX = cam->transform().position().x;
    for (size_t i = 0; i < transforms.size() && i < positions.size(); ++i) {
        if (transforms[i]) {
            const stage::Vector3 p = positions[i];
            // With strength -0.5 and a piece at x = 10, a camera at 4 gives 7 and a camera at 6
            // gives 8: the piece follows at half speed.
            transforms[i]->SetPosition({p.x + strength * (p.x - cameraX), p.y, p.z});
        }
    }
}
