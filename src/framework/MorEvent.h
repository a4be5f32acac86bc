#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/MorDelegate.h"
#include "framework/MorEventContainer.h"
#include "framework/WaitAll.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace Morva {
namespace detail {

// What MorEvent<T> and MorEvent<T, P> share; Args is empty or the payload.
template <typename T, typename... Args>
class MorEventBase : public stage::Component {
public:
    // A plain listener, and one that answers with a sequence.
    using Action = MorDelegate<void(Args...)>;
    using EventHandler = MorDelegate<stage::Sequence(Args...)>;

    // Listeners run by ascending order, and among equal orders the one registered first.
    static void Register(Action handler, int order = 0) {
        Insert(Instance().actions_, std::move(handler), order);
    }
    // Removes the first listener equal to the handler; nothing when the event has no instance.
    static void Unregister(const Action& handler) {
        if (instance_) {
            Remove(instance_->actions_, handler);
        }
    }
    static void RegisterSequence(EventHandler handler, int order = 0) {
        Insert(Instance().sequences_, std::move(handler), order);
    }
    static void UnregisterSequence(const EventHandler& handler) {
        if (instance_) {
            Remove(instance_->sequences_, handler);
        }
    }

    // Calls every plain listener, then starts every listener's sequence on the container
    // without waiting for them.
    static void Fire(Args... args) {
        MorEventBase& self = Instance();
        InFiringOrder(self.actions_.handlers, [&](const Action& action) { action(args...); });
        InFiringOrder(self.sequences_.handlers, [&](const EventHandler& handler) {
            MorEventContainer::Instance().StartSequence(handler(args...));
        });
    }

    // Calls every plain listener, then waits for the listeners' sequences: all at once, or one
    // after another when `oneByOne`.
    static stage::Sequence FireAndWait(Args... args, bool oneByOne) {
        stage::Ref<T> self = Instance();
        InFiringOrder(self->actions_.handlers, [&](const Action& action) { action(args...); });
        if (!oneByOne) {
            WaitAll all(MorEventContainer::Instance());
            InFiringOrder(self->sequences_.handlers,
                          [&](const EventHandler& handler) { all.Add(handler(args...)); });
            co_await all;
            co_return;
        }
        for (size_t i = self->sequences_.handlers.size();
             self && Previous(i, self->sequences_.handlers.size());) {
            // Named: GCC 12 destroys temporaries of a co_await expression twice.
            stage::Sequence next = self->sequences_.handlers[i](args...);
            co_await std::move(next);
        }
    }

    // The event's component on the container, made on first use.
    static T& Instance() {
        if (!instance_) {
            instance_ = MorEventContainer::Instance().object().template AddComponent<T>();
        }
        return *instance_;
    }

    // A wait that ends at the next firing of the event; it listens from its creation.
    //
    //   LevelWon::WaitForEvent won;
    //   co_await won;
    class WaitForEvent {
    public:
        WaitForEvent() { Register(Handler(), 0); }
        ~WaitForEvent() {
            if (state_ && state_->wait) {
                Unregister(Handler());
            }
        }
        WaitForEvent(WaitForEvent&&) noexcept = default;
        WaitForEvent& operator=(WaitForEvent&&) = delete;

        bool wait() const { return state_->wait; }
        // The payload of the firing that ended the wait.
        const auto& parameter() const requires(sizeof...(Args) == 1) {
            return std::get<0>(*state_->parameter);
        }

        auto operator co_await() const { return Wait(state_.get()).operator co_await(); }

    private:
        struct State {
            bool wait = true;
            std::optional<std::tuple<Args...>> parameter;

            void OnFire(Args... args) {
                Unregister(Action(*this, &State::OnFire));
                parameter.emplace(args...);
                wait = false;
            }
        };

        Action Handler() const { return Action(*state_, &State::OnFire); }
        static stage::Sequence Wait(const State* state) {
            while (state->wait) {
                const stage::WaitUntil fired{[state] { return !state->wait; }};
                co_await fired;
            }
        }

        // On the heap, so the listener's target stays put when the wait is moved.
        std::unique_ptr<State> state_ = std::make_unique<State>();
    };

protected:
    MorEventBase() = default;

private:
    // Sorted by descending order, and among equal orders newest first; firing walks from the end.
    template <typename Handler>
    struct Listeners {
        std::vector<Handler> handlers;
        std::vector<int> orders;  // same index
    };

    template <typename Handler>
    static void Insert(Listeners<Handler>& listeners, Handler handler, int order) {
        const auto at = std::find_if(listeners.orders.begin(), listeners.orders.end(),
                                     [order](int existing) { return existing <= order; });
        const auto index = at - listeners.orders.begin();
        listeners.orders.insert(at, order);
        listeners.handlers.insert(listeners.handlers.begin() + index, std::move(handler));
    }

    template <typename Handler>
    static void Remove(Listeners<Handler>& listeners, const Handler& handler) {
        const auto at = std::find(listeners.handlers.begin(), listeners.handlers.end(), handler);
        if (at == listeners.handlers.end()) {
            return;
        }
        listeners.orders.erase(listeners.orders.begin() + (at - listeners.handlers.begin()));
        listeners.handlers.erase(at);
    }

    // Steps `i` to the next listener in firing order, from the end of the list to its start. The
    // list's size is read afresh at every step, so a listener may unregister itself while it is
    // called.
    static bool Previous(size_t& i, size_t size) {
        i = std::min(i, size);
        if (i == 0) {
            return false;
        }
        --i;
        return true;
    }

    template <typename Handler, typename Call>
    static void InFiringOrder(const std::vector<Handler>& handlers, Call call) {
        for (size_t i = handlers.size(); Previous(i, handlers.size());) {
            const Handler handler = handlers[i];  // the call may change the list
            call(handler);
        }
    }

    static inline stage::Ref<T> instance_;

    Listeners<Action> actions_;
    Listeners<EventHandler> sequences_;
};

}  // namespace detail

// A process-wide typed event. T is the event type itself, so every event type has listeners of
// its own; P, when given, is the payload every listener receives.
//
//   class LevelWon : public Morva::MorEvent<LevelWon, int> {};
//   LevelWon::Register({hud, &Hud::ShowStars}, 1);
//   LevelWon::Fire(3);
template <typename T, typename P = void>
class MorEvent : public detail::MorEventBase<T, P> {
protected:
    MorEvent() = default;
};

template <typename T>
class MorEvent<T, void> : public detail::MorEventBase<T> {
protected:
    MorEvent() = default;
};

}  // namespace Morva
