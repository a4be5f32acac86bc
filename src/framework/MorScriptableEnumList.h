#pragma once

#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Template.h"

namespace Morva {

// An authored list of values of one type, as a data asset (the booster kinds, for one).
template <typename T>
class MorScriptableEnumList : public stage::ScriptableObject {
public:
    std::vector<T> values;

    void Fields(stage::FieldVisitor& f) override { f("values", values); }

protected:
    MorScriptableEnumList() = default;
};

}  // namespace Morva
