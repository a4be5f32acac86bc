// Physics2D::Simulate against a bare b2World::Step of the same world, built directly with Box2D in
// this binary: 50 static polygons (floor, walls and a field of pegs, boxes turned 45 degrees and
// hexagons) and 30 dynamic bodies (circles and boxes) dropped onto them.
//
// One iteration is one drop: 120 steps of 0.02 s from the same start, so both worlds do the same
// work whatever the iteration count (a world left running would settle and sleep). Building the
// worlds is not timed; our colliders are synced to Box2D before the clock starts, as a level's
// are by its first query. Both drops run in each iteration, alternately, and the ratio of the
// totals is reported as "overhead", which should stay at or under 1.2.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using stage::Vector2;

constexpr float StepTime = 0.02f;
constexpr int StepsPerDrop = 120;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
constexpr float Friction = 0.4f;  // the engine's

enum class Kind { Box, Hexagon, Circle };

struct Piece {
    Kind kind = Kind::Box;
    Vector2 position;
    float angle = 0.0f;  // degrees
    Vector2 size;        // box size; x is the radius of circles and hexagons
};

std::vector<Vector2> Corners(const Piece& piece) {
    if (piece.kind == Kind::Box) {
        const Vector2 h = piece.size * 0.5f;
        return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    std::vector<Vector2> corners;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * stage::Mathf::PI / 3.0f;
        corners.emplace_back(piece.size.x * stage::Mathf::Cos(a),
                             piece.size.x * stage::Mathf::Sin(a));
    }
    return corners;
}

struct Layout {
    std::vector<Piece> statics;
    std::vector<Piece> bodies;
};

const Layout& TheLayout() {
    static const Layout layout = [] {
        Layout l;
        l.statics.push_back({Kind::Box, {0.0f, -5.0f}, 0.0f, {12.0f, 0.5f}});
        l.statics.push_back({Kind::Box, {-5.75f, 0.0f}, 0.0f, {0.5f, 10.0f}});
        l.statics.push_back({Kind::Box, {5.75f, 0.0f}, 0.0f, {0.5f, 10.0f}});
        // 47 pegs in staggered rows.
        for (int i = 0; l.statics.size() < 50; ++i) {
            const int row = i / 8;
            const int column = i % 8;
            const float x =
                -4.55f + 1.3f * static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.65f);
            const float y = 2.5f - 1.1f * static_cast<float>(row);
            if ((row + column) % 2 == 0) {
                l.statics.push_back({Kind::Box, {x, y}, 45.0f, {0.4f, 0.4f}});
            } else {
                l.statics.push_back({Kind::Hexagon, {x, y}, 15.0f, {0.25f, 0.25f}});
            }
        }
        for (int i = 0; i < 30; ++i) {
            const float x =
                -4.3f + 0.9f * static_cast<float>(i % 10) + 0.1f * static_cast<float>(i / 10);
            const float y = 3.6f + 0.7f * static_cast<float>(i / 10);
            if (i % 2 == 0) {
                l.bodies.push_back({Kind::Circle, {x, y}, 0.0f, {0.2f, 0.2f}});
            } else {
                l.bodies.push_back(
                    {Kind::Box, {x, y}, 10.0f * static_cast<float>(i), {0.3f, 0.3f}});
            }
        }
        return l;
    }();
    return layout;
}

// Ours ---------------------------------------------------------------------------------------

stage::Collider2D& AddCollider(stage::Object& object, const Piece& piece) {
    if (piece.kind == Kind::Circle) {
        auto& circle = object.AddComponent<stage::CircleCollider2D>();
        circle.SetRadius(piece.size.x);
        return circle;
    }
    if (piece.kind == Kind::Box) {
        auto& box = object.AddComponent<stage::BoxCollider2D>();
        box.SetSize(piece.size);
        return box;
    }
    auto& polygon = object.AddComponent<stage::PolygonCollider2D>();
    polygon.SetPoints(Corners(piece));
    return polygon;
}

stage::Object& PlaceObject(const Piece& piece) {
    stage::Object& object = stage::Object::Create();
    object.transform().SetPosition(stage::Vector3(piece.position));
    object.transform().SetEulerAngles({0.0f, 0.0f, piece.angle});
    return object;
}

void BuildOurs() {
    stage::Engine::Reset();
    stage::Physics2D::ApplySettings({{"gravity", {0.0f, -9.81f}},
                                     {"velocityIterations", VelocityIterations},
                                     {"positionIterations", PositionIterations}});
    const Layout& layout = TheLayout();
    for (const Piece& piece : layout.statics) {
        AddCollider(PlaceObject(piece), piece);
    }
    for (const Piece& piece : layout.bodies) {
        stage::Object& object = PlaceObject(piece);
        AddCollider(object, piece);
        object.AddComponent<stage::Rigidbody2D>();
    }
    stage::Physics2D::SyncTransforms();
}

void DropOurs() {
    for (int step = 0; step < StepsPerDrop; ++step) {
        stage::Physics2D::Simulate(StepTime);
    }
}

// Bare Box2D ---------------------------------------------------------------------------------

void AddFixture(b2Body& body, const Piece& piece, bool dynamic) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (piece.kind == Kind::Circle) {
        circle.m_radius = piece.size.x;
        def.shape = &circle;
    } else {
        std::vector<b2Vec2> corners;
        for (const Vector2& c : Corners(piece)) {
            corners.emplace_back(c.x, c.y);
        }
        polygon.Set(corners.data(), static_cast<int>(corners.size()));
        def.shape = &polygon;
    }
    b2MassData unit;
    def.shape->ComputeMass(&unit, 1.0f);
    def.density = dynamic ? 1.0f / unit.mass : 1.0f;  // a mass of 1, as our bodies have
    def.friction = Friction;
    body.CreateFixture(&def);
}

