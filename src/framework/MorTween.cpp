/*
 * Chains two PlayAnimationLoop runs into one scale tween, the second starting at the value where
 * the first ended.
 */
#include "framework/MorTween.h"

#include <utility>

#include "framework/MorSequences.h"

namespace Morva {
namespace {

stage::Sequence ScaleBetween(stage::Ref<stage::Transform> transform, float duration, float from,
                             float to, const MorEasing::Function& ease) {
    // The lambda copies `ease`, so the reference need not outlive this call although the sequence
    // runs on later.
    return MorSequences::PlayAnimationLoop(duration, [=](float n) {
        if (!transform) {
            return false;
        }
        const float s = from + (to - from) * ease(n);
        transform->SetLocalScale({s, s, s});
        return true;
    });
}

}  // namespace

stage::Sequence MorTween::Scale(stage::Ref<stage::Transform> transform, float duration,
                                float startVal, float midValue, float endValue,
                                std::function<void()> onComplete, MorEasing::Function easingFunc) {
    const MorEasing::Function ease = easingFunc ? easingFunc : MorEasing::SmoothStart2;
    // A duration of 0.4 gives 0.2 s to each half, and the curve starts afresh in the second.
    const float half = duration * 0.5f;
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    stage::Sequence toMiddle = ScaleBetween(transform, half, startVal, midValue, ease);
    co_await std::move(toMiddle);
    // If the transform went away in the first half, this one ends at its first call.
    stage::Sequence toEnd = ScaleBetween(transform, half, midValue, endValue, ease);
    co_await std::move(toEnd);
    if (transform && onComplete) {
        onComplete();
    }
}

}  // namespace Morva
