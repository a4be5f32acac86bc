/*
 * Takes the game from launch to its first real scene in one sequence, StartUp. It waits for the
 * policy, upgrades an older save through ApplyChanges, touches the services, pauses briefly and
 * then picks a level or the main menu. The decisions rest on three values in the save store, read
 * and written by the small accessors, so the order matters: the upgrade may change the
 * first-launch flag that the last step reads.
 */
#include "services/Preload.h"

#include <limits>
#include <string>

#include "framework/MorDataManager.h"
#include "framework/MorDay.h"
#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "progression/BoosterDataManager.h"
#include "progression/BoosterTypeList.h"
#include "progression/CurrencyManager.h"
#include "progression/LevelDataManager.h"
#include "services/ABTestManager.h"
#include "services/AdjustSDKManager.h"
#include "services/CustomSceneManager.h"
#include "services/FacebookSDKManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/GameAnalyticsSDKManager.h"
#include "services/MaxSDKManager.h"
#include "services/NotificationManager.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"

namespace {
// These names are the keys in players' saves. Under a changed key the old value is no longer found
// and the default applies, so the policy, for instance, would be asked for again.
const std::string InstallVersionKey = "install_version";
const std::string PolicyAcceptedKey = "policy_accepted";
const std::string FirstLaunchKey = "first_launch";
constexpr float ServicesWaitSeconds = 1.5f;
}  // namespace

std::int32_t Preload::InstallVersion() {
    return Morva::MorDataManager::GetInt(InstallVersionKey, CurrentVersion);
}

void Preload::SetInstallVersion(std::int32_t version) {
    Morva::MorDataManager::SetInt(InstallVersionKey, version);
}

bool Preload::PolicyAccepted() {
    return Morva::MorDataManager::GetBool(PolicyAcceptedKey, false);
}

void Preload::SetPolicyAccepted(bool accepted) {
    Morva::MorDataManager::SetBool(PolicyAcceptedKey, accepted);
}

bool Preload::FirstLaunch() {
    return Morva::MorDataManager::GetBool(FirstLaunchKey, true);
}

void Preload::SetFirstLaunch(bool firstLaunch) {
    Morva::MorDataManager::SetBool(FirstLaunchKey, firstLaunch);
}

void Preload::ApplyChanges(std::int32_t lastVersion, std::int32_t,
                           const GiveRandomBooster& giveRandomBooster) {
    // Version 1 also goes on to the star trade below; only versions above 2 leave here.
    if (lastVersion == 1) {
        SetFirstLaunch(false);
    } else if (lastVersion > 2) {
        return;
    }
    // A damaged, negative star count trades nothing.
    const std::int64_t boosters =
        CurrencyManager::StarNumber() / CurrencyManager::StarChestStarNumber;
    if (boosters <= 0) {
        return;
    }
    // Checked before any star is taken, so the stars are spent only when the boosters can be
    // given.
    if (!giveRandomBooster) {
        stage::Log::Warning("No booster kinds to trade stars for; the stars are kept");
        return;
    }
    for (std::int64_t i = 0; i < boosters; ++i) {
        giveRandomBooster();
    }
    CurrencyManager::SetStarNumber(CurrencyManager::StarNumber() -
                                   CurrencyManager::StarChestStarNumber * boosters);
}

void Preload::Fields(stage::FieldVisitor& f) {
    f("policyPopupTemplate", policyPopupTemplate);
}

void Preload::Start() {
    StartSequence(StartUp());
}

stage::Sequence Preload::StartUp() {
    // The first read of the save store loads the save file.
    if (!PolicyAccepted()) {
        if (policyPopupTemplate.Instantiate() == nullptr) {
            stage::Log::Error("Preload: the policy popup cannot be shown; waiting for acceptance");
        }
        // The flag is read again each frame, so the wait ends whichever code sets it. No service
        // is touched before this point, which keeps adverts and analytics behind the player's
        // acceptance.
        while (!PolicyAccepted()) {
            co_await stage::NextFrame{};
        }
    }
    // A fresh install reads the default, CurrentVersion, and skips this block.
    if (const std::int32_t installVersion = InstallVersion(); installVersion != CurrentVersion) {
        ApplyChanges(installVersion, CurrentVersion,
                     [] { BoosterDataManager::GiveBooster(BoosterTypeList::RandomBooster()); });
        // Stored and saved right after the trade, so the next launch finds the current version and
        // does not trade again.
        SetInstallVersion(CurrentVersion);
        Morva::MorDataManager::Save();
    }
    stage::Application::SetSleepTimeout(std::numeric_limits<std::int32_t>::max());
    Morva::MorDay::Init();
    Morva::MorDataManager::Load();

    // The services in their fixed order: A/B tests, adverts, remote configuration and analytics,
    // social analytics, sound, vibration, attribution, notifications, game analytics.
    ABTestManager::TouchInstance();
    MaxSDKManager::TouchInstance();
    FirebaseSDKManager::TouchInstance();
    FacebookSDKManager::TouchInstance();
    SoundManager::TouchInstance();
    VibrationManager::TouchInstance();
    AdjustSDKManager::TouchInstance();
    NotificationManager::TouchInstance();
    GameAnalyticsSDKManager::TouchInstance();

    // Gives the services time to start before a scene is chosen; the wait has a fixed length and
    // does not check whether they are ready.
    co_await stage::WaitSeconds{ServicesWaitSeconds};
    SoundManager::TouchInstance();

    constexpr auto Skyrun = LevelListData::Type::Skyrun;
    // An upgraded version 1 install also takes this branch, because ApplyChanges has cleared the
    // flag.
    if (!FirstLaunch()) {
        CustomSceneManager::LoadMainMenu();
        co_return;
    }
    // Cleared and saved before the level loads, so a player who quits during that first level
    // starts from the main menu next time.
    SetFirstLaunch(false);
    Morva::MorDataManager::Save();
    FirebaseSDKManager::SendFirstLaunch();
    // A save that has beaten every level has no level to go straight into.
    if (LevelDataManager::GetLastUnlockedLevelNo(Skyrun) <
        LevelDataManager::GetNumberOfLevels(Skyrun)) {
        CustomSceneManager::LoadMission(LevelDataManager::GetLastUnlockedLevelData(Skyrun));
    } else {
        CustomSceneManager::LoadMainMenu();
    }
}
