/*
 * Reads particle settings, then emits, moves and draws particles. Play starts a cycle; each Update
 * ages and moves the living particles, then adds new ones from the rate and from bursts through
 * EmitOne, and Draw turns the list into sprites or dots. Emission and simulation are separate:
 * once playing_ is false, remaining particles still run until their lifetimes end. Positions and
 * velocities are held in the space chosen by simulationSpace, so EmitOne, Update and Draw must
 * agree on it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Painter.h"

namespace stage {
namespace {

constexpr float Gravity = 9.81f;

}  // namespace

void FieldCodec<MinMaxFloat>::Read(const nlohmann::json& v, MinMaxFloat& out,
                                   LoadContext& context) {
    if (v.is_number()) {
        float value = 0.0f;
        FieldCodec<float>::Read(v, value, context);
        out = MinMaxFloat(value);
        return;
    }
    if (!v.is_array() || v.size() != 2) {
        detail::FieldTypeError("a number or a range [min, max]", v);
    }
    float low = 0.0f;
    float high = 0.0f;
    FieldCodec<float>::Read(v[0], low, context);
    FieldCodec<float>::Read(v[1], high, context);
    if (high < low) {
        throw LoadError("a range's max is below its min");
    }
    // Assigned only after both ends are read and checked, so a rejected range leaves the old value
    // in place.
    out = MinMaxFloat(low, high);
}

void FieldCodec<ParticleBurst>::Read(const nlohmann::json& v, ParticleBurst& out,
                                     LoadContext& context) {
    if (!v.is_object()) {
        detail::FieldTypeError("a burst {\"time\": seconds, \"count\": particles}", v);
    }
    // Keys left out keep what `out` already holds: {"time": 1} read into a default burst keeps its
    // count of 10.
    for (const auto& [key, value] : v.items()) {
        if (key == "time") {
            FieldCodec<float>::Read(value, out.time, context);
        } else if (key == "count") {
            FieldCodec<int>::Read(value, out.count, context);
        } else {
            throw LoadError("unknown burst setting '" + key + "'");
        }
    }
    if (out.count < 0 || out.time < 0.0f) {
        throw LoadError("a burst needs a time and a count of 0 or more");
    }
}

void ParticleSystem::Fields(FieldVisitor& fields) {
    Renderer::Fields(fields);
    fields("duration", duration);
    fields("looping", looping);
    fields("playOnAwake", playOnAwake);
    fields("startLifetime", startLifetime);
    fields("startSpeed", startSpeed);
    fields("startSize", startSize);
    fields("startRotation", startRotation);
    fields("startColor", startColor);
    fields("endColor", endColor);
    fields("endSize", endSize);
    fields("gravityModifier", gravityModifier);
    fields("simulationSpace", simulationSpace);
    fields("maxParticles", maxParticles);
    fields("rateOverTime", rateOverTime);
    fields("bursts", bursts);
    fields("shape", shape);
    fields("shapeRadius", shapeRadius);
    fields("shapeAngle", shapeAngle);
    fields("shapeScale", shapeScale);
    fields("texture", texture);
    // Update subtracts the duration in a loop until the time fits into one cycle; with 0 a looping
    // system would never leave that loop.
    if (duration <= 0.0f) {
        throw LoadError("a particle system's duration must be above 0");
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Clearing as well means that a system enabled again starts without leftover particles.
    Stop(true);
}

// The lower bound of 1 matters, since an xorshift state of 0 would stay 0 forever.
void ParticleSystem::Seed() {
    // One draw from the global generator at a moment the game decides, never per frame.
    random_ = static_cast<uint32_t>(Random::Range(1, 0x7FFFFFFF));
}

float ParticleSystem::NextUnit() {
    // Reached when Emit is called on a system that has never played.
    if (random_ == 0) {
        Seed();
    }
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by the largest 24-bit value,
    // so both 0 and 1 can come out.
    return static_cast<float>(random_ >> 8) / static_cast<float>(0xFFFFFF);
}

// A fixed value uses up no random number, so turning a setting into a range shifts the numbers
// that later picks receive.
float ParticleSystem::Pick(const MinMaxFloat& range) {
    return range.min == range.max ? range.min : Mathf::Lerp(range.min, range.max, NextUnit());
}

// Particles left from an earlier cycle are kept; only the clock, the generator and the owed
// fraction start afresh.
void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    Seed();
    playing_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued, and no older one is replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    if (particles_.capacity() == 0) {
        // Reserves once, on the first particle, and caps the upfront memory: a limit of 5000
        // reserves 1000 and grows if needed.
        particles_.reserve(static_cast<size_t>(Mathf::Clamp(maxParticles, 1, 1000)));
    }
    Vector3 position;
    Vector3 direction;
    switch (shape) {
        case ParticleShape::Circle: {
            const float angle = NextUnit() * 2.0f * Mathf::PI;
            // The square root spreads particles evenly over the area; without it they would crowd
            // the centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the
            // circle.
            const float distance = shapeRadius * Mathf::Sqrt(NextUnit());
            direction = Vector3(Mathf::Cos(angle), Mathf::Sin(angle), 0.0f);
            position = direction * distance;
            break;
        }
        case ParticleShape::Box:
            position = Vector3(NextUnit() - 0.5f, NextUnit() - 0.5f, 0.0f);
            direction = Vector3::up();
            break;
        case ParticleShape::Cone: {
            // Maps the draw to -1..1, so an angle of 25 gives directions from 25 degrees on one
            // side of +y to 25 on the other.
            const float spread = (NextUnit() * 2.0f - 1.0f) * shapeAngle * Mathf::Deg2Rad;
            const float along = (NextUnit() * 2.0f - 1.0f) * shapeRadius;
            position = Vector3(along, 0.0f, 0.0f);
            direction = Vector3(-Mathf::Sin(spread), Mathf::Cos(spread), 0.0f);
            break;
        }
    }
    // Applies to every shape but moves only the spawn point; the flight direction was settled
    // before.
    position = Vector3::Scale(position, shapeScale);
    Particle p;
    p.velocity = direction * Pick(startSpeed);
    p.position = position;
    // World particles are converted once, at birth, which frees them from later movement of the
    // object.
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    // The minimum keeps the division by lifetime in Draw away from zero.
    p.lifetime = Mathf::Max(Pick(startLifetime), 0.001f);
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        if (burst.time >= from && burst.time < to) {
            Emit(burst.count);
        }
    }
}

void ParticleSystem::Update() {
    if (!playing_ && particles_.empty()) {
        return;
    }
    const float dt = Time::deltaTime();
    // Applied in the particles' own space, so for local particles "down" turns with the object.
    const Vector3 fall(0.0f, -Gravity * gravityModifier * dt, 0.0f);
    // Simulate the living first, so particles born this frame start at their spawn point.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put so that the moved particle is simulated this frame too; the list's order is not
            // preserved.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) {
        return;
    }
    float from = time_;
    float to = time_ + dt;
    emitCarry_ += rateOverTime * dt;
    // Whole particles are emitted and the fraction carries over: at 10 per second and 0.016 s
    // frames, 0.16 is added per frame, so the seventh reaches 1.12, emits one and keeps 0.12.
    const int due = Mathf::FloorToInt(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    Emit(due);
    // Splits the step at each cycle end so that no burst is missed or fired twice. With a duration
    // of 5, going from 4.9 by 0.2 checks 4.9 to 5, then 0 to 0.1. A burst timed at the duration or
    // later never fires.
    while (to >= duration) {
        EmitBursts(from, duration);
        if (!looping) {
            playing_ = false;
            time_ = duration;
            return;
        }
        to -= duration;
        from = 0.0f;
    }
    EmitBursts(from, to);
    time_ = to;
}

void ParticleSystem::Draw(Painter& painter) {
    if (particles_.empty()) {
        return;
    }
    // World particles need only the camera's view; local ones go through the object's transform as
    // well.
    const DrawMatrix m =
        simulationSpace == ParticleSpace::World ? painter.view() : painter.ViewOf(transform());
    const Sprite& picture = TextureOr(texture);
    const Color tint = Tinted(Color::white());
    for (const Particle& p : particles_) {
        // Stays below 1, because Update removes a particle once its age reaches its lifetime.
        const float life = p.age / p.lifetime;
        // Half the size, as corners are measured from the centre: size 2 with endSize 0 at a
        // quarter of its life gives 2 x 0.75 x 0.5 = 0.75.
        const float half = p.size * Mathf::LerpUnclamped(1.0f, endSize, life) * 0.5f;
        const Color color = p.color * Color::LerpUnclamped(Color::white(), endColor, life) * tint;
        const float radians = p.rotation * Mathf::Deg2Rad;
        // Turns the space's axes, already in pixels, by the particle's rotation: at 90 degrees
        // right becomes m.y and up becomes -m.x.
        const Vector2 right = (m.x * Mathf::Cos(radians) + m.y * Mathf::Sin(radians)) * half;
        const Vector2 up = (m.y * Mathf::Cos(radians) - m.x * Mathf::Sin(radians)) * half;
        const Vector2 centre = m.Apply(p.position);
        const Quad corners = {centre - right - up, centre + right - up, centre + right + up,
                              centre - right + up};
        if (picture) {
            painter.DrawSprite(picture, corners, Color32::From(color));
            continue;
        }
        // A round dot: an octagon fanned from its first corner.
        RenderVertex dot[8];
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * Mathf::PI * 0.25f;
            dot[k] = {
                centre + right * Mathf::Cos(a) + up * Mathf::Sin(a), Color32::From(color), {}};
        }
        static constexpr int Fan[18] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};
        // Dots share the empty texture, so a run of them merges into one batch.
        painter.DrawTriangles({}, dot, 8, Fan, 18);
    }
}

}  // namespace stage
