#pragma once

#include "platform/core/Object.h"

namespace stage {
class RectTransform;
}

namespace Morva {

// The object's component of type T, added first when it has none.
template <typename T>
T& AddComponentOnce(stage::Object& go) {
    if (T* existing = go.GetComponent<T>()) {
        return *existing;
    }
    return go.AddComponent<T>();
}

// The object's rectangle transform; null on an object outside the UI.
stage::RectTransform* GetRectTransform(const stage::Object& go);
// Disables every button on the object and on its active children.
void MorDisableChildButtons(const stage::Object& go);

}  // namespace Morva
