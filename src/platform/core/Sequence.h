#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace stage {

class Component;

// A timed sequence: a C++20 coroutine that runs step by step across frames on an owning component
// (Component::StartSequence). Each step ends in a co_await of one of the waits below, or of another
// Sequence, which then runs to its end before this one goes on. A sequence that is stopped, or
// whose owner is destroyed or deactivated, never resumes; its frames are freed at once.
//
//   stage::Sequence Blink(Sprite& s) {
//       co_await stage::WaitSeconds{0.5f};
//       s.Hide();
//   }
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the last step of a hand-driven sequence (MoveNext) stopped at.
    enum class Yield { None, Nested };

    struct promise_type {
        std::coroutine_handle<>
            continuation;            // the sequence awaiting this one, when run by the engine
        Sequence* nested = nullptr;  // hand-driven: the sequence awaited by the last step
        Yield yielded = Yield::None;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }

    // Hand-driven stepping, for loops that run sequences by their own clock: runs one step and
    // returns false once the sequence has ended. Every wait counts as one step; a step that awaits
    // another sequence stops with NestedSequence() set, for the driver to run it first.
    bool MoveNext();
    Sequence* NestedSequence() const;

    // Awaiting a sequence runs it to its end first.
    auto operator co_await() && noexcept;

    Handle handle() const { return handle_; }

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// Identifies a started sequence, to stop it or to ask whether it still runs.
struct SequenceHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

namespace detail {

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, FixedEnd, Condition, Nested };

// Called by the waits as they suspend; records what the running sequence waits for.
bool IsHandDriven();
void SuspendOn(WaitKind kind, std::coroutine_handle<> leaf, double seconds = 0.0,
               std::function<bool()> condition = {});
void SuspendOnNested(Sequence::promise_type& parent, Sequence& nested);

}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendOn(detail::WaitKind::NextFrame, h);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame at which `seconds` of game time have passed.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendOn(detail::WaitKind::GameSeconds, h, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame at which `seconds` of real (unscaled) time have passed.
struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendOn(detail::WaitKind::RealSeconds, h, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the next fixed step (after every FixedUpdate of that step).
struct WaitFixedEnd {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendOn(detail::WaitKind::FixedEnd, h);
    }
    void await_resume() const noexcept {}
};

// Goes on at once if the condition holds, otherwise in the first later frame in which it holds.
// GCC 12 destroys temporaries of a co_await expression twice, so a condition may capture only what
// needs no destructor (pointers, Refs, numbers); keep anything else in the sequence's own locals
// and capture a pointer to it.
struct WaitUntil {
    template <typename Condition>
    explicit WaitUntil(Condition holds) : condition(std::move(holds)) {
        static_assert(std::is_trivially_destructible_v<Condition>,
                      "a WaitUntil condition may capture only what needs no destructor");
    }
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendOn(detail::WaitKind::Condition, h, 0.0, condition);
    }
    void await_resume() const noexcept {}
};

// Goes on once a sequence started elsewhere has ended (at once if it already has).
struct WaitForSequence {
    SequenceHandle sequence;
    bool await_ready() const { return !sequence.IsRunning(); }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendOn(detail::WaitKind::Condition, h, 0.0,
                          [s = sequence] { return !s.IsRunning(); });
    }
    void await_resume() const noexcept {}
};

inline auto Sequence::operator co_await() && noexcept {
    struct Awaiter {
        Sequence nested;
        bool await_ready() const noexcept { return nested.IsDone(); }
        std::coroutine_handle<> await_suspend(Handle parent) {
            if (detail::IsHandDriven()) {
                detail::SuspendOnNested(parent.promise(), nested);
                return std::noop_coroutine();
            }
            nested.handle_.promise().continuation = parent;
            return nested.handle_;
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{std::move(*this)};
}

}  // namespace stage
