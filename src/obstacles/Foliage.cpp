/*
 * Bends a plant by moving two corners of its mesh sideways with a reference point. Awake keeps the
 * rest shape, Update shifts the top from it, and a touch pushes the point's body, which Update
 * then follows.
 */
#include "obstacles/Foliage.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

void Foliage::Fields(stage::FieldVisitor& f) {
    f("meshFilter", meshFilter);
    f("refPoint", refPoint);
    f("offset", offset);
    if (!meshFilter || !refPoint) {
        throw stage::LoadError("a foliage needs its \"meshFilter\" and its \"refPoint\"");
    }
}

void Foliage::Awake() {
    // Update writes corners 2 and 3, so the mesh must have at least four.
    vertices.assign(meshFilter->vertices.begin(), meshFilter->vertices.end());
    verticesInit = vertices;
}

void Foliage::Update() {
    if (!meshFilter || !refPoint) {
        return;
    }
    const float x = refPoint->position().x - transform().position().x;
    // With 0.3 shown, a swing to 0.304 is ignored and one to 0.306 redraws the mesh.
    if (std::abs(x - offset) <= MinShift) {
        return;
    }
    offset = x;
    for (const size_t top : {size_t{2}, size_t{3}}) {
        // Measured from the rest shape, so shifts replace each other instead of adding up.
        vertices[top] = verticesInit[top] + stage::Vector3(offset, 0.0f, 0.0f);
    }
    std::copy(vertices.begin(), vertices.end(), meshFilter->vertices.begin());
}

void Foliage::OnTriggerEnter2D(stage::Collider2D& other) {
    if (!refPoint) {
        return;
    }
    stage::Rigidbody2D* body = refPoint->object().GetComponent<stage::Rigidbody2D>();
    if (body == nullptr) {
        return;
    }
    const stage::Vector2 away = transform().position().xy() - other.transform().position().xy();
    // Normalised, so the push is equally strong however near the centres are: a toucher straight
    // to the left gives (100, 0).
    body->AddForce(away.normalized() * PushForce);
}
