#include "progression/DudeSkin.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"

void DudeSkin::Fields(stage::FieldVisitor& f) {
    f("skinId", skinId);
    f("characterPreview", characterPreview);
    f("dudeTypes", dudeTypes);
}

void DudeSkin::OnLoaded() {
    if (dudeTypes.empty()) {
        stage::Log::Error("Skin " + name() + " ('" + skinId + "') has no dude types");
    }
}

std::shared_ptr<DudeType> DudeSkin::RandomDudeType() {
    const int n = static_cast<int>(dudeTypes.size());
    if (n == 0) {
        stage::Log::Error("Skin '" + skinId + "' has no dude types to hand out");
        return nullptr;
    }
    int i = stage::Random::Range(0, n);
    if (i == lastIdx) {
        i = (i + 1) % n;
    }
    lastIdx = i;
    return dudeTypes[static_cast<size_t>(i)];
}
