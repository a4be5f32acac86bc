#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

// The first scene's start-up: the privacy-policy gate, the upgrade of an older install's save,
// the services in their fixed order, then, 1.5 s later, level 0 on a first launch and the main
// menu on every later one. It runs once per launch and ends by loading another scene.
class Preload : public stage::Component {
public:
    static constexpr std::int32_t CurrentVersion = 3;  // the install version of this build

    // Gives the player one booster of a kind drawn uniformly from all booster kinds.
    using GiveRandomBooster = std::function<void()>;

    // The save store's view of this install; setting a value does not save.
    // "install_version", default CurrentVersion, so a fresh install never upgrades.
    static std::int32_t InstallVersion();
    static void SetInstallVersion(std::int32_t version);
    // "policy_accepted", default false.
    static bool PolicyAccepted();
    static void SetPolicyAccepted(bool accepted);
    // "first_launch", default true.
    static bool FirstLaunch();
    static void SetFirstLaunch(bool firstLaunch);

    // Brings a save of install `lastVersion` up to this build (`newVersion` is not used): installs
    // 1 and 2 kept stars that this build trades, every full chest's worth for one random booster,
    // and an install of version 1 has been played before. Without a booster giver the stars stay
    // where they are, so nothing is lost. Does not save.
    static void ApplyChanges(std::int32_t lastVersion, std::int32_t newVersion,
                             const GiveRandomBooster& giveRandomBooster);

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

    stage::Template policyPopupTemplate;  // shown until the player accepts the policy

private:
    stage::Sequence StartUp();
};
