#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace stage {

// Position, rotation and scale of an object relative to its parent; world values are derived on
// demand. Every object has exactly one, created with it.
class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when `worldPositionStays` is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the chain (exact for the unrotated or uniformly scaled
    // hierarchies the game builds).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
    }

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return Quaternion::Inverse(rotation()) * worldDirection;
    }
    // Rotation and scale only, without the position.
    Vector3 TransformVector(Vector3 localVector) const;

    // Goes up whenever any transform anywhere changes.
    static uint64_t GlobalVersion();
    // Goes up whenever a transform changes parent or place among its siblings.
    static uint64_t HierarchyVersion();
    // A watched transform lists itself when its local values or parent change, until the one
    // watcher (physics, over the chains placing its bodies) takes the list; so the watcher looks
    // only below what moved. A transform stays watched for its life.
    void Watch() const { watched_ = true; }
    bool watched() const { return watched_; }
    static bool AnyWatchedChanged();
    // Hands the changed watched transforms over (in the order they first changed) and starts a
    // new list.
    static void TakeWatchedChanges(std::vector<Transform*>& into);
    ~Transform() override;
    // The global version when this transform's local values or parent last changed (or when it
    // was made): a transform whose version is below one read earlier has not changed since.
    uint64_t version() const { return version_; }

private:
    friend class Object;
    friend class World;

    static void Changed();
    void ChangedHere();
    // Whether this transform or one above it changed after the global version `version`.
    bool ChainChangedSince(uint64_t version) const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t version_ = GlobalVersion();
    // The world position as last computed, and the global version then: it holds while nothing
    // in the chain above changed since.
    mutable Vector3 worldPosition_;
    mutable uint64_t worldPositionAt_ = 0;
    mutable bool worldPositionKnown_ = false;
    mutable bool watched_ = false;
    bool listed_ = false;  // in the list of changed watched transforms
};

}  // namespace stage
