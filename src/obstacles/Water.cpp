/*
 * Reads a water's bounds from JSON, checks them, and on Awake sizes whichever of its parts are
 * assigned from the width and height.
 */
#include "obstacles/Water.h"

#include <cmath>

#include "platform/core/LoadError.h"

void stage::FieldCodec<WaterBounds>::Read(const nlohmann::json& v, WaterBounds& out,
                                          LoadContext& context) {
    if (!v.is_object() || !v.contains("size")) {
        throw LoadError(R"(expected {"center": [x, y], "size": [w, h]})");
    }
    // Read into a local first, so `out` keeps its old value if a vector fails to read. A missing
    // center keeps its default.
    WaterBounds bounds;
    if (v.contains("center")) {
        FieldCodec<Vector2>::Read(v["center"], bounds.center, context);
    }
    FieldCodec<Vector2>::Read(v["size"], bounds.size, context);
    out = bounds;
}

void Water::Fields(stage::FieldVisitor& f) {
    f("bounds", bounds);
    f("reflectionCamera", reflectionCamera);
    f("reflectionQuad", reflectionQuad);
    f("boxCollider2D", boxCollider2D);
    f("buoyancyEffector2D", buoyancyEffector2D);
    f("meshRenderer", meshRenderer);
    // The reflection camera's aspect divides by the height.
    const stage::Vector2 size = bounds.size;
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        throw stage::LoadError("a water's bounds need a width and a height above 0");
    }
}

void Water::Awake() {
    const float w = bounds.size.x;
    const float h = bounds.size.y;
    if (reflectionCamera) {
        // The orthographic size is half the view's height: bounds of 8 by 2 give a size of 1 and
        // an aspect of 4.
        reflectionCamera->orthographicSize = h / 2.0f;
        reflectionCamera->SetAspect(w / h);
    }
    if (reflectionQuad) {
        reflectionQuad->SetLocalPosition({0.0f, -h, 0.0f});
        // Negative scales flip the quad along both axes.
        reflectionQuad->SetLocalScale({-w, -h, -0.0f});
    }
    if (boxCollider2D) {
        boxCollider2D->SetSize({w, h});
        // With h = 2 the box is centred at -2 and its top edge lies at -1, the same value as the
        // surface level set below.
        boxCollider2D->SetOffset({0.0f, -h});
    }
    if (buoyancyEffector2D) {
        buoyancyEffector2D->SetSurfaceLevel(-h / 2.0f);
    }
    if (meshRenderer) {
        meshRenderer->SetSortingLayerName("Collectable");
    }
}
