#include "dudes/CheckPoint.h"

#include <array>

#include "framework/MorEasing.h"
#include "framework/MorInterpolationV2.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Material.h"
#include "services/SoundManager.h"

namespace {
// Where `point` stands, or `fallback` without one.
stage::Vector2 PositionOf(const stage::Ref<stage::Transform>& point,
                          const stage::Transform& fallback) {
    const stage::Transform* at = point.Get();
    return (at != nullptr ? *at : fallback).position().xy();
}

// Looked up once for every checkpoint.
int ShineColorId() {
    static const int id = stage::Material::PropertyToID("_ShineColor");
    return id;
}
}  // namespace

template <>
struct stage::EnumNames<CheckPoint::Type> {
    static constexpr std::pair<std::string_view, CheckPoint::Type> values[] = {
        {"Start", CheckPoint::Type::Start},
        {"CheckPoint", CheckPoint::Type::CheckPoint},
        {"End", CheckPoint::Type::End},
    };
};

void CheckPoint::Fields(stage::FieldVisitor& f) {
    f("checkPointType", type);  // "type" names the component in files
    f("requiredDudeNumber", requiredDudeNumber, 0, MaxDudeNumber);
    f("arrivedDudeNumber", arrivedDudeNumber, 0, MaxDudeNumber);
    f("bounds", bounds);
    f("ropeAnchorPos", ropeAnchorPos);
    f("ropeHookPos", ropeHookPos);
    f("dudePos", dudePos);
    f("deckWidth", deckWidth);
    f("dudeRowNumber", dudeRowNumber);
    f("cabinSpriteRenderer", cabinSpriteRenderer);
    f("checkPointSprite", checkPointSprite);
    f("checkPointFinalSprite", checkPointFinalSprite);
    f("shineMaterial", shineMaterial);
    f("audioSource", audioSource);
    f("dudeEnterClip", dudeEnterClip);
    f("dudeExitClip", dudeExitClip);
    f("remainingDudeNumberText", remainingDudeNumberText);
    f("touchAreaCollider", touchAreaCollider);
    f("dropArea", dropArea);
}

void CheckPoint::Awake() {
    if (dudeRowNumber < 1) {
        stage::Log::Error("Checkpoint " + object().name() + ": dudeRowNumber must be at least 1");
        dudeRowNumber = 1;
    }
    shineMaterial = shineMaterial ? std::make_shared<stage::Material>(*shineMaterial)
                                  : std::make_shared<stage::Material>(stage::Shader::Shine);
    if (cabinSpriteRenderer) {
        cabinSpriteRenderer->SetSharedMaterial(shineMaterial);
        cabinSpriteRenderer->sprite = type == Type::End ? checkPointFinalSprite : checkPointSprite;
    }
    if (type == Type::Start) {
        requiredDudeNumber = arrivedDudeNumber;
    }
}

void CheckPoint::Start() {
    FindNextCheckPoint();
    if (remainingDudeNumberText) {
        remainingDudeNumberText->SetSortingLayerName("Collectable");
    }
    StartSequence(FollowCount());
}

// The count text follows the counters until the checkpoint is switched off. They change a few
// times a level: the sequence is woken only on the frames they did, where it looks every frame.
stage::Sequence CheckPoint::FollowCount() {
    while (enabled()) {
        stage::TextMesh* text = remainingDudeNumberText.Get();
        if (text == nullptr) {
            co_return;
        }
        shownCount = {arrivedDudeNumberCounter, requiredDudeNumber};
        text->text = std::to_string(shownCount->first) + "/" + std::to_string(shownCount->second);
        co_await stage::WaitUntil{[this] { return !enabled() || CountChanged(); }};
    }
}

bool CheckPoint::CountChanged() const {
    return shownCount != std::pair{arrivedDudeNumberCounter, requiredDudeNumber};
}

void CheckPoint::Update() {
    const float target = reached ? 0.0f : 1.0f;
    shining = stage::Mathf::Clamp01(
        stage::Mathf::MoveTowards(shining, target, ShineSpeed * stage::Time::deltaTime()));
    // Fully shining or faded out, the shine stays as it is for most of the level.
    if (shownShining != shining) {
        shineMaterial->SetColor(ShineColorId(), stage::Color(1.0f, 1.0f, 1.0f, shining));
        shownShining = shining;
    }
}

stage::Vector2 CheckPoint::RopeAnchorPos() const {
    return PositionOf(ropeAnchorPos, transform());
}

