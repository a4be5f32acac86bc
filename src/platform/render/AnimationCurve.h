#pragma once

#include <vector>

#include "platform/core/FieldVisitor.h"

namespace stage {

// One key of a curve: a value at a time, with the slopes (value per second) on each side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// What a curve does before its first key and after its last.
enum class CurveWrapMode {
    Clamp = 0,     // holds the end value
    Loop = 1,      // repeats the keyed span
    PingPong = 2,  // repeats it forwards and backwards
};

// A value over time through keyframes, evaluated as the engine always has: between two keys a
// cubic Hermite segment through both values with the left key's out-tangent and the right key's
// in-tangent (scaled by the span); an infinite tangent on either side holds the left value (a
// step). No keys evaluate to 0, one key to its value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line: both tangents the line's slope.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents: eases in and out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts in time order; returns the key's index.
    int AddKey(Keyframe key);

    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

private:
    std::vector<Keyframe> keys_;  // in time order
};

// {"keys": [[time, value], [time, value, inTangent, outTangent], ...], "preWrapMode": 0,
// "postWrapMode": 0}, or just the list of keys. Keys without tangents are flat.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& context);
};

}  // namespace stage
