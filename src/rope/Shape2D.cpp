/*
 * Keeps a level polygon's checked outline in step with the collider and the drawing made from it.
 * Loading and SetOutline both build the geometry through Shape2DGeometry::Create, and the object
 * gets its collider and renderer points only once Awake has run. After that, SetOutline pushes
 * each accepted outline itself. The two Match methods read the geometry without testing it, so it
 * must be set before they are called.
 */
#include "rope/Shape2D.h"

#include <utility>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/PolygonRenderer.h"

using stage::Vector2;

namespace {

// An absent list, not an empty one, is what makes Shape2DGeometry compute the normals; an empty
// vector would be refused because its size differs from the corner count.
std::optional<std::vector<Vector2>> AuthoredNormals(std::vector<Vector2> normals) {
    if (normals.empty()) {
        return std::nullopt;
    }
    return normals;
}

// The flat rock look of the level's shapes.
void ApplyRockStyle(stage::PolygonRenderer& renderer) {
    renderer.SetSortingLayerName("Shape");
    renderer.color = stage::Color::FromBytes(0x9A, 0xA5, 0xBC);
    renderer.texture = stage::Sprite::Load("sprites/rock_fill.svg");
    renderer.outlineColor = stage::Color::FromBytes(0x5B, 0x64, 0x78);
    renderer.outlineWidth = 0.06f;
}

}  // namespace

void Shape2D::Fields(stage::FieldVisitor& fields) {
    fields("corners", corners);
    fields("normals", normals);
    const std::optional<std::vector<Vector2>> authored = AuthoredNormals(normals);
    // Tested ahead of Create so that a bad shape stops the load with an exception; Create on its
    // own only logs and returns nothing.
    if (const std::string fault = Shape2DGeometry::Fault(corners, authored); !fault.empty()) {
        throw stage::LoadError("the shape is refused: " + fault);
    }
    geometry = Shape2DGeometry::Create(object().name(), corners, authored);
}

bool Shape2D::SetOutline(std::vector<Vector2> newCorners,
                         std::optional<std::vector<Vector2>> newNormals) {
    // Create works on copies, so a refusal leaves every member as it was and an accepted outline
    // can still be moved into the members below.
    std::optional<Shape2DGeometry> outline =
        Shape2DGeometry::Create(object().name(), newCorners, newNormals);
    if (!outline) {
        return false;
    }
    corners = std::move(newCorners);
    normals = newNormals ? std::move(*newNormals) : std::vector<Vector2>{};
    geometry = std::move(outline);
    // Before waking, the outline is only stored; Awake passes it on.
    if (awake) {
        MatchCollider();
        MatchRenderer();
    }
    return true;
}

void Shape2D::Awake() {
    const int layer = stage::Layers::NameToLayer(LayerName);
    if (layer >= 0) {
        object().SetLayer(layer);
    } else {
        stage::Log::Error(std::string("The project has no physics layer \"") + LayerName +
                          "\"; the shape \"" + object().name() + "\" stays on its own layer");
    }
    awake = true;
    // A shape made in code may wake before it has an outline; SetOutline then does the matching
    // when one arrives.
    if (geometry) {
        MatchCollider();
        MatchRenderer();
    }
}

ShapePose Shape2D::Pose() const {
    const stage::Transform& t = transform();
    return ShapePose{t.position(), t.rotation(), t.lossyScale()};
}

void Shape2D::MatchCollider() {
    auto* collider = GetComponent<stage::PolygonCollider2D>();
    if (collider == nullptr) {
        collider = &object().AddComponent<stage::PolygonCollider2D>();
    }
    collider->SetPoints(geometry->LocalPoints());
}

void Shape2D::MatchRenderer() {
    auto* renderer = GetComponent<stage::PolygonRenderer>();
    if (renderer == nullptr) {
        renderer = &object().AddComponent<stage::PolygonRenderer>();
        ApplyRockStyle(*renderer);
    }
    renderer->SetPoints(geometry->LocalPoints());
}
