/*
 * Drives small object trees through the engine and compares the hook calls they record. Components
 * append texts such as "a.Update" to one shared list, `calls`; a test builds objects, runs frames
 * or switches something, then empties the list with Take, so an expectation sees just what
 * happened since the previous Take. Other tests use the same fixture for type lookups and
 * transforms, where they compare pointers and positions instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "support/EngineTest.h"

namespace {

// Shared by the components and the fixture, and it outlives a single test, which is why SetUp
// clears it.
std::vector<std::string> calls;

// Records every hook as "<name>.<hook>".
class Recorder : public stage::Component {
public:
    // The default shows up in calls made before a test has set its own label.
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        calls.push_back(label + (paused ? ".Pause" : ".Resume"));
    }
};

// On an active object Awake and OnEnable run inside AddComponent, before the label is assigned, so
// they are recorded as "r". Tests that use this helper usually drop those two with Take.
Recorder& AddRecorder(stage::Object& object, const std::string& label) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.label = label;
    return recorder;
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first so that anything recorded during it is cleared as well.
        EngineTest::SetUp();
        calls.clear();
    }
    // The exchange leaves an empty list behind, so a Take whose result is ignored discards the
    // calls so far.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreateRunsAwakeAndOnEnableThenStartBeforeTheFirstStep) {
    stage::Object& object = stage::Object::Create("a");
    // The label is set after AddComponent, so the first two calls carry the default label.
    AddRecorder(object, "a");
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    RunFrames(1);
    // One frame of RunFrames includes one fixed step, which is why FixedUpdate appears exactly
    // once, between Start and Update.
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationWalksTheSubtreeParentFirst) {
    stage::Object& parent = stage::Object::Create("p");
    stage::Object& child = stage::Object::Create("c", &parent.transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    RunFrames(1);
    Take();

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    // Switching the parent off does not touch the child's own flag; the child is inactive just
    // through its parent, and so comes back with it below.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    RunFrames(1);
    EXPECT_EQ(Take(), Calls{});

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectWakesWhenTheObjectIsFirstActive) {
    stage::Object& object = stage::Object::Create("a");
    object.SetActive(false);
    // Nothing wakes on an inactive object, so the label is in place before Awake, and the expected
    // call below is "a.Awake", not "r.Awake".
    object.AddComponent<Recorder>().label = "a";
    RunFrames(1);
    EXPECT_EQ(Take(), Calls{});
    object.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    RunFrames(1);
    // Start is still held back to the next frame, although the component woke at once when its
    // object was switched on.
    EXPECT_EQ(Take().front(), "a.Start");
}

// Idle frames skip the components still waiting to start; whatever switches one on (its parent
// switched on, a move under an active parent, its own enabling) starts it on the next frame.
TEST_F(LifecycleTest, AWaitingComponentStartsOnTheFrameAfterItIsSwitchedOn) {
    stage::Object& hidden = stage::Object::Create("hidden");
    hidden.SetActive(false);
    stage::Object& shown = stage::Object::Create("shown");
    stage::Object& moved = stage::Object::Create("moved", &hidden.transform());
    stage::Object& opened = stage::Object::Create("opened", &hidden.transform());
    AddRecorder(moved, "m");
    AddRecorder(opened, "o");
    Recorder& disabled = AddRecorder(shown, "d");
    // This component is already awake, because `shown` is active; it has yet to start. The other
    // two have not even woken.
    disabled.SetEnabled(false);
    // Several idle frames give the engine the chance to set the waiting components aside before
    // they are switched on.
    RunFrames(3);
    Take();

    moved.transform().SetParent(&shown.transform());
    // Drops the waking calls made by the move itself, so the next frame's first call must be
    // Start. The same pattern repeats for the other two.
    Take();
    RunFrames(1);
    EXPECT_EQ(Take().front(), "m.Start");
    RunFrames(2);
    Take();
    disabled.SetEnabled(true);
    Take();
    RunFrames(1);
    EXPECT_EQ(Take().front(), "d.Start");
    // `moved` has left this parent by now, so `opened` is the one component this switches on.
    hidden.SetActive(true);
    Take();
    RunFrames(1);
    EXPECT_EQ(Take().front(), "o.Start");
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdatesButKeepsItAwake) {
    stage::Object& object = stage::Object::Create("a");
    Recorder& recorder = AddRecorder(object, "a");
    Take();
    // Disabled before its first frame, the component has woken but not started.
    recorder.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Take(), Calls{"a.OnDisable"});
    recorder.SetEnabled(true);
    RunFrames(1);
    // Start was postponed rather than lost: it comes in the first frame after enabling. Awake is
    // missing because it does not run a second time.
    EXPECT_EQ(Take(),
              (Calls{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    stage::Object& parent = stage::Object::Create("p");
    stage::Object& child = stage::Object::Create("c", &parent.transform());
    AddRecorder(parent, "p");
    Recorder& childRecorder = AddRecorder(child, "c");
    RunFrames(1);
    Take();

    // A Ref does not keep its target alive; it turns false once the target is gone, so it can be
    // tested where a plain reference would dangle.
    stage::Ref<stage::Object> parentRef(parent);
    stage::Ref<Recorder> childRef(childRecorder);
    stage::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    RunFrames(1);
    // The destroyed tree still gets one complete frame. Then OnDisable runs over the whole subtree
    // before the first OnDestroy, parent before child in both.
    EXPECT_EQ(Take(),
              (Calls{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate",
                     "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(stage::World::ObjectCount(), 0u);
}

// Notes its label when it is freed.
class NotesFreeing : public stage::Component {
public:
    std::string label;
    // The label is still readable here, because members are destroyed after the destructor's body
    // has run.
    ~NotesFreeing() override { calls.push_back(label + ".freed"); }
};

// A destroyed subtree is freed children first, and what stays keeps its creation order.
TEST_F(LifecycleTest, ADestroyedSubtreeIsFreedChildrenFirstAndTheRestKeepsItsOrder) {
    stage::Object& before = stage::Object::Create("before");
    stage::Object& root = stage::Object::Create("root");
    // `between` and `after` are made among the doomed objects, so removing the subtree leaves gaps
    // in the creation order that must close without reordering the survivors.
    stage::Object& between = stage::Object::Create("between");
    stage::Object& left = stage::Object::Create("left", &root.transform());
    stage::Object& leaf = stage::Object::Create("leaf", &left.transform());
    stage::Object& right = stage::Object::Create("right", &root.transform());
    stage::Object& after = stage::Object::Create("after");
    for (stage::Object* o : {&root, &left, &leaf, &right}) {
        o->AddComponent<NotesFreeing>().label = o->name();
    }
    Take();
    stage::World::DestroyImmediate(root);
    // The subtree was created as root, left, leaf, right, and it is freed in exactly the reverse
    // order. From here on the references to these four objects dangle.
    EXPECT_EQ(Take(), (Calls{"right.freed", "leaf.freed", "left.freed", "root.freed"}));
    std::vector<std::string> survivors;
    for (stage::Object* o : stage::World::RootObjects()) {
        survivors.push_back(o->name());
    }
    EXPECT_EQ(survivors, (std::vector<std::string>{"before", "between", "after"}));
    EXPECT_EQ(stage::World::Find("before"), &before);
    EXPECT_EQ(stage::World::Find("between"), &between);
    EXPECT_EQ(stage::World::Find("after"), &after);
    // Passing true includes inactive components, so this shows that the freed ones are gone from
    // the type lookup rather than just hidden.
    EXPECT_EQ(stage::FindObjectOfType<NotesFreeing>(true), nullptr);
}

// Destroys another object at once from its Update.
class DestroysInUpdate : public stage::Component {
public:
    stage::Object* victim = nullptr;
    void Update() override {
        if (victim != nullptr) {
            // The exchange clears `victim` before the object dies, so later updates do not destroy
            // it a second time.
            stage::World::DestroyImmediate(*std::exchange(victim, nullptr));
        }
    }
};

TEST_F(LifecycleTest, AnImmediateDestroyInsideAPhaseSkipsNobodyElse) {
    stage::Object& first = stage::Object::Create("a");
    AddRecorder(first, "a");
    // The victim comes before its destroyer in the update order. If its entry were erased at once,
    // b at index 1 would drop to 0 and c to 1, and a loop moving on to index 2 would skip c.
    stage::Object::Create("b").AddComponent<DestroysInUpdate>().victim = &first;
    AddRecorder(stage::Object::Create("c"), "c");
    AddRecorder(stage::Object::Create("d"), "d");
    RunFrames(1);
    const Calls frame = Take();
    // Exactly one call is expected, so an object visited twice after the removal would fail as
    // well as one skipped.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "c.Update"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "d.Update"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "c.LateUpdate"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "d.LateUpdate"), 1);
}

// Destroys another object at once when the game goes to the background.
class DestroysOnPause : public stage::Component {
public:
    // The victim must be created after this component, so that it is still waiting for the pause
    // when it is destroyed.
    stage::Object* victim = nullptr;
    void OnApplicationPause(bool paused) override {
        if (paused && victim != nullptr) {
            stage::World::DestroyImmediate(*victim);
        }
    }
};

TEST_F(LifecycleTest, TheApplicationPauseReachesActiveEnabledComponentsOncePerChange) {
    AddRecorder(stage::Object::Create("a"), "a");
    // b is disabled and c sits on an inactive object, the two ways of being left out; a and d
    // around them must still be reached.
    AddRecorder(stage::Object::Create("b"), "b").SetEnabled(false);
    stage::Object& inactive = stage::Object::Create("c");
    AddRecorder(inactive, "c");
    inactive.SetActive(false);
    AddRecorder(stage::Object::Create("d"), "d");
    RunFrames(1);
    Take();

    stage::Engine::SetApplicationPaused(true);
    EXPECT_TRUE(stage::Engine::IsApplicationPaused());
    EXPECT_EQ(Take(), (Calls{"a.Pause", "d.Pause"}));
    // Setting the state it already has is not a change, so no hook runs.
    stage::Engine::SetApplicationPaused(true);
    EXPECT_EQ(Take(), Calls{});
    stage::Engine::SetApplicationPaused(false);
    EXPECT_FALSE(stage::Engine::IsApplicationPaused());
    EXPECT_EQ(Take(), (Calls{"a.Resume", "d.Resume"}));
}

TEST_F(LifecycleTest, AListenerDestroyedByAnEarlierOneHearsNoPause) {
    auto& destroyer = stage::Object::Create("first").AddComponent<DestroysOnPause>();
    stage::Object& victim = stage::Object::Create("second");
    AddRecorder(victim, "second");
    AddRecorder(stage::Object::Create("third"), "third");
    destroyer.victim = &victim;
    Take();
    stage::Engine::SetApplicationPaused(true);
    // The victim's OnDisable and OnDestroy run in the middle of the pause round, and its turn is
    // then passed over. No frame has run yet, so third hears the pause before it has started.
    EXPECT_EQ(Take(), (Calls{"second.OnDisable", "second.OnDestroy", "third.Pause"}));
}

TEST_F(LifecycleTest, TimedDestroyWaitsForGameTime) {
    stage::Object& object = stage::Object::Create("a");
    stage::Ref<stage::Object> ref(object);
    stage::Destroy(object, 0.1f);
    // Four frames make 0.08 seconds, short of 0.1; two more make 0.12. The exact boundary at five
    // frames is avoided, as rounding could tip it either way.
    RunFrames(4, 0.02f);
    EXPECT_TRUE(ref);
    RunFrames(2, 0.02f);
    EXPECT_FALSE(ref);
}

// The object is inactive before the component is added, so Awake never runs; OnDisable and
// OnDestroy are then left out too.
TEST_F(LifecycleTest, AnObjectThatNeverWokeGetsNoOnDestroy) {
    stage::Object& object = stage::Object::Create("a");
    object.SetActive(false);
    object.AddComponent<Recorder>().label = "a";
    stage::Destroy(object);
    RunFrames(1);
    EXPECT_EQ(Take(), Calls{});
}

// Phases pass over components whose type defines no hook of theirs; an override made in a base
// class still counts, and a component attached by hand runs every hook its object allows.
class UpdatesInBase : public stage::Component {
public:
    void Update() override { calls.push_back("base.Update"); }
};
// It inherits Update and adds LateUpdate, so a check of the members declared in this class alone
// would miss the inherited hook.
class LateOnTop final : public UpdatesInBase {
public:
    void LateUpdate() override { calls.push_back("top.LateUpdate"); }
};

TEST_F(LifecycleTest, EachPhaseReachesTheHooksATypeDefinesInCreationOrder) {
    stage::Object& first = stage::Object::Create("first");
    first.AddComponent<LateOnTop>();
    stage::Object& second = stage::Object::Create("second");
    auto byHand = std::make_unique<Recorder>();
    // The label is set before Attach, so calls made while attaching already carry it, unlike with
    // AddRecorder.
    byHand->label = "hand";
    second.Attach(std::move(byHand));
    Take();
    RunFrames(1);
    // LateOnTop has no Start or FixedUpdate and so leaves no trace in those phases. Where both
    // components define a hook, the one on the earlier object goes first.
    EXPECT_EQ(Take(), (Calls{"hand.Start", "hand.FixedUpdate", "base.Update", "hand.Update",
                             "top.LateUpdate", "hand.LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectsOfTypeIsInCreationOrderAndSkipsInactive) {
    stage::Object& a = stage::Object::Create("a");
    stage::Object& b = stage::Object::Create("b");
    stage::Object& c = stage::Object::Create("c");
    Recorder& ra = a.AddComponent<Recorder>();
    // c gets its component before b does. The expected order ra, rc, rb therefore shows that the
    // components' creation order counts, not that of their objects.
    Recorder& rc = c.AddComponent<Recorder>();
    Recorder& rb = b.AddComponent<Recorder>();
    b.SetActive(false);
    EXPECT_EQ(stage::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&ra, &rc}));
    EXPECT_EQ(stage::FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{&ra, &rc, &rb}));
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), &ra);
}

// The remembered answer follows every change that can alter it.
TEST_F(LifecycleTest, FindObjectOfTypeFollowsAddsSwitchesAndDestroys) {
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), nullptr);
    stage::Object& parent = stage::Object::Create("parent");
    stage::Object& a = stage::Object::Create("a", &parent.transform());
    stage::Object& b = stage::Object::Create("b");
    // b's component is made first although object `a` is older, so rb is the preferred answer
    // whenever it is active.
    Recorder& rb = b.AddComponent<Recorder>();
    // The first lookup found nothing; a remembered miss must be forgotten when a component of the
    // type is added.
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), &rb);  // added after a miss
    Recorder& ra = a.AddComponent<Recorder>();
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), &rb);  // still the first made
    b.SetActive(false);
    // With rb inactive the answer moves on to ra, while the lookup that includes inactive ones
    // still gives rb.
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), &ra);
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(true), &rb);
    parent.SetActive(false);  // switches `a` off through its parent
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), nullptr);
    b.SetActive(true);
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), &rb);
    stage::Destroy(rb);
    // Destroy merely marks the component, and this call carries the removal out without running a
    // frame. Object b itself stays.
    stage::World::ProcessDestroyed();
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(), nullptr);
    // ra is inactive because its parent is off, so it is found only when inactive components are
    // included.
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(true), &ra);
    stage::World::DestroyImmediate(parent);
    EXPECT_EQ(stage::FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, GetComponentInParentAndChildren) {
    stage::Object& root = stage::Object::Create("root");
    stage::Object& middle = stage::Object::Create("middle", &root.transform());
    stage::Object& leaf = stage::Object::Create("leaf", &middle.transform());
    Recorder& atRoot = root.AddComponent<Recorder>();
    Recorder& atLeaf = leaf.AddComponent<Recorder>();
    // The search begins at the object itself, so leaf finds its own component before the one at
    // the root. middle has none and goes on up.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &atLeaf);
    EXPECT_EQ(middle.GetComponentInParent<Recorder>(), &atRoot);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), &atLeaf);
    leaf.SetActive(false);
    // An inactive child is skipped unless the caller passes true.
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(true), &atLeaf);
}

TEST_F(LifecycleTest, WorldTransformsFollowTheParent) {
    stage::Object& parent = stage::Object::Create("p");
    parent.transform().SetPosition({2, 1, 0});
    parent.transform().SetLocalRotation(stage::Quaternion::Euler(0, 0, 90));
    parent.transform().SetLocalScale({2, 2, 1});
    stage::Object& child = stage::Object::Create("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then offset: (1, 0, 0) doubles to (2, 0, 0), turns 90 degrees to (0,
    // 2, 0), and adding (2, 1, 0) gives (2, 3, 0).
    EXPECT_EQ(child.transform().position(), stage::Vector3(2, 3, 0));
    child.transform().SetPosition({0, 0, 0});
    // The same steps backwards: (0, 0, 0) minus (2, 1, 0) is (-2, -1, 0), turning back gives (-1,
    // 2, 0), and halving gives (-0.5, 1, 0).
    EXPECT_EQ(child.transform().localPosition(), stage::Vector3(-0.5f, 1, 0));
    // Called without a second argument, SetParent keeps the world position, so the child stays at
    // the origin.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.transform().position(), stage::Vector3(0, 0, 0));
}

// The world position is remembered; whatever moves the chain above must show in the next read.
TEST_F(LifecycleTest, AWorldPositionReadAgainFollowsEveryChangeAboveIt) {
    stage::Object& top = stage::Object::Create("top");
    stage::Object& middle = stage::Object::Create("middle", &top.transform());
    stage::Object& leaf = stage::Object::Create("leaf", &middle.transform());
    stage::Object& elsewhere = stage::Object::Create("elsewhere");
    elsewhere.transform().SetPosition({-7, 3, 0});
    middle.transform().SetLocalPosition({1, 0, 0});
    leaf.transform().SetLocalPosition({0, 2, 0});
    // The changes build on one another, so their order matters: moving `elsewhere` affects leaf
    // only while leaf hangs under it, after "moved elsewhere" and before "back under middle".
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"own place",
         [&] {
             leaf.transform().SetLocalPosition({0, 3, 0});
         }},
        {"parent moved",
         [&] {
             middle.transform().SetLocalPosition({2, 1, 0});
         }},
        {"top turned",
         [&] { top.transform().SetLocalRotation(stage::Quaternion::Euler(0, 0, 90)); }},
        {"top scaled",
         [&] {
             top.transform().SetLocalScale({2, 3, 1});
         }},
        {"moved elsewhere", [&] { leaf.transform().SetParent(&elsewhere.transform(), false); }},
        {"new parent moved",
         [&] {
             elsewhere.transform().SetPosition({5, 5, 0});
         }},
        {"back under middle", [&] { leaf.transform().SetParent(&middle.transform(), true); }},
        {"world place set",
         [&] {
             leaf.transform().SetPosition({4, -1, 0});
         }},
    };
    for (const auto& [name, change] : changes) {
        (void)leaf.transform().position();
        // The read just above makes sure that a world position is remembered, so a change that
        // failed to discard it would show up as a stale value.
        change();
        // The parent is looked up after the change, because two of the changes replace it.
        const stage::Transform* parent = leaf.transform().parent();
        // The expected place is worked out from the parent and the local position, so it does not
        // depend on the remembered value under test.
        EXPECT_EQ(leaf.transform().position(),
                  parent->TransformPoint(leaf.transform().localPosition()))
            << name;
    }
}

}  // namespace