b2Body& AddBody(b2World& world, const Piece& piece, bool dynamic) {
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position.Set(piece.position.x, piece.position.y);
    def.angle = piece.angle * stage::Mathf::Deg2Rad;
    def.angularDamping = dynamic ? 0.05f : 0.0f;  // our bodies' default angular drag
    b2Body& body = *world.CreateBody(&def);
    AddFixture(body, piece, dynamic);
    return body;
}

std::unique_ptr<b2World> BuildBare() {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    const Layout& layout = TheLayout();
    for (const Piece& piece : layout.statics) {
        AddBody(*world, piece, false);
    }
    for (const Piece& piece : layout.bodies) {
        AddBody(*world, piece, true);
    }
    return world;
}

void DropBare(b2World& world) {
    for (int step = 0; step < StepsPerDrop; ++step) {
        world.Step(StepTime, VelocityIterations, PositionIterations);
    }
}

double SecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both drops per iteration, alternately, timed by hand; the iteration's time is ours.
void BM_SimulateOverhead(benchmark::State& state) {
    double ours = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        BuildOurs();
        const double oursSeconds = SecondsOf(DropOurs);
        auto world = BuildBare();
        bare += SecondsOf([&world] { DropBare(*world); });
        ours += oursSeconds;
        state.SetIterationTime(oursSeconds);
    }
    stage::Engine::Reset();
    state.counters["ours_ms"] = benchmark::Counter(ours * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["overhead"] = bare > 0.0 ? ours / bare : 0.0;
}
BENCHMARK(BM_SimulateOverhead)->UseManualTime()->Unit(benchmark::kMillisecond);

// A level's step as the riders see it: four dudes (kinematic capsules moved through their
// transforms) slide round a loop past eight triggers, while the level's other shapes stand far
// from them. The argument multiplies those shapes (40 at 1x, as a big shipped level has): a step
// should cost about the same at 10x and 100x. "per_shape_ns" is the cost of a step over the 1x
// row's, per added shape. Measured in one run, December 2026: 28.6 ns a shape at 100x while
// the sync walked every shape; 14.4 once it did not (Box2D's own walks over every body it steps);
// 1.4 ns (a step of 89 us at 100x down to 7.1 us) since the riders stand outside Box2D's broad
// phase and the bodies of still shapes no dynamic body can meet wait in a world never stepped.
constexpr int ShapesPerLevel = 40;
constexpr int Riders = 4;

std::vector<stage::Transform*> BuildRiderLevel(int multiplier) {
    stage::Engine::Reset();
    stage::Physics2D::ApplySettings({{"gravity", {0.0f, -9.81f}},
                                     {"velocityIterations", VelocityIterations},
                                     {"positionIterations", PositionIterations}});
    for (int i = 0; i < ShapesPerLevel * multiplier; ++i) {
        // Rows of rock far to the right of the loop.
        const Piece piece{
            i % 3 == 0 ? Kind::Hexagon : Kind::Box,
            {20.0f + 1.5f * static_cast<float>(i % 40), -30.0f + 1.5f * static_cast<float>(i / 40)},
            static_cast<float>(i % 7) * 10.0f,
            {0.6f, 0.4f}};
        AddCollider(PlaceObject(piece), piece);
    }
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * stage::Mathf::PI / 4.0f;
        const Piece piece{Kind::Box,
                          {4.0f * stage::Mathf::Cos(a), 4.0f * stage::Mathf::Sin(a)},
                          0.0f,
                          {0.5f, 0.5f}};
        AddCollider(PlaceObject(piece), piece).SetIsTrigger(true);
    }
    std::vector<stage::Transform*> riders;
    for (int i = 0; i < Riders; ++i) {
        stage::Object& dude = stage::Object::Create("dude");
        auto& capsule = dude.AddComponent<stage::CapsuleCollider2D>();
        capsule.SetSize({0.5f, 0.75f});
        dude.AddComponent<stage::Rigidbody2D>().SetBodyType(stage::RigidbodyType2D::Kinematic);
        riders.push_back(&dude.transform());
    }
    stage::Physics2D::SyncTransforms();
    return riders;
}

void RideStep(const std::vector<stage::Transform*>& riders, int step) {
    for (size_t i = 0; i < riders.size(); ++i) {
        const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
        riders[i]->SetPosition({4.0f * stage::Mathf::Cos(a), 4.0f * stage::Mathf::Sin(a), 0.0f});
    }
    stage::Physics2D::Simulate(StepTime);
}

double StepNanoseconds(int multiplier, int steps) {
    const std::vector<stage::Transform*> riders = BuildRiderLevel(multiplier);
    const double seconds = SecondsOf([&riders, steps] {
        for (int step = 0; step < steps; ++step) {
            RideStep(riders, step);
        }
    });
    return seconds * 1e9 / steps;
}

void BM_RidersAmongFarShapes(benchmark::State& state) {
    const int multiplier = static_cast<int>(state.range(0));
    constexpr int Steps = 500;
    double step = 0.0;
    double baseline = 0.0;
    for (auto _ : state) {
        baseline += StepNanoseconds(1, Steps);
        const double ns = StepNanoseconds(multiplier, Steps);
        step += ns;
        state.SetIterationTime(ns * 1e-9 * Steps);
    }
    stage::Engine::Reset();
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["step_ns"] = step / iterations;
    const int added = ShapesPerLevel * (multiplier - 1);
    if (added > 0) {
        state.counters["per_shape_ns"] = (step - baseline) / iterations / added;
    }
}
BENCHMARK(BM_RidersAmongFarShapes)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
