#include "platform/core/Sequence.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"

namespace stage {
namespace {

struct Task {
    uint64_t id = 0;
    Component* owner = nullptr;
    HandleId ownerId;
    Sequence root;
    std::coroutine_handle<> leaf;  // the innermost nested sequence, where the wait is
    detail::WaitKind kind = detail::WaitKind::NextFrame;
    double until = 0.0;
    uint64_t suspendFrame = 0;
    uint64_t suspendFixedSteps = 0;
    std::function<bool()> condition;
    bool suspended = false;  // a wait was recorded by the last step
    bool running = false;
    bool stopped = false;
};

struct SchedulerState {
    std::vector<std::unique_ptr<Task>> tasks;  // in start order
    uint64_t nextId = 1;
    uint64_t collections = 0;  // goes up whenever Collect takes tasks out
    // A step ended or stopped its task since the last Collect: only then can a pass free one,
    // since a task that is not running is freed at once when it ends or stops.
    bool stepLeftOne = false;
    // The steps executing right now, innermost last: an engine task, or a hand-driven sequence
    // (task null) stepped by its own loop.
    std::vector<Task*> running;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

// Tasks keep their start order, so their ids ascend.
Task* Find(uint64_t id) {
    auto& tasks = State().tasks;
    const auto it = std::lower_bound(
        tasks.begin(), tasks.end(), id,
        [](const std::unique_ptr<Task>& task, uint64_t wanted) { return task->id < wanted; });
    return it != tasks.end() && (*it)->id == id ? it->get() : nullptr;
}

void Collect() {
    SchedulerState& state = State();
    state.stepLeftOne = false;
    if (std::erase_if(state.tasks, [](const std::unique_ptr<Task>& task) {
            return !task->running && (task->stopped || task->root.IsDone());
        }) > 0) {
        ++state.collections;
    }
}

// The place of the first task started after task `id`.
size_t PlaceAfter(uint64_t id) {
    const auto& tasks = State().tasks;
    const auto it = std::upper_bound(
        tasks.begin(), tasks.end(), id,
        [](uint64_t wanted, const std::unique_ptr<Task>& task) { return wanted < task->id; });
    return static_cast<size_t>(it - tasks.begin());
}

// Runs one step of a task: from its leaf up to the next wait, or to its end.
void Step(Task& task, std::coroutine_handle<> from) {
    SchedulerState& state = State();
    task.running = true;
    task.suspended = false;
    state.running.push_back(&task);
    from.resume();
    state.running.pop_back();
    task.running = false;
    if (task.root.IsDone() || task.stopped) {
        state.stepLeftOne = true;
    } else if (!task.suspended) {
        // An unknown awaitable suspended the sequence: treat it as a wait for the next frame.
        task.leaf = from;
        task.kind = detail::WaitKind::NextFrame;
        task.suspendFrame = Time::frameCount();
        task.suspended = true;
    }
}

bool IsDue(const Task& task, bool afterFixedStep) {
    using detail::WaitKind;
    // Only the end of a fixed step resumes a wait for it, and nothing else: asked first, since
    // most tasks wait for a frame.
    if ((task.kind == WaitKind::FixedEnd) != afterFixedStep) {
        return false;
    }
    if (task.stopped || task.running || task.root.IsDone() || !HandleTable::IsAlive(task.ownerId)) {
        return false;
    }
    if (afterFixedStep) {
        return Time::fixedStepCount() > task.suspendFixedSteps;
    }
    if (Time::frameCount() <= task.suspendFrame) {
        return false;
    }
    switch (task.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return Time::frameTimeAsDouble() >= task.until;
        case WaitKind::RealSeconds:
            return Time::unscaledTimeAsDouble() >= task.until;
        case WaitKind::Condition:
            return task.condition();
        case WaitKind::FixedEnd:
        case WaitKind::Nested:
            return false;
    }
    return false;
}

// Walks the tasks in start order. A step may start tasks (they have just run their first step and
// wait for the next pass) or stop and collect others (they are skipped); the walk finds its place
// again by id only after a collection.
void ResumeDue(bool afterFixedStep) {
    SchedulerState& state = State();
    const uint64_t firstStartedDuringPass = state.nextId;
    uint64_t collections = state.collections;
    uint64_t lastId = 0;
    for (size_t next = 0;; ++next) {
        if (state.collections != collections) {
            collections = state.collections;
            next = PlaceAfter(lastId);
        }
        if (next >= state.tasks.size() || state.tasks[next]->id >= firstStartedDuringPass) {
            break;
        }
        Task& task = *state.tasks[next];
        lastId = task.id;
        if (IsDue(task, afterFixedStep)) {
            Step(task, task.leaf);
        }
    }
    if (state.stepLeftOne) {
        Collect();
    }
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(std::string("A timed sequence stopped on an error: ") + error.what());
    } catch (...) {
        Log::Error("A timed sequence stopped on an unknown error");
    }
}

bool Sequence::MoveNext() {
    if (IsDone()) {
        return false;
    }
    SchedulerState& state = State();
    promise_type& promise = handle_.promise();
    promise.yielded = Yield::None;
    promise.nested = nullptr;
    state.running.push_back(nullptr);
    handle_.resume();
    state.running.pop_back();
    return !handle_.done();
}

Sequence* Sequence::NestedSequence() const {
    if (IsDone()) {
        return nullptr;
    }
    const promise_type& promise = handle_.promise();
    return promise.yielded == Yield::Nested ? promise.nested : nullptr;
}

bool SequenceHandle::IsRunning() const {
    return SequenceScheduler::IsRunning(*this);
}

namespace detail {

bool IsHandDriven() {
    const SchedulerState& state = State();
    return !state.running.empty() && state.running.back() == nullptr;
}

void SuspendOn(WaitKind kind, std::coroutine_handle<> leaf, double seconds,
               std::function<bool()> condition) {
    SchedulerState& state = State();
    if (state.running.empty()) {
        Log::Error("A timed sequence waited outside of any running sequence");
        return;
    }
    if (state.running.back() == nullptr) {
        return;  // hand-driven: every wait is one step of its loop
    }
    Task& task = *state.running.back();
    task.leaf = leaf;
    task.kind = kind;
    task.suspendFrame = Time::frameCount();
    task.suspendFixedSteps = Time::fixedStepCount();
    if (kind == WaitKind::GameSeconds) {
        task.until = Time::frameTimeAsDouble() + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        task.until = Time::unscaledTimeAsDouble() + seconds;
    }
    task.condition = std::move(condition);
    task.suspended = true;
}

void SuspendOnNested(Sequence::promise_type& parent, Sequence& nested) {
    parent.yielded = Sequence::Yield::Nested;
    parent.nested = &nested;
}

}  // namespace detail

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.IsValid() || sequence.IsDone()) {
        return {};
    }
    SchedulerState& state = State();
    auto task = std::make_unique<Task>();
    task->id = state.nextId++;
    task->owner = &owner;
    task->ownerId = owner.handleId();
    task->root = std::move(sequence);
    Task& started = *task;
    state.tasks.push_back(std::move(task));
    Step(started, started.root.handle());
    const SequenceHandle handle{started.id};
    if (started.root.IsDone()) {
        Collect();
    }
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    Task* task = Find(handle.id);
    if (task == nullptr) {
        return;
    }
    task->stopped = true;
    if (!task->running) {
        Collect();
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (auto& task : State().tasks) {
        if (task->owner == &owner && task->ownerId == owner.handleId()) {
            task->stopped = true;
            any = true;
        }
    }
    if (any) {
        Collect();
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) {
    const Task* task = Find(handle.id);
    return task != nullptr && !task->stopped && !task->root.IsDone();
}

void SequenceScheduler::ResumeAfterFixedStep() {
    ResumeDue(true);
}
void SequenceScheduler::ResumeAfterUpdate() {
    ResumeDue(false);
}

size_t SequenceScheduler::RunningCount() {
    return static_cast<size_t>(
        std::count_if(State().tasks.begin(), State().tasks.end(),
                      [](const auto& task) { return !task->stopped && !task->root.IsDone(); }));
}

void SequenceScheduler::StopEverything() {
    for (auto& task : State().tasks) {
        task->stopped = true;
    }
    Collect();
}

}  // namespace stage
