/*
 * Counts running sequences in a shared integer that Track raises before its routine and lowers
 * after it, while Wait polls for zero.
 */
#include "framework/WaitAll.h"

#include <utility>

namespace Morva {

WaitAll::WaitAll(stage::Component& owner) : owner_(owner) {}

WaitAll& WaitAll::Add(stage::Sequence routine) {
    if (owner_) {
        owner_->StartSequence(Track(counter_, std::move(routine)));
    }
    return *this;
}

stage::Sequence WaitAll::Track(std::shared_ptr<std::int32_t> counter, stage::Sequence routine) {
    ++*counter;
    co_await std::move(routine);
    --*counter;
}

stage::Sequence WaitAll::Wait(std::shared_ptr<const std::int32_t> counter) {
    // The coroutine's own `counter` parameter keeps the integer behind this raw pointer alive.
    co_await stage::WaitUntil{[count = counter.get()] { return *count == 0; }};
}

}  // namespace Morva
