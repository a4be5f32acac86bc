#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/MorData.h"
#include "framework/StageSingleton.h"
#include "progression/DudeSkin.h"

// The skin catalogue and the saved unlocked and active skins ("unlocked_skin_ids",
// "current_dude_skin"). The skin "default" is unlocked when the manager comes to life. Nothing here
// saves: the caller that finishes a change saves the store.
class DudeSkinManager : public Morva::StageSingleton<DudeSkinManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "DudeSkinManager"};
    static constexpr const char* DefaultSkinId = "default";

    void Fields(stage::FieldVisitor& f) override;

    // The stored list itself, in the order unlocked: changes reach the file with the next save.
    static Morva::SharedStringList UnlockedSkinIds();
    // Adds `id` unless it is already unlocked.
    static void UnlockSkin(const std::string& id);
    static std::string CurrentSkinId();
    static void SetCurrentSkinId(const std::string& id);
    // The first skin with CurrentSkinId; null, with a logged error, when there is none.
    static std::shared_ptr<DudeSkin> CurrentSkin();
    // New lists, in catalogue order.
    static std::vector<std::shared_ptr<DudeSkin>> GetUnlockedSkins();
    static std::vector<std::shared_ptr<DudeSkin>> GetLockedSkins();

    std::vector<std::shared_ptr<DudeSkin>> allDudeSkins;  // authored; the selection popup's order

protected:
    void OnAwake() override;

private:
    static std::vector<std::shared_ptr<DudeSkin>> SkinsWhereUnlockedIs(bool unlocked);
};
