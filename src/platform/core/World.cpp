/*
 * Holds every object and component of the running program in one shared state and drives their
 * lives from waking to freeing. A component enters through Register, gets Awake and OnEnable from
 * Wake, then Start from RunStarts, and only after that do the per-step phases call it. Destroy
 * requests are queued and carried out by ProcessDestroyed, which repeats until hooks stop adding
 * more. Hooks may add, switch or destroy things at nearly any moment, so flags are set before the
 * hook they guard, and handle ids are checked before an old pointer is used. Removal first nulls
 * list entries and compacts them only when no phase is walking.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <functional>

#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"

namespace stage {
namespace {

// A delayed destroy. The object may die in some other way before the time comes, so the id is
// tested before the pointer is followed.
struct TimedDestroy {
    Object* object;
    HandleId id;
    double due;  // frame game time
};

struct WorldState {
    std::vector<std::unique_ptr<Object>> objects;  // creation order
    std::vector<Component*> components;            // creation order; null once destroyed
    // The same, of the components whose type defines each per-step hook.
    std::vector<Component*> fixedUpdaters;
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> waitingForStart;
    std::vector<Component*> waitingInBatch;
    int openBatches = 0;
    // Both queues pair the pointer with its handle id, since an earlier entry's destruction may
    // free a later entry's target.
    std::vector<std::pair<Object*, HandleId>> objectsToDestroy;
    std::vector<std::pair<Component*, HandleId>> componentsToDestroy;
    std::vector<TimedDestroy> timedDestroys;
    // True while the lists may hold null entries. ForgetAll sets it, and ProcessDestroyed clears
    // it after compacting every list.
    bool componentsRemoved = false;
    int runningPhases = 0;  // phases walking the lists by index; they must not shrink meanwhile
    uint64_t searchVersion = 0;
    // Goes up whenever a waiting component may have become ready to start (added, woken, enabled,
    // switched on). Components of inactive popups wait for good; RunStarts walks them only when
    // this moved since its last walk.
    uint64_t startChanges = 0;
    // Starts at a value that startChanges does not have, so the first RunStarts does walk the
    // list.
    uint64_t startsWalkedAt = ~0ull;
};

WorldState& State() {
    static WorldState state;
    return state;
}

template <typename T>
bool Alive(T* target, HandleId id) {
    // Looks only at the pointer's value and the id, never at what it points to, so it can be asked
    // about a target that has already been freed.
    return target != nullptr && HandleTable::IsAlive(id);
}

// Calls a hook on every component of an object that qualifies, tolerating components added while
// the hooks run.
template <typename Qualifies, typename Hook>
void ForEachComponent(Object& object, Qualifies qualifies, Hook hook) {
    const auto& components = object.components();
    // The size is read again on each turn and access is by index, because a hook that adds a
    // component may reallocate the vector. The component itself sits behind a unique_ptr and does
    // not move.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (qualifies(component)) {
            hook(component);
        }
    }
}

void PreOrder(Object& object, std::vector<Object*>& out) {
    // An object comes before its descendants, so walking the result backwards meets children
    // before their parents. DestroyNow depends on this for its freeing order.
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        PreOrder(child->object(), out);
    }
}

}  // namespace

const std::vector<Component*>& World::Components() {
    return State().components;
}

uint64_t World::SearchVersion() {
    return State().searchVersion;
}

// A linear search over all objects. With duplicate names the earliest created active one wins;
// null means no active object matches.
Object* World::Find(std::string_view name) {
    for (const auto& object : State().objects) {
        if (object->activeInHierarchy() && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Returns a separate list, so destroying objects does not disturb a caller's walk over it.
std::vector<Object*> World::RootObjects() {
    std::vector<Object*> roots;
    for (const auto& object : State().objects) {
        if (object->parentObject() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

size_t World::ObjectCount() {
    return State().objects.size();
}

World::Batch::Batch() {
    ++State().openBatches;
}

World::Batch::~Batch() {
    WorldState& state = State();
    // Batches nest by count: with two open, closing the inner one goes from 2 to 1 and wakes
    // nothing.
    if (--state.openBatches > 0) {
        return;
    }
    // All ids are collected before the first Awake runs. An Awake may destroy a component further
    // down the list, and by then its id could no longer be read through the pointer.
    std::vector<std::pair<Component*, HandleId>> waking;
    for (Component* component : std::exchange(state.waitingInBatch, {})) {
        waking.emplace_back(component, component->handleId());
    }
    for (auto [component, id] : waking) {
        // Components on inactive objects are passed over here; SetActiveInHierarchy wakes them
        // when their object is switched on.
        if (Alive(component, id) && component->object().activeInHierarchy()) {
            Wake(*component);
        }
    }
}

Object& World::AddObject(std::unique_ptr<Object> object) {
    // The reference is taken before the move empties the pointer. It stays valid as the list
    // grows, because the list moves only the owning pointers.
    Object& added = *object;
    State().objects.push_back(std::move(object));
    auto transform = std::make_unique<Transform>();
    // Register reads this mask to choose the phase lists, so it must be filled in before the
    // transform is registered.
    transform->stepHooks_ = Component::StepHooksOf<Transform>();
    added.transform_ = transform.get();
    added.Attach(std::move(transform));
    return added;
}

// Puts a component on the lists its hooks call for, then wakes it if nothing holds it back. One
// with Update and LateUpdate hooks lands in components, updaters, lateUpdaters and
// waitingForStart. All lists are filled before Wake, so a search made inside Awake can already
// find the component.
void World::Register(Component& component) {
    WorldState& state = State();
    state.components.push_back(&component);
    ++state.searchVersion;
    if ((component.stepHooks_ & Component::FixedUpdateHook) != 0) {
        state.fixedUpdaters.push_back(&component);
    }
    if ((component.stepHooks_ & Component::UpdateHook) != 0) {
        state.updaters.push_back(&component);
    }
    if ((component.stepHooks_ & Component::LateUpdateHook) != 0) {
        state.lateUpdaters.push_back(&component);
    }
    state.waitingForStart.push_back(&component);
    ++state.startChanges;
    // An open batch takes precedence over the active check, which is then made when the batch
    // closes.
    if (state.openBatches > 0) {
        state.waitingInBatch.push_back(&component);
    } else if (component.object().activeInHierarchy()) {
        Wake(component);
    }
}

void World::ComponentEnabled() {
    // Without this step RunStarts would see an unchanged count and return before reaching the
    // newly enabled component.
    ++State().startChanges;
}

// Awake (once), then OnEnable if the component is enabled; Awake may switch its own object off.
void World::Wake(Component& component) {
    // Read before Awake runs, because Awake may lead to the component being freed.
    const HandleId id = component.handleId();
    if (!component.awoken_) {
        // Set before the call, so that if Awake switches the object off and on again, the nested
        // Wake does not run Awake a second time.
        component.awoken_ = true;
        ++State().startChanges;
        component.Awake();
    }
    // The id test must come first: when it fails, the other conditions, which read the component,
    // are not evaluated.
    if (!HandleTable::IsAlive(id) || component.destroyMarked_ ||
        !component.object().activeInHierarchy()) {
        return;
    }
    // onEnableCalled_ keeps the hooks paired. OnDisable runs later only if this flag is set, and
    // clearing it there lets OnEnable run again.
    if (component.enabled_ && !component.onEnableCalled_) {
        component.onEnableCalled_ = true;
        component.OnEnable();
    }
}

void World::RefreshHierarchy(Object& object) {
    const Object* parent = object.parentObject();
    // An object is active only if its own switch is on and its parent is active in the hierarchy.
    // Switching on a child of an inactive parent gives false again, so nothing changes and no hook
    // runs.
    const bool active = object.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
    if (active == object.activeInHierarchy_) {
        return;
    }
    SetActiveInHierarchy(object, active);
}

// Objects switch in pre-order: a parent's components before its children's.
void World::SetActiveInHierarchy(Object& object, bool active) {
    // Stored before any hook runs, so hooks see the new state and a nested switch compares against
    // it.
    object.activeInHierarchy_ = active;
    ++State().searchVersion;
    if (active) {
        ++State().startChanges;
        ForEachComponent(
            object, [](Component& c) { return !c.destroyMarked_; },
            [&object](Component& c) {
                // Checked again for each component, since an earlier Awake may have switched the
                // object off. During a batch nothing wakes here; the closing batch does it.
                if (object.activeInHierarchy_ && State().openBatches == 0) {
                    Wake(c);
                }
            });
    } else {
        ForEachComponent(
            object, [](Component& c) { return c.onEnableCalled_; },
            [](Component& c) {
                c.onEnableCalled_ = false;
                c.OnDisable();
            });
        for (const auto& component : object.components()) {
            SequenceScheduler::StopAll(*component);
        }
    }
    // A copy, because hooks run further down may add or remove children and so change the live
    // list.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        Object& childObject = child->object();
        // A child whose own switch is off stays off when the parent comes on, and its whole
        // subtree is then skipped.
        const bool childActive = active && childObject.activeSelf_;
        if (childActive != childObject.activeInHierarchy_) {
            SetActiveInHierarchy(childObject, childActive);
        }
    }
}

namespace {

// Marks a walk over the component lists, so an immediate destroy inside it only nulls entries.
class PhaseScope {
public:
    // A count and not a flag, so the end of an inner walk does not lift the protection of an outer
    // one.
    PhaseScope() { ++State().runningPhases; }
    ~PhaseScope() { --State().runningPhases; }
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;
};

}  // namespace

void World::RunStarts() {
    WorldState& state = State();
    if (state.startsWalkedAt == state.startChanges) {
        return;
    }
    // Noted before the walk, so changes made by a Start count as new. If the count is 7 here and a
    // Start adds a component, it becomes at least 8 and the next call walks again.
    state.startsWalkedAt = state.startChanges;
    bool anyStarted = false;
    {
        const PhaseScope walking;
        // Start may add components; they wait for the next call.
        const size_t count = state.waitingForStart.size();
        for (size_t i = 0; i < count; ++i) {
            Component* component = state.waitingForStart[i];
            if (component == nullptr || !component->isActiveAndEnabled() || component->started_) {
                continue;
            }
            // Set before the call so a nested run cannot start it twice. The phases also test this
            // flag, which keeps Update from arriving before Start.
            component->started_ = true;
            anyStarted = true;
            component->Start();
        }
    }
    // Components that are inactive or disabled stay on the list for a later walk.
    // componentsRemoved is left set, because the other lists may still hold nulls.
    if (anyStarted || state.componentsRemoved) {
        std::erase_if(state.waitingForStart,
                      [](Component* c) { return c == nullptr || c->started_; });
    }
}

// Components added while a phase runs wait for the next one.
template <typename Hook>
void World::RunPhase(const std::vector<Component*>& components, Hook hook) {
    const PhaseScope walking;
    // The count is fixed up front while entries are read live by index, so additions are left out
    // and entries nulled by a destroy during the walk are seen and skipped.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component != nullptr && component->started_ && component->enabled_ &&
            component->awoken_ && component->object_->activeInHierarchy_) {
            hook(*component);
        }
    }
}

void World::RunFixedUpdate() {
    RunPhase(State().fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    RunPhase(State().updaters, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunPhase(State().lateUpdaters, [](Component& c) { c.LateUpdate(); });
}

void World::MarkForDestroy(Object& object, float seconds) {
    WorldState& state = State();
    // A delayed request leaves the object unmarked and running. Asking for 2 seconds at frame time
    // 10 stores a due time of 12.
    if (seconds > 0.0f) {
        state.timedDestroys.push_back(
            {&object, object.handleId(), Time::frameTimeAsDouble() + seconds});
        return;
    }
    if (object.destroyMarked_) {
        return;
    }
    object.destroyMarked_ = true;
    state.objectsToDestroy.emplace_back(&object, object.handleId());
    // Sequences stop at once: nothing keeps animating an object that is going away.
    std::vector<Object*> subtree;
    // Only the top object is marked and queued; DestroyNow gathers and marks the descendants
    // itself.
    PreOrder(object, subtree);
    for (Object* o : subtree) {
        for (const auto& component : o->components()) {
            SequenceScheduler::StopAll(*component);
        }
    }
}

// The component stays attached to its object until ProcessDestroyed runs. Repeated requests are
// dropped by the mark, so it is queued once.
void World::MarkForDestroy(Component& component) {
    if (component.destroyMarked_) {
        return;
    }
    component.destroyMarked_ = true;
    State().componentsToDestroy.emplace_back(&component, component.handleId());
    SequenceScheduler::StopAll(component);
}

void World::ProcessDestroyed() {
    WorldState& state = State();
    const double now = Time::frameTimeAsDouble();
    for (auto it = state.timedDestroys.begin(); it != state.timedDestroys.end();) {
        if (it->due <= now) {
            if (Alive(it->object, it->id)) {
                // Zero seconds sends the object to the queue drained below, in this same call. It
                // also keeps MarkForDestroy from appending to timedDestroys, which would
                // invalidate the iterator.
                MarkForDestroy(*it->object, 0.0f);
            }
            it = state.timedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!state.objectsToDestroy.empty() || !state.componentsToDestroy.empty()) {
        // The queue is swapped for an empty one before the walk, so requests made by OnDestroy go
        // into the new queue and are met on the next round.
        for (auto [component, id] : std::exchange(state.componentsToDestroy, {})) {
            if (Alive(component, id)) {
                DestroyComponentNow(*component);
            }
        }
        for (auto [object, id] : std::exchange(state.objectsToDestroy, {})) {
            if (Alive(object, id)) {
                DestroyNow(*object);
            }
        }
    }
    // Shrinking a list would shift entries under a phase that walks by index. If one is running,
    // the flag stays set and a later call compacts.
    if (state.componentsRemoved && state.runningPhases == 0) {
        std::erase(state.components, nullptr);
        std::erase(state.fixedUpdaters, nullptr);
        std::erase(state.updaters, nullptr);
        std::erase(state.lateUpdaters, nullptr);
        std::erase(state.waitingForStart, nullptr);
        std::erase(state.waitingInBatch, nullptr);
        state.componentsRemoved = false;
    }
}

namespace {

// Takes out of the world's lists every component that qualifies, in one pass over each list.
template <typename Qualifies>
void ForgetAll(Qualifies qualifies) {
    WorldState& state = State();
    for (auto* list : {&state.components, &state.fixedUpdaters, &state.updaters,
                       &state.lateUpdaters, &state.waitingForStart, &state.waitingInBatch}) {
        // Entries become null instead of being erased, which keeps every index valid for a walk in
        // progress.
        std::replace_if(
            list->begin(), list->end(),
            [&qualifies](const Component* c) { return c != nullptr && qualifies(c); }, nullptr);
    }
    state.componentsRemoved = true;
    // Makes FindObjectOfType drop its remembered answers, which could otherwise point at a freed
    // component.
    ++state.searchVersion;
}

void Forget(const Component& component) {
    ForgetAll([&component](const Component* c) { return c == &component; });
}

}  // namespace

void World::DestroyComponentNow(Component& component) {
    Object& object = component.object();
    SequenceScheduler::StopAll(component);
    if (component.onEnableCalled_) {
        component.onEnableCalled_ = false;
        component.OnDisable();
    }
    // A component that never woke gets no OnDestroy, just as it got no Awake.
    if (component.awoken_) {
        component.OnDestroy();
    }
    // The lists must let go of the pointer before the erase below frees the component.
    Forget(component);
    auto& components = object.components_;
    std::erase_if(components, [&component](const std::unique_ptr<Component>& c) {
        return c.get() == &component;
    });
}

namespace {

// The world's ownership of these objects, in the same order, in one pass over the world's list.
std::vector<std::unique_ptr<Object>> TakeObjects(const std::vector<Object*>& objects) {
    // Each wanted object with its position in the request, sorted by address for binary search.
    // For a request {C, A} with A at the lower address, the pairs become (A, 1), (C, 0), and A
    // ends up in taken[1].
    std::vector<std::pair<const Object*, size_t>> places;
    places.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        places.emplace_back(objects[i], i);
    }
    auto before = [](const std::pair<const Object*, size_t>& place, const Object* o) {
        // std::less gives a total order even for pointers to unrelated objects, which the built-in
        // comparison does not promise.
        return std::less<const Object*>()(place.first, o);
    };
    std::sort(places.begin(), places.end(),
              [&before](const auto& a, const auto& b) { return before(a, b.first); });
    std::vector<std::unique_ptr<Object>> taken(objects.size());
    auto& owned = State().objects;
    auto kept = owned.begin();
    for (auto& object : owned) {
        const auto place = std::lower_bound(places.begin(), places.end(), object.get(), before);
        if (place != places.end() && place->first == object.get()) {
            taken[place->second] = std::move(object);
        } else {
            // kept trails the scan and closes the gaps, preserving creation order. Until the first
            // object is taken, both are the same slot and nothing needs moving.
            if (&*kept != &object) {
                *kept = std::move(object);
            }
            ++kept;
        }
    }
    owned.erase(kept, owned.end());
    return taken;
}

}  // namespace

// The whole subtree goes: OnDisable for every enabled component, then OnDestroy for every component
// that woke, both in pre-order; then the objects are freed, children first.
void World::DestroyNow(Object& object) {
    std::vector<Object*> subtree;
    PreOrder(object, subtree);
    // The whole subtree is marked before any hook runs, so a hook can neither queue these objects
    // again nor get OnEnable called on their components.
    for (Object* o : subtree) {
        o->destroyMarked_ = true;
        for (const auto& component : o->components()) {
            component->destroyMarked_ = true;
            SequenceScheduler::StopAll(*component);
        }
    }
    for (Object* o : subtree) {
        ForEachComponent(
            *o, [](Component& c) { return c.onEnableCalled_; },
            [](Component& c) {
                c.onEnableCalled_ = false;
                c.OnDisable();
            });
    }
    for (Object* o : subtree) {
        ForEachComponent(
            *o, [](Component& c) { return c.awoken_; }, [](Component& c) { c.OnDestroy(); });
    }
    // Only the top object has a parent that outlives this call, so this is the one outside link to
    // cut.
    if (Transform* parent = object.transform().parent()) {
        std::erase(parent->children_, &object.transform());
    }
    // One pass over each list and over the objects, not one per component or object: a big
    // subtree (a level) would otherwise cost its size times the world's.
    for (Object* o : subtree) {
        for (const auto& component : o->components()) {
            component->leaving_ = true;
        }
    }
    ForgetAll([](const Component* c) { return c->leaving_; });
    // Ownership arrives in subtree order, so the pop_back calls below free the same object that
    // the reverse walk is on: for A, B, C first C, then B, then A.
    std::vector<std::unique_ptr<Object>> leaving = TakeObjects(subtree);
    // Freed children first.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        Object* o = *it;
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
        leaving.pop_back();
    }
    Transform::Changed();
}

void World::DestroyImmediate(Object& object) {
    DestroyNow(object);
    // Carries out what the hooks queued, along with any other destroy already pending or due.
    ProcessDestroyed();
}

void World::DestroySceneObjects() {
    for (Object* root : RootObjects()) {
        // Only roots are asked, so a child shares the fate of its root whatever its own flag says.
        if (!root->persistent_) {
            DestroyNow(*root);
        }
    }
    ProcessDestroyed();
}

void World::DestroyAll() {
    for (Object* root : RootObjects()) {
        DestroyNow(*root);
    }
    ProcessDestroyed();
    WorldState& state = State();
    // Drops the delayed destroys that were not yet due, so they do not linger into whatever is
    // created next.
    state.timedDestroys.clear();
    SequenceScheduler::StopEverything();
}

}  // namespace stage
