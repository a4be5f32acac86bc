#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace stage {

// A multicast event: listeners run in the order they subscribed. A listener may unsubscribe itself
// or others while the event runs; those removed are not called afterwards.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (IsSubscribed(entry.id)) {
                (*entry.listener)(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    bool IsSubscribed(int id) const {
        for (const Entry& entry : listeners_) {
            if (entry.id == id) {
                return true;
            }
        }
        return false;
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace stage
