#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace stage {

// Events a local stand-in for a service (an ads network, the analytics journal) raises at its next
// update, in the order they were posted, as a real service's callbacks arrive: never from inside
// the call that caused them.
class PostedEvents {
public:
    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

    // Raises what was posted so far; what those events post in turn waits for the next update.
    void RaiseAll() {
        const auto events = std::move(posted_);
        posted_.clear();
        for (const auto& event : events) {
            event();
        }
    }

    void Clear() { posted_.clear(); }

private:
    std::vector<std::function<void()>> posted_;
};

}  // namespace stage
