#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace stage {

// A number, or a range that each particle draws from. Authored as 2 or [1, 3].
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float value) : min(value), max(value) {}  // a plain number is the usual form
    MinMaxFloat(float low, float high) : min(low), max(high) {}
};

template <>
struct FieldCodec<MinMaxFloat> {
    static void Read(const nlohmann::json& v, MinMaxFloat& out, LoadContext& context);
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& v, ParticleBurst& out, LoadContext& context);
};

enum class ParticleShape {
    Circle = 0,  // from inside a circle of shapeRadius, flying outwards
    Box = 1,     // from inside a box of shapeScale, flying up (the object's +y)
    Cone = 2,    // from inside shapeRadius, flying up within shapeAngle of +y
};

enum class ParticleSpace {
    Local = 0,  // particles move with the object
    World = 1,  // particles stay where they were emitted
};

// Simple particles: emitted over time and in bursts from a shape, flying straight with optional
// gravity, shrinking and fading towards the end of their lives. Each system draws from its own
// generator, seeded from the global one when it starts playing, so how many frames draw particles
// never changes the game's random numbers.
class ParticleSystem final : public Renderer {
public:
    // One cycle of emission.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever it is enabled
    // Each particle's start, drawn per particle.
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};      // world units
    MinMaxFloat startRotation{0.0f};  // degrees
    Color startColor = Color::white();
    // Over its life a particle's colour goes from start colour to start colour x endColor, and
    // its size from start size to start size x endSize.
    Color endColor = Color::white();
    float endSize = 1.0f;
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // degrees, Cone
    Vector3 shapeScale = Vector3::one();
    Sprite texture;  // none: round dots

    void Fields(FieldVisitor& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Painter& painter) override;

    // Starts a fresh cycle (or goes on, if already playing).
    void Play();
    // Stops emitting; living particles fade out, or vanish at once with `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;  // degrees
        Color color;
    };

    void Seed();
    float NextUnit();  // uniform in [0, 1]
    float Pick(const MinMaxFloat& range);
    void EmitBursts(float from, float to);  // bursts with from <= time < to
    void EmitOne();

    // Run-time state.
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;  // fraction of a particle owed by rateOverTime
    bool playing_ = false;
    uint32_t random_ = 0;  // xorshift state; 0 until seeded
};

}  // namespace stage
