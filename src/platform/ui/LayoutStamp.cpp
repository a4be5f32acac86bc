/*
 * Gathers three global change counters into one snapshot that can be compared with an earlier one.
 */
#include "platform/ui/LayoutStamp.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace stage {

LayoutStamp LayoutStamp::Now() {
    return {RectTransform::AnyRectVersion(), World::SearchVersion(), Transform::HierarchyVersion()};
}

}  // namespace stage
