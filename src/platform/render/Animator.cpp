/*
 * Plays named animation states: each frame it advances a clock in seconds and writes the current
 * state's sprite frame and track values to the object or its descendants. Update and Play move the
 * clock and hand over to Apply, which looks up the targets on first use after a state change and
 * then samples at the clock's time. Changing current_ therefore has to go with clearing
 * targetsResolved_, as the cached targets match one state's tracks by index. The JSON readers
 * reject empty key lists and durations not above 0, which the sampling and the divisions rely on.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace stage {
namespace {

// Walks a path such as "Arm/Hand" one level of children at a time; an empty path gives root
// itself. The first child with a matching name is taken without backtracking, so a second "Arm" is
// not tried when the first has no "Hand". Null when a step finds nothing.
Transform* FindChild(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Transform* found = nullptr;
        for (Transform* child : at->children()) {
            if (child->object().name() == name) {
                found = child;
                break;
            }
        }
        at = found;
        // Without a slash the walk ends here; npos + 1 wraps to 0 and would search for the same
        // name again.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// Needs at least one key, in time order; ReadTrack provides both. Times outside the keys hold the
// end values, and between keys the value is linear: from 0 at 0 s to 10 at 2 s, time 0.5 gives s =
// 0.25 and 2.5.
Vector3 Sample(const std::vector<std::pair<float, Vector3>>& keys, float time) {
    if (time <= keys.front().first) {
        return keys.front().second;
    }
    if (time >= keys.back().first) {
        return keys.back().second;
    }
    // The two returns above leave a time strictly between the first and last key, so right is a
    // real key and has one before it.
    const auto right = std::upper_bound(
        keys.begin(), keys.end(), time,
        [](float t, const std::pair<float, Vector3>& key) { return t < key.first; });
    const auto left = right - 1;
    const float span = right->first - left->first;
    const float s = span > 0.0f ? (time - left->first) / span : 1.0f;
    return Vector3::LerpUnclamped(left->second, right->second, s);
}

AnimationTrack ReadTrack(const nlohmann::json& v, LoadContext& context) {
    if (!v.is_object()) {
        detail::FieldTypeError("a track {\"target\", \"property\", \"keys\"}", v);
    }
    AnimationTrack track;
    for (const auto& [key, value] : v.items()) {
        if (key == "target") {
            FieldCodec<std::string>::Read(value, track.target, context);
        } else if (key == "property") {
            FieldCodec<AnimatedProperty>::Read(value, track.property, context);
        } else if (key != "keys") {
            throw LoadError("unknown track setting '" + key + "'");
        }
    }
    // Keys are read after the loop because their format depends on the property, which must be
    // known first whatever the order of the JSON members.
    if (!v.contains("keys") || !v["keys"].is_array() || v["keys"].empty()) {
        throw LoadError("a track needs \"keys\": [[seconds, value], ...]");
    }
    for (const auto& entry : v["keys"]) {
        if (!entry.is_array() || entry.size() != 2) {
            throw LoadError("a track key is [seconds, value]");
        }
        float time = 0.0f;
        FieldCodec<float>::Read(entry[0], time, context);
        Vector3 value;
        // A rotation may be a single number, the angle about z: 90 becomes (0, 0, 90).
        if (entry[1].is_number() && track.property == AnimatedProperty::Rotation) {
            value.z = entry[1].get<float>();
        } else {
            FieldCodec<Vector3>::Read(entry[1], value, context);
        }
        track.keys.emplace_back(time, value);
    }
    // Keys listed with the same time stay in that order, so the value can jump from one to the
    // next.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return track;
}

}  // namespace

void FieldCodec<AnimatorState>::Read(const nlohmann::json& v, AnimatorState& out,
                                     LoadContext& context) {
    if (!v.is_object()) {
        detail::FieldTypeError("an animation state {\"name\", \"duration\", ...}", v);
    }
    // Filled aside and moved to out at the end, so a state that fails to load leaves out as it
    // was.
    AnimatorState state;
    for (const auto& [key, value] : v.items()) {
        if (key == "name") {
            FieldCodec<std::string>::Read(value, state.name, context);
        } else if (key == "duration") {
            FieldCodec<float>::Read(value, state.duration, context);
        } else if (key == "loop") {
            FieldCodec<bool>::Read(value, state.loop, context);
        } else if (key == "frames") {
            FieldCodec<std::vector<Sprite>>::Read(value, state.frames, context);
        } else if (key == "spriteTarget") {
            FieldCodec<std::string>::Read(value, state.spriteTarget, context);
        } else if (key == "tracks") {
            if (!value.is_array()) {
                detail::FieldTypeError("a list of tracks", value);
            }
            for (const auto& track : value) {
                state.tracks.push_back(ReadTrack(track, context));
            }
        } else {
            throw LoadError("unknown animation state setting '" + key + "'");
        }
    }
    if (state.name.empty()) {
        throw LoadError("an animation state needs a name");
    }
    // Written as a negation so that NaN is refused too. The duration later divides the clock.
    if (!(state.duration > 0.0f)) {
        throw LoadError("the state '" + state.name + "' needs a duration above 0");
    }
    out = std::move(state);
}

void Animator::Fields(FieldVisitor& fields) {
    fields("states", states);
    fields("defaultState", defaultState);
    fields("speed", speed);
    // The check needs states to be visited before it; an empty defaultState passes, and OnEnable
    // then takes the first state.
    if (!defaultState.empty() && Find(defaultState) < 0) {
        throw LoadError("no state '" + defaultState + "' for defaultState");
    }
}

// Returns the index of the first state with the name, so a later duplicate cannot be reached by
// name; -1 if there is none.
int Animator::Find(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Null unless current_ is a valid index, which also covers a states list that has become shorter.
// The pointer goes into states and does not outlive a change to that list.
const AnimatorState* Animator::Current() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? &states[static_cast<size_t>(current_)]
               : nullptr;
}

bool Animator::HasState(std::string_view stateName) const {
    return Find(stateName) >= 0;
}

std::string_view Animator::currentStateName() const {
    const AnimatorState* state = Current();
    return state != nullptr ? std::string_view(state->name) : std::string_view();
}

float Animator::normalizedTime() const {
    const AnimatorState* state = Current();
    return state != nullptr ? time_ / state->duration : 0.0f;
}

void Animator::OnEnable() {
    // Starts a state only when there is none yet, so enabling again resumes the old state at its
    // old time. Nothing is applied here; the pose follows with the next Update or Play.
    if (Current() == nullptr && !states.empty()) {
        current_ = defaultState.empty() ? 0 : Mathf::Max(Find(defaultState), 0);
        time_ = 0.0f;
        targetsResolved_ = false;
    }
}

// The int argument is ignored. Playing the state that is already current does not restart it
// unless normalizedTime is finite: 0.5 in a state of 2 s then sets the clock to 1 s. An unknown
// name changes nothing.
void Animator::Play(std::string_view stateName, int, float normalizedTime) {
    const int index = Find(stateName);
    if (index < 0) {
        // Shared by all animators, so each pair of object name and state name is logged once, even
        // when Play is called every frame.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(object().name() + "/" + std::string(stateName)).second) {
            Log::Warning("Animator on '" + object().name() + "' has no state '" +
                         std::string(stateName) + "'");
        }
        return;
    }
    if (index != current_) {
        current_ = index;
        time_ = 0.0f;
        targetsResolved_ = false;
    }
    if (std::isfinite(normalizedTime)) {
        time_ = normalizedTime * states[static_cast<size_t>(index)].duration;
    }
    // Shows the new pose at once instead of at the next Update; a disabled animator only remembers
    // state and time.
    if (isActiveAndEnabled()) {
        Apply();
    }
}

void Animator::Update() {
    const AnimatorState* state = Current();
    if (state == nullptr) {
        return;
    }
    time_ += Time::deltaTime() * speed;
    // With a duration of 2 s, a clock reaching 2.1 s goes on at 0.1 s when looping and otherwise
    // stays at 2 s. A finished state is still applied every frame, so it overwrites other changes
    // to its targets.
    time_ = state->loop ? Mathf::Repeat(time_, state->duration)
                        : Mathf::Clamp(time_, 0.0f, state->duration);
    Apply();
}

// Requires a current state. The flag is set even if a target is missing, so the search and its
// warning are not repeated each frame; children added or renamed later are picked up only after
// another state change.
void Animator::ResolveTargets() {
    const AnimatorState& state = *Current();
    targetsResolved_ = true;
    trackTargets_.clear();
    for (const AnimationTrack& track : state.tracks) {
        // Missing targets are stored as well, to keep trackTargets_ in step with state.tracks.
        trackTargets_.emplace_back(FindChild(transform(), track.target));
    }
    spriteTarget_ = nullptr;
    if (!state.frames.empty()) {
        Transform* at = FindChild(transform(), state.spriteTarget);
        spriteTarget_ =
            at != nullptr ? at->object().GetComponentInChildren<SpriteRenderer>(true) : nullptr;
        if (!spriteTarget_) {
            Log::Warning("Animator on '" + object().name() + "': state '" + state.name +
                         "' has frames but no sprite renderer to show them");
        }
    }
}

// Requires a current state, which both callers make sure of.
void Animator::Apply() {
    if (!targetsResolved_) {
        ResolveTargets();
    }
    const AnimatorState& state = *Current();
    const float n = time_ / state.duration;
    if (SpriteRenderer* renderer = spriteTarget_.Get()) {
        const int count = static_cast<int>(state.frames.size());
        // At the very end n is 1, and with 4 frames the floor gives 4, so the clamp brings it back
        // to the last index, 3. The count is at least 1 because spriteTarget_ is set only for
        // states with frames.
        const int frame =
            Mathf::Clamp(Mathf::FloorToInt(n * static_cast<float>(count)), 0, count - 1);
        renderer->sprite = state.frames[static_cast<size_t>(frame)];
    }
    for (size_t i = 0; i < state.tracks.size(); ++i) {
        Transform* target = trackTargets_[i].Get();
        if (target == nullptr) {
            continue;
        }
        const AnimationTrack& track = state.tracks[i];
        const Vector3 value = Sample(track.keys, time_);
        switch (track.property) {
            case AnimatedProperty::Position:
                target->SetLocalPosition(value);
                break;
            case AnimatedProperty::Rotation:
                // The angles were blended per component, so keys at 350 and 10 degrees pass
                // through 180 rather than taking the short way over 0.
                target->SetLocalEulerAngles(value);
                break;
            case AnimatedProperty::Scale:
                target->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace stage
