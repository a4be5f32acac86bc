#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Morva {

// The easing curves every animation runs through. A curve maps a normalized time to an eased
// one; times outside 0 to 1 go in unclamped. Single precision throughout.
class MorEasing {
public:
    // Authored fields hold these numbers: they never change.
    enum class Ease : std::int32_t {
        Linear = 0,
        SmoothStart2 = 1,
        SmoothStart3 = 2,
        SmoothStart4 = 3,
        SmoothStart5 = 4,
        SmoothStart6 = 5,
        SmoothStop2 = 6,
        SmoothStop3 = 7,
        SmoothStop4 = 8,
        SmoothStop5 = 9,
        SmoothStop6 = 10,
        SmoothStart2Stop2 = 11,
        SmoothStart3Stop3 = 12,
        SmoothStart4Stop4 = 13,
        SmoothStart5Stop5 = 14,
        SmoothStart6Stop6 = 15,
        BounceIn = 16,
        BounceOut = 17,
        BounceInOut = 18,
        ElasticIn = 19,
        ElasticOut = 20,
        ElasticInOut = 21,
    };

    using Function = std::function<float(float normalizedTime)>;

    static float Linear(float normalizedTime);
    static float SmoothStart2(float normalizedTime);
    static float SmoothStart3(float normalizedTime);
    static float SmoothStart4(float normalizedTime);
    static float SmoothStart5(float normalizedTime);
    static float SmoothStart6(float normalizedTime);
    static float SmoothStop2(float normalizedTime);
    static float SmoothStop3(float normalizedTime);
    static float SmoothStop4(float normalizedTime);
    static float SmoothStop5(float normalizedTime);
    static float SmoothStop6(float normalizedTime);
    static float SmoothStart2Stop2(float normalizedTime);
    static float SmoothStart3Stop3(float normalizedTime);
    static float SmoothStart4Stop4(float normalizedTime);
    static float SmoothStart5Stop5(float normalizedTime);
    static float SmoothStart6Stop6(float normalizedTime);
    static float BounceIn(float k);
    static float BounceOut(float k);
    static float BounceInOut(float k);
    static float ElasticIn(float k);
    static float ElasticOut(float k);
    static float ElasticInOut(float k);

    // A new callable for the curve; an empty one for a number outside 0 to 21.
    static Function GetEasingFunction(Ease ease);

    // start + (end - start) * f(nTime), per component; f is called once.
    static float Interpolate(float start, float end, float nTime, const Function& f);
    static stage::Vector2 Interpolate(stage::Vector2 start, stage::Vector2 end, float nTime,
                                      const Function& f);
    static stage::Vector3 Interpolate(stage::Vector3 start, stage::Vector3 end, float nTime,
                                      const Function& f);
};

}  // namespace Morva
