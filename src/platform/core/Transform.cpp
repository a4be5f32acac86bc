/*
 * Keeps a tree of transforms that store local values and work out world values by walking up their
 * parents. Setting a local value or a new parent ends in ChangedHere, which stamps the transform
 * with a fresh global version and, if it is watched, lists it for TakeWatchedChanges. Children are
 * not told of a change above them: position() finds it by comparing the stamps along its chain
 * with the version of its cached result. The counters and the list are shared by all transforms,
 * without locking.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace stage {
namespace {

uint64_t& Version() {
    static uint64_t version = 0;
    return version;
}

uint64_t& HierarchyChanges() {
    static uint64_t changes = 0;
    return changes;
}

std::vector<Transform*>& WatchedChanges() {
    // Never destroyed: transforms alive at exit leave it in their destructors.
    static auto* changed = new std::vector<Transform*>();
    return *changed;
}

// An axis with scale 0 gives 0 instead of infinity or NaN: (4, 6, 1) by (2, 0, 1) is (2, 0, 1).
Vector3 Divide(Vector3 v, Vector3 scale) {
    auto safe = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {safe(v.x, scale.x), safe(v.y, scale.y), safe(v.z, scale.z)};
}

}  // namespace

uint64_t Transform::GlobalVersion() {
    return Version();
}

uint64_t Transform::HierarchyVersion() {
    return HierarchyChanges();
}

Transform::~Transform() {
    // Otherwise the list would keep a pointer to a destroyed transform.
    if (listed_) {
        std::erase(WatchedChanges(), this);
    }
}

bool Transform::AnyWatchedChanged() {
    return !WatchedChanges().empty();
}

void Transform::TakeWatchedChanges(std::vector<Transform*>& into) {
    into.clear();
    std::swap(into, WatchedChanges());
    for (Transform* transform : into) {
        // Clearing the flag lets the next change list the transform again.
        transform->listed_ = false;
    }
}

// Raises the global version without stamping a transform, so cached world positions stay valid.
void Transform::Changed() {
    ++Version();
}

void Transform::ChangedHere() {
    version_ = ++Version();
    if (watched_ && !listed_) {
        listed_ = true;
        WatchedChanges().push_back(this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from below this transform would close a loop, and the walks up the chain would
    // never end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // Read before relinking, because these values come through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    ++HierarchyChanges();
    if (worldPositionStays) {
        // Each local value is the world value with the new parent's part undone: world scale 4
        // under a parent of scale 2 becomes local scale 2.
        localRotation_ = parent_ != nullptr
                             ? Quaternion::Inverse(parent_->rotation()) * worldRotation
                             : worldRotation;
        localScale_ = parent_ != nullptr ? Divide(worldScale, parent_->lossyScale()) : worldScale;
        localPosition_ =
            parent_ != nullptr ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    }
    ChangedHere();
    object().ParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts places after removal: moving A to 2 in A, B, C clamps against size 2 and
    // gives B, C, A.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
    ++HierarchyChanges();
    Changed();
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    ChangedHere();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    ChangedHere();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    ChangedHere();
}

bool Transform::ChainChangedSince(uint64_t version) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t->version_ > version) {
            return true;
        }
    }
    return false;
}

Vector3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    // If cached at version 7, a grandparent stamped 8 forces a new result, while a change outside
    // the chain raises only the global version and keeps this one.
    if (!worldPositionKnown_ || ChainChangedSince(worldPositionAt_)) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldPositionAt_ = Version();
        worldPositionKnown_ = true;
    }
    return worldPosition_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation
                                        : rotation);
}

Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0) in the parent.
    const Vector3 inParent =
        localPosition_ + localRotation_ * Vector3::Scale(localScale_, localPoint);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root down, each level in reverse order: (7 - 5) / 2 gives 1
// again. An axis with scale 0 cannot be recovered and comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Vector3 inParent =
        parent_ != nullptr ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, localVector);
    return parent_ != nullptr ? parent_->TransformVector(inParent) : inParent;
}

}  // namespace stage
