/*
 * Finds booster kinds by their fixed position in one authored list. The named getters go through
 * At, which fetches the list with Instance and checks the index, while RandomBooster draws from
 * the copy that Values returns. A faulty list is logged at load but still used, so callers must be
 * ready for null.
 */
#include "progression/BoosterTypeList.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"

namespace {
constexpr size_t KindCount = 3;
// These positions must match the authored order. OnLoaded checks only the count and for null
// entries, so two swapped kinds would go unnoticed.
enum Index : size_t { ExtraDude = 0, Shield = 1, Speed = 2 };
}  // namespace

void BoosterTypeList::OnLoaded() {
    if (values.size() != KindCount) {
        stage::Log::Error("BoosterTypeList " + name() + " holds " + std::to_string(values.size()) +
                          " booster kinds instead of 3 (double dude, shield, speed)");
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == nullptr) {
            stage::Log::Error("BoosterTypeList " + name() + " has no booster kind at index " +
                              std::to_string(i));
        }
    }
}

std::shared_ptr<BoosterTypeList> BoosterTypeList::Instance() {
    return stage::Resources::LoadAsset<BoosterTypeList>(ResourceName);
}

std::shared_ptr<BoosterType> BoosterTypeList::At(size_t index) {
    const std::shared_ptr<BoosterTypeList> list = Instance();
    // A short list gives null rather than a read past its end: with two entries, index 2 stops
    // here.
    if (list == nullptr || index >= list->values.size()) {
        return nullptr;
    }
    return list->values[index];
}

std::shared_ptr<BoosterType> BoosterTypeList::ExtraDudeBooster() {
    return At(ExtraDude);
}

std::shared_ptr<BoosterType> BoosterTypeList::ShieldBooster() {
    return At(Shield);
}

std::shared_ptr<BoosterType> BoosterTypeList::SpeedBooster() {
    return At(Speed);
}

std::vector<std::shared_ptr<BoosterType>> BoosterTypeList::Values() {
    const std::shared_ptr<BoosterTypeList> list = Instance();
    return list != nullptr ? list->values : std::vector<std::shared_ptr<BoosterType>>{};
}

std::shared_ptr<BoosterType> BoosterTypeList::RandomBooster() {
    const std::vector<std::shared_ptr<BoosterType>> kinds = Values();
    if (kinds.empty()) {
        return nullptr;
    }
    // Range's upper bound must be exclusive here: three kinds give index 0, 1 or 2.
    return kinds[static_cast<size_t>(stage::Random::Range(0, static_cast<int>(kinds.size())))];
}
