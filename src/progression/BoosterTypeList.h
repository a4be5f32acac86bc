#pragma once

#include <memory>
#include <vector>

#include "framework/MorScriptableEnumList.h"
#include "progression/BoosterType.h"

// The three booster kinds, authored in the resource "BoosterTypeList" in the order double dude,
// shield, speed.
class BoosterTypeList : public Morva::MorScriptableEnumList<std::shared_ptr<BoosterType>> {
public:
    static constexpr const char* ResourceName = "BoosterTypeList";

    void OnLoaded() override;

    // The loaded list; null, with a logged error, when the resource is missing.
    static std::shared_ptr<BoosterTypeList> Instance();
    // The kinds, or null when the list lacks one (already logged at load).
    static std::shared_ptr<BoosterType> ExtraDudeBooster();
    static std::shared_ptr<BoosterType> ShieldBooster();
    static std::shared_ptr<BoosterType> SpeedBooster();
    // Every kind; empty when the list is missing.
    static std::vector<std::shared_ptr<BoosterType>> Values();
    // A kind drawn uniformly from Values; null when there are none.
    static std::shared_ptr<BoosterType> RandomBooster();

private:
    static std::shared_ptr<BoosterType> At(size_t index);
};