stage::Vector2 CheckPoint::RopeHookPos() const {
    return PositionOf(ropeHookPos, transform());
}

stage::Vector2 CheckPoint::DudePos() const {
    return PositionOf(dudePos, transform());
}

stage::Rect CheckPoint::Bounds() const {
    const stage::Vector2 center = transform().TransformPoint(stage::Vector3(bounds.center())).xy();
    return {center - bounds.size() * 0.5f, bounds.size()};
}

stage::Vector2 CheckPoint::GetDudePos(int dudeIdx) const {
    const stage::Vector2 slot0 = DudePos();
    const float slotWidth = deckWidth / static_cast<float>(dudeRowNumber);
    return {slot0.x - slotWidth * static_cast<float>(dudeIdx % dudeRowNumber), slot0.y};
}

void CheckPoint::ShowDropArea(bool show) {
    stage::Object* area = dropArea.Get();
    if (area != nullptr && area->activeSelf() != show) {
        area->SetActive(show);
    }
}

bool CheckPoint::InsideCheckPoint(stage::Vector2 pos) const {
    const stage::BoxCollider2D* touchArea = touchAreaCollider.Get();
    if (touchArea == nullptr) {
        return false;
    }
    const stage::Rect box = touchArea->bounds();
    return pos.x >= box.xMin() && pos.x <= box.xMax() && pos.y >= box.yMin() && pos.y <= box.yMax();
}

// Goes through the cabins inside this checkpoint's frame in the order the query gives and keeps
// the first that belongs to another checkpoint. With only its own cabin in the frame the
// checkpoint ends up as its own next one; with none, it has no next one.
void CheckPoint::FindNextCheckPoint() {
    nextCheckPoint = nullptr;
    if (type == Type::End) {
        return;
    }
    std::array<stage::Collider2D*, 16> hits{};
    const stage::Rect frame = Bounds();
    const int count = stage::Physics2D::OverlapBoxNonAlloc(frame.center(), frame.size(), 0.0f, hits,
                                                           stage::Layers::GetMask({"Cabin"}));
    for (int i = 0; i < count; ++i) {
        CheckPoint* found =
            hits[static_cast<size_t>(i)]->object().GetComponentInParent<CheckPoint>();
        nextCheckPoint = found;
        if (found != this) {
            return;
        }
    }
}

void CheckPoint::StartScaleEffect(bool dudeEnter) {
    stage::Transform* cabin = cabinSpriteRenderer ? &cabinSpriteRenderer->transform() : nullptr;
    if (scaleEffect) {
        StopSequence(scaleEffect);
        if (cabin != nullptr) {
            cabin->SetLocalScale(stage::Vector3::one());
        }
    }
    if (cabin != nullptr) {
        scaleEffect = StartSequence(ScaleBump(cabin->localScale()));
    }
    PlayDeckSound(dudeEnter);
}

// Up to 110 % at half time and back down by the end.
stage::Sequence CheckPoint::ScaleBump(stage::Vector3 from) {
    const stage::Vector2 start = from.xy();
    const Morva::MorInterpolationV2 bump(start, start * ScaleEffectPeak,
                                         Morva::MorEasing::SmoothStop2);
    stage::Transform& cabin = cabinSpriteRenderer->transform();
    co_await Morva::MorSequences::PlayAnimationLoop(ScaleEffectDuration, [&](float n) {
        cabin.SetLocalScale(stage::Vector3(bump.InterpolatePingPong(2.0f * n), 0.0f));
        return true;
    });
}

// Departures climb from pitch 0.8 to 1.29 and start over; arrivals step down from 1.3 to 0.8
// after a first 0.8. Both share one counter, so a deck's sound never repeats for long.
void CheckPoint::PlayDeckSound(bool dudeEnter) {
    if (!SoundManager::SoundOn()) {
        return;
    }
    if (dudeEnter) {
        Play(dudeEnterClip, 0.8f + 0.01f * static_cast<float>(pitchCounter));
        --pitchCounter;
        if (pitchCounter < 0) {
            pitchCounter = PitchCounterWrap;
        }
    } else {
        Play(dudeExitClip, 0.8f + 0.01f * static_cast<float>(pitchCounter % PitchCounterWrap));
        ++pitchCounter;
    }
}

void CheckPoint::Play(const std::shared_ptr<stage::AudioClip>& clip, float pitch) {
    if (audioSource && clip) {
        audioSource->SetPitch(pitch);
        audioSource->PlayOneShot(clip);
    }
}
