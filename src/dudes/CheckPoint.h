#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

class Key;
class Lock;

// A station: a deck on which dudes wait, a cabin the rope is tied to, the count of dudes on the
// deck, and its small effects (count text, shine while not reached, a bump and a sound for every
// dude that comes or goes). The cabin carries a collider on the "Cabin" layer, by which the
// checkpoint before it finds it.
class CheckPoint final : public stage::Component {
public:
    enum class Type { Start = 0, CheckPoint = 1, End = 2 };

    // More dudes than any deck holds; the game creates and steps each one.
    static constexpr int MaxDudeNumber = 100;
    static constexpr float ShineSpeed = 5.0f;  // shine strength per second
    static constexpr float ScaleEffectDuration = 0.3f;
    static constexpr float ScaleEffectPeak = 1.1f;
    static constexpr int PitchCounterWrap = 50;

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    // The next checkpoint is looked for here, once every cabin of the scene is in the physics
    // world.
    void Start() override;
    void Update() override;

    stage::Vector2 RopeAnchorPos() const;
    stage::Vector2 RopeHookPos() const;
    stage::Vector2 DudePos() const;
    // The camera frame: `bounds` centred on the world position of its local centre (size as
    // authored).
    stage::Rect Bounds() const;
    // Deck slot `dudeIdx`: slots run left of slot 0 and wrap round after dudeRowNumber of them.
    stage::Vector2 GetDudePos(int dudeIdx) const;
    // Inside the world box of the touch area, edges included.
    bool InsideCheckPoint(stage::Vector2 pos) const;
    // The bump of the cabin and the deck sound for a dude arriving (true) or leaving (false).
    void StartScaleEffect(bool dudeEnter);
    // The outline of the touch area, shown while the player drags the hook towards it.
    void ShowDropArea(bool show);

    bool Reached() const { return reached; }
    void SetReached(bool value) { reached = value; }

    // Authored
    Type type = Type::CheckPoint;
    int requiredDudeNumber = 0;  // the start checkpoint takes arrivedDudeNumber on creation
    int arrivedDudeNumber = 0;   // for the start checkpoint: the level's number of dudes
    stage::Rect bounds{7.0f, -26.0f, 14.0f, 26.0f};  // local space
    stage::Ref<stage::Transform> ropeAnchorPos;
    stage::Ref<stage::Transform> ropeHookPos;
    stage::Ref<stage::Transform> dudePos;  // deck slot 0
    float deckWidth = 3.0f;
    int dudeRowNumber = 20;  // slots per row
    stage::Ref<stage::SpriteRenderer> cabinSpriteRenderer;
    stage::Sprite checkPointSprite;                  // Start and CheckPoint
    stage::Sprite checkPointFinalSprite;             // End
    std::shared_ptr<stage::Material> shineMaterial;  // replaced by a private copy on creation
    stage::Ref<stage::AudioSource> audioSource;
    std::shared_ptr<stage::AudioClip> dudeEnterClip;
    std::shared_ptr<stage::AudioClip> dudeExitClip;
    stage::Ref<stage::TextMesh> remainingDudeNumberText;
    stage::Ref<stage::BoxCollider2D> touchAreaCollider;
    stage::Ref<stage::Object> dropArea;  // may be absent

    // Run-time state
    int arrivedDudeNumberCounter = 0;  // shown: up per arrival or placement, down per departure
    bool playerArrived = false;        // a sending towards it completed successfully
    float shining = 0.0f;
    int pitchCounter = 0;
    stage::Ref<CheckPoint> nextCheckPoint;  // the first other cabin inside this frame
    stage::Ref<Lock> keyLock;               // attached by the key system, may be absent
    std::vector<stage::Ref<Key>> keys;      // attached by the key system
    stage::SequenceHandle scaleEffect;      // the last started bump; stays set after it ends

private:
    void FindNextCheckPoint();
    stage::Sequence FollowCount();
    bool CountChanged() const;
    stage::Sequence ScaleBump(stage::Vector3 from);
    void PlayDeckSound(bool dudeEnter);
    void Play(const std::shared_ptr<stage::AudioClip>& clip, float pitch);

    bool reached = false;
    std::optional<std::pair<int, int>> shownCount;  // arrived and required, as the text shows them
    std::optional<float> shownShining;              // as the shine material shows it
};
