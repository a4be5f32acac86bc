#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace stage {

class SpriteRenderer;

enum class AnimatedProperty {
    Position = 0,  // local position
    Rotation = 1,  // local Euler angles in degrees (a key may give just the z angle)
    Scale = 2,     // local scale
};

// Keyed values of one transform property, straight lines between keys, held at the ends.
struct AnimationTrack {
    std::string target;  // path of a child below the animator ("body/arm"); "" for itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<std::pair<float, Vector3>> keys;  // seconds, value; in time order
};

// A named animation: sprite frames shown in turn over its duration, transform tracks, or both.
struct AnimatorState {
    std::string name;
    float duration = 1.0f;  // seconds of one cycle
    bool loop = true;
    std::vector<Sprite> frames;
    std::string spriteTarget;  // child path of the sprite renderer; "" for the animator's own
    std::vector<AnimationTrack> tracks;
};

// {"name": "Fly", "duration": 0.4, "loop": true, "frames": ["sprites/bird_1.svg", ...],
//  "tracks": [{"target": "wing", "property": 1, "keys": [[0, 0], [0.2, 30], [0.4, 0]]}]}
template <>
struct FieldCodec<AnimatorState> {
    static void Read(const nlohmann::json& v, AnimatorState& out, LoadContext& context);
};

// Plays one named state at a time on its object's sprite renderer and transforms. While enabled
// it advances by game time each frame; disabled, it holds still. It starts in `defaultState`
// (else the first state) when first enabled. Layers are not kept apart: every Play picks the
// one current state.
class Animator final : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;
    float speed = 1.0f;

    void Fields(FieldVisitor& fields) override;
    void OnEnable() override;
    void Update() override;

    // Switches to the state. A normalised time (0 start, 1 end of a cycle) jumps there; without
    // one a state already playing goes on and another starts from 0. An unknown name is logged
    // once and ignored.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    bool HasState(std::string_view stateName) const;
    std::string_view currentStateName() const;
    float normalizedTime() const;

private:
    int Find(std::string_view stateName) const;  // -1 when unknown
    const AnimatorState* Current() const;
    void Apply();
    void ResolveTargets();

    // Run-time state.
    int current_ = -1;   // index into states
    float time_ = 0.0f;  // seconds into the current state
    std::vector<Ref<Transform>> trackTargets_;
    Ref<SpriteRenderer> spriteTarget_;
    bool targetsResolved_ = false;
};

}  // namespace stage
