/*
 * Answers which skins are unlocked, locked and active by matching the authored catalogue against
 * ids held in the save store. The catalogue lives in the manager instance, while the unlocked list
 * and the current id live in the store and are read afresh on each call. Skins and ids meet only
 * through the skinId text.
 */
#include "progression/DudeSkinManager.h"

#include <algorithm>

#include "framework/MorDataManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"

namespace {
const std::string UnlockedSkinIdsKey = "unlocked_skin_ids";
const std::string CurrentSkinKey = "current_dude_skin";

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void DudeSkinManager::Fields(stage::FieldVisitor& f) {
    f("allDudeSkins", allDudeSkins);
}

void DudeSkinManager::OnAwake() {
    // Runs at each awakening; the duplicate check in UnlockSkin keeps a saved list that already
    // holds the default id unchanged.
    UnlockSkin(DefaultSkinId);
}

// The manager comes to life first, so "default" leads the list whoever asks first.
Morva::SharedStringList DudeSkinManager::UnlockedSkinIds() {
    TouchInstance();
    return Morva::MorDataManager::GetStringList(UnlockedSkinIdsKey);
}

void DudeSkinManager::UnlockSkin(const std::string& id) {
    const Morva::SharedStringList ids = UnlockedSkinIds();
    if (!Contains(*ids, id)) {
        // The pointer leads to the stored list, so this append needs no write-back.
        ids->push_back(id);
    }
}

std::string DudeSkinManager::CurrentSkinId() {
    return Morva::MorDataManager::GetString(CurrentSkinKey, DefaultSkinId);
}

void DudeSkinManager::SetCurrentSkinId(const std::string& id) {
    // The id is stored unchecked; one with no catalogue entry shows up later, when CurrentSkin
    // returns null.
    Morva::MorDataManager::SetString(CurrentSkinKey, id);
}

std::shared_ptr<DudeSkin> DudeSkinManager::CurrentSkin() {
    const std::string id = CurrentSkinId();
    if (DudeSkinManager* manager = Instance()) {
        for (const auto& skin : manager->allDudeSkins) {
            if (skin && skin->skinId == id) {
                return skin;
            }
        }
    }
    // Reached for an unmatched id and also when there is no manager instance.
    stage::Log::Error(" No Skin With Given Id: " + id);
    return nullptr;
}

std::vector<std::shared_ptr<DudeSkin>> DudeSkinManager::GetUnlockedSkins() {
    return SkinsWhereUnlockedIs(true);
}

std::vector<std::shared_ptr<DudeSkin>> DudeSkinManager::GetLockedSkins() {
    return SkinsWhereUnlockedIs(false);
}

std::vector<std::shared_ptr<DudeSkin>> DudeSkinManager::SkinsWhereUnlockedIs(bool unlocked) {
    std::vector<std::shared_ptr<DudeSkin>> skins;
    DudeSkinManager* manager = Instance();
    if (manager == nullptr) {
        return skins;
    }
    const Morva::SharedStringList ids = UnlockedSkinIds();
    for (const auto& skin : manager->allDudeSkins) {
        // With catalogue default, a, b and unlocked ids default, b, true yields default and b,
        // false yields a. Null entries land in neither result, nor does an unlocked id without a
        // skin.
        if (skin && Contains(*ids, skin->skinId) == unlocked) {
            skins.push_back(skin);
        }
    }
    return skins;
}
