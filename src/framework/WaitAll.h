#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace Morva {

// A wait that lasts until every sequence added to it has ended; with none added it does not
// wait at all.
//
//   co_await WaitAll(owner).Add(SlideIn()).Add(FadeIn());
class WaitAll {
public:
    explicit WaitAll(stage::Component& owner);

    // Starts `routine` on the owner at once, so the counter counts it when Add returns. A
    // routine that the owner stops (destroyed, switched off) keeps the wait waiting.
    WaitAll& Add(stage::Sequence routine);

    std::int32_t counter() const { return *counter_; }

    // Awaiting is waiting on a sequence that polls the counter, so the wait also holds inside
    // hand-driven loops.
    auto operator co_await() const { return Wait(counter_).operator co_await(); }

private:
    static stage::Sequence Track(std::shared_ptr<std::int32_t> counter, stage::Sequence routine);
    static stage::Sequence Wait(std::shared_ptr<const std::int32_t> counter);

    stage::Ref<stage::Component> owner_;
    // Shared with the wrappers, which may outlive this object.
    std::shared_ptr<std::int32_t> counter_ = std::make_shared<std::int32_t>(0);
};

}  // namespace Morva
