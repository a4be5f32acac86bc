/*
 * Evaluates keyframed curves and reads them from JSON. Evaluate brings a time outside the keys
 * back into their range by the wrap mode of that side, binary-searches for the two keys around it
 * and blends them with a cubic Hermite segment. The search relies on keys in time order, which the
 * constructor and AddKey both keep, so the JSON reader builds its result through the constructor.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

// Weighs both values and both slopes by the cubic Hermite basis, with s running from 0 at a to 1
// at b. Tangents are slopes per unit of time, hence the factor span. From (0, 0) to (2, 10) with
// flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
float HermiteSegment(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    // Has to come before the polynomial: at s = 0 an infinite tangent would be multiplied by 0 and
    // give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * a.outTangent * span + h01 * b.value + h11 * b.inTangent * span;
}

// Brings a time outside [start, end] back inside it by the wrap mode.
float WrapTime(float time, float start, float end, CurveWrapMode mode) {
    const float span = end - start;
    // A span of zero has nothing to repeat, so it clamps in every mode. With keys from 1 to 3,
    // time 3.5 becomes 1.5 under Loop and 2.5 under PingPong.
    if (mode == CurveWrapMode::Clamp || span <= 0.0f) {
        return Mathf::Clamp(time, start, end);
    }
    if (mode == CurveWrapMode::Loop) {
        return start + Mathf::Repeat(time - start, span);
    }
    return start + Mathf::PingPong(time - start, span);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys at the same time keep their given order; Evaluate at that time then starts
    // from the last of them, which makes a jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero below; the single key keeps valueStart and drops valueEnd.
    if (timeStart == timeEnd) {
        return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}});
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}});
    }
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

int AnimationCurve::AddKey(Keyframe key) {
    // The upper bound puts the new key behind existing ones at the same time, as the constructor's
    // stable sort would. Indices of the keys after it grow by one.
    const auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time,
                         [](float time, const Keyframe& existing) { return time < existing.time; });
    return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) {
        return first.value;
    }
    // A time exactly on the last key is not wrapped, so a looping curve still reaches its end
    // value there.
    if (time < first.time) {
        time = WrapTime(time, first.time, last.time, preWrapMode);
    } else if (time > last.time) {
        time = WrapTime(time, first.time, last.time, postWrapMode);
    }
    // The segment whose right key is the first one strictly after `time`.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    if (right == keys_.end()) {
        return last.value;
    }
    if (right == keys_.begin()) {
        return first.value;
    }
    return HermiteSegment(*(right - 1), *right, time);
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& v, AnimationCurve& out,
                                      LoadContext& context) {
    const nlohmann::json* keys = &v;
    AnimationCurve curve;
    if (v.is_object()) {
        for (const auto& [key, value] : v.items()) {
            if (key == "preWrapMode") {
                FieldCodec<CurveWrapMode>::Read(value, curve.preWrapMode, context);
            } else if (key == "postWrapMode") {
                FieldCodec<CurveWrapMode>::Read(value, curve.postWrapMode, context);
            } else if (key != "keys") {
                throw LoadError("unknown curve setting '" + key + "'");
            }
        }
        if (!v.contains("keys")) {
            throw LoadError("a curve needs \"keys\"");
        }
        keys = &v["keys"];
    }
    if (!keys->is_array()) {
        detail::FieldTypeError("a list of keys [time, value(, inTangent, outTangent)]", *keys);
    }
    std::vector<Keyframe> read;
    for (const auto& entry : *keys) {
        if (!entry.is_array() || (entry.size() != 2 && entry.size() != 4)) {
            throw LoadError("a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        float numbers[4] = {};
        for (size_t i = 0; i < entry.size(); ++i) {
            FieldCodec<float>::Read(entry[i], numbers[i], context);
        }
        read.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    // The assignment to out replaces its wrap modes with the defaults, so the ones read are set
    // again afterwards. Errors throw before this point and leave out untouched.
    const CurveWrapMode pre = curve.preWrapMode;
    const CurveWrapMode post = curve.postWrapMode;
    out = AnimationCurve(std::move(read));
    out.preWrapMode = pre;
    out.postWrapMode = post;
}

}  // namespace stage
