#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/core/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

namespace stage {

class Collider2D;

// The 2D physics world (Box2D underneath). It never advances by itself: Simulate is the only
// step, and trigger notifications are delivered from inside it. Colliders and bodies whose
// transforms moved are brought up to date before every query and step.
//
// Queries take a layer mask and, for several results, a caller-owned buffer; they return how
// many entries they filled. They see the authored shapes exactly (without the simulation's
// contact skin), hit trigger colliders unless queriesHitTriggers is off, and count a collider
// that a cast starts in as hit at fraction 0. Results come nearest first, ties in creation order
// of the colliders; overlap results come in creation order. A full buffer keeps the nearest (or
// earliest) entries. Each collider appears at most once per query. Nothing is allocated.
class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Reads the project settings' "physics" section: "gravity" [x, y], "queriesHitTriggers",
    // "velocityIterations", "positionIterations" and "collisionMatrix": {"ignore": [["Dude",
    // "Dude"], ["UI", "*"]]} (layer pairs that never touch; "*" is every layer). Everything else
    // collides. Bad entries are logged and skipped.
    static void ApplySettings(const nlohmann::json& physics);

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether colliders on these layers touch (contacts and trigger notifications).
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static uint32_t GetLayerCollisionMask(int layer);

    // Advances the world by `deltaTime` seconds: pending body moves, buoyancy, one Box2D step,
    // poses written back to the transforms, then OnTriggerExit2D and OnTriggerEnter2D (exits
    // first, each list in creation order of the pair) to every component of both objects of
    // each trigger pair that stopped or started touching. A pair is a trigger collider and any
    // other collider on layers that collide, not on the same body, at least one of them on a
    // Rigidbody2D (of any type); a collider switched off leaves its pairs without a notification.
    // Returns false, doing nothing, for a step that is not positive and finite or a call from
    // inside a notification.
    static bool Simulate(float deltaTime);
    // Brings the world up to date with the transforms now (queries and Simulate do it anyway).
    static void SyncTransforms();
    // A number that stays the same while no query on these layers can answer differently: it
    // moves when a collider on them comes, goes, moves or changes its shape, layer or trigger
    // flag, and when queries start or stop hitting triggers. Brings the world up to date first.
    static uint64_t LayersVersion(uint32_t layerMask);

    // The first collider on a ray from `origin` along `direction` over `distance`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                uint32_t layerMask = AllLayers);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = Infinity, uint32_t layerMask = AllLayers);
    // A circle of `radius` swept from `origin`.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = Infinity, uint32_t layerMask = AllLayers);
    static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                  std::span<RaycastHit2D> results, float distance = Infinity,
                                  uint32_t layerMask = AllLayers);

    // Colliders touching the circle (the one made first, or all up to the buffer's size).
    static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = AllLayers);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     uint32_t layerMask = AllLayers);
    // Colliders touching the box of `size` around `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  uint32_t layerMask = AllLayers);
    static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle,
                                  std::span<Collider2D*> results, uint32_t layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = AllLayers);
};

}  // namespace stage
