/*
 * Plays an ads network from a script, with timers and failure counts in place of real adverts.
 * Calls from the game change state at once but post their events, and Update raises those before
 * it moves the advert timers. Interstitial and rewarded adverts share the Load, Show and Advance
 * helpers, each kind with its own unit, script part and event set. Only the rewarded kind can pay
 * a reward.
 */
#include "platform/services/ScriptedAdsProvider.h"

#include <nlohmann/json.hpp>

namespace stage {
namespace {

constexpr const char* NetworkName = "Scripted";

// Overwrites just the entries present, so the others keep their defaults. Times take any number,
// but failure counts must be whole: "fillSeconds": 2 passes and "loadFailures": 1.5 is refused. An
// unknown name is refused too, so a misspelt entry cannot silently leave a default in force.
bool ReadKind(const nlohmann::json& json, ScriptedAdKind& kind, std::string& error) {
    if (!json.is_object()) {
        error = "an advert kind is not an object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if ((key == "fillSeconds" || key == "showSeconds") && value.is_number()) {
            (key == "fillSeconds" ? kind.fillSeconds : kind.showSeconds) = value.get<float>();
        } else if ((key == "loadFailures" || key == "displayFailures") &&
                   value.is_number_integer()) {
            (key == "loadFailures" ? kind.loadFailures : kind.displayFailures) = value.get<int>();
        } else if (key == "hiddenAfterDisplayFailure" && value.is_boolean()) {
            kind.hiddenAfterDisplayFailure = value.get<bool>();
        } else if (key == "watched" && value.is_boolean()) {
            kind.watched = value.get<bool>();
        } else if (key == "rewardBeforeHidden" && value.is_boolean()) {
            kind.rewardBeforeHidden = value.get<bool>();
        } else {
            error = "unknown or mistyped entry '" + key + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

// The failure counts are copied into the units, which use them up as the run goes on; `script_`
// itself keeps the authored numbers.
ScriptedAdsProvider::ScriptedAdsProvider(AdsScript script)
    : script_(script), inter_(script.interstitial), rewarded_(script.rewarded) {}

std::optional<AdsScript> ScriptedAdsProvider::ParseScript(const std::string& json,
                                                          std::string& error) {
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) {
        error = "the advert script is not a JSON object";
        return std::nullopt;
    }
    AdsScript script;
    for (const auto& [key, value] : parsed.items()) {
        if (key == "interstitial" || key == "rewarded") {
            if (!ReadKind(value, key == "rewarded" ? script.rewarded : script.interstitial,
                          error)) {
                // The kind is put in front, giving for example "rewarded: unknown or mistyped
                // entry 'watch'".
                error = key + ": " + error;
                return std::nullopt;
            }
        } else if (key == "revenue" && value.is_number()) {
            script.revenue = value.get<double>();
        } else {
            error = "unknown or mistyped entry '" + key + "'";
            return std::nullopt;
        }
    }
    return script;
}

void ScriptedAdsProvider::SetSdkKey(const std::string&) {}

void ScriptedAdsProvider::Initialise() {
    // IsInitialised stays false until the next Update, turning true just before the listeners hear
    // of it.
    posted_.Post([this] {
        initialised_ = true;
        initialised.Invoke();
    });
}

void ScriptedAdsProvider::CreateBanner(const std::string& adUnitId) {
    bannerId_ = adUnitId;
}

void ScriptedAdsProvider::ShowBanner(const std::string& adUnitId) {
    // Only the banner created last can be shown, and repeated calls while it shows pay no second
    // revenue.
    if (adUnitId != bannerId_ || bannerShowing_) {
        return;
    }
    bannerShowing_ = true;
    posted_.Post([this] {
        bannerRevenuePaid.Invoke({script_.revenue, NetworkName, bannerId_, ""});
    });
}

void ScriptedAdsProvider::LoadInterstitial(const std::string& adUnitId) {
    Load(inter_, script_.interstitial, adUnitId);
}

bool ScriptedAdsProvider::IsInterstitialReady(const std::string& adUnitId) const {
    return inter_.ad.IsReady(adUnitId);
}

void ScriptedAdsProvider::ShowInterstitial(const std::string& adUnitId) {
    Show(inter_, script_.interstitial, interstitial, adUnitId);
}

void ScriptedAdsProvider::LoadRewarded(const std::string& adUnitId) {
    Load(rewarded_, script_.rewarded, adUnitId);
}

bool ScriptedAdsProvider::IsRewardedReady(const std::string& adUnitId) const {
    return rewarded_.ad.IsReady(adUnitId);
}

void ScriptedAdsProvider::ShowRewarded(const std::string& adUnitId) {
    Show(rewarded_, script_.rewarded, rewarded, adUnitId);
}

void ScriptedAdsProvider::Update(float unscaledDeltaTime) {
    // Answers to calls made before this Update go out ahead of any timer's events. What their
    // listeners post in turn waits for the next Update.
    posted_.RaiseAll();
    Advance(inter_, script_.interstitial, interstitial, false, unscaledDeltaTime);
    Advance(rewarded_, script_.rewarded, rewarded, true, unscaledDeltaTime);
}

void ScriptedAdsProvider::Load(Unit& unit, const ScriptedAdKind& kind,
                               const std::string& adUnitId) {
    // Only a load the advert unit accepts is counted, so repeated requests during one load add
    // nothing.
    if (unit.ad.Load(adUnitId, kind.fillSeconds)) {
        ++unit.loads;
    }
}

void ScriptedAdsProvider::Show(Unit& unit, const ScriptedAdKind& kind, FullscreenAdEvents& events,
                               const std::string& adUnitId) {
    // A show fails when no advert is ready or while scripted failures remain, but only a ready
    // advert uses one up. With displayFailures at 1, a show with nothing ready leaves the count at
    // 1, the first ready show fails and takes it to 0, and the next ready show opens.
    if (!unit.ad.IsReady(adUnitId) || unit.displayFailuresLeft > 0) {
        if (unit.ad.IsReady(adUnitId)) {
            --unit.displayFailuresLeft;
        }
        unit.ad.DisplayFailed(posted_, events, adUnitId, kind.hiddenAfterDisplayFailure);
        return;
    }
    unit.ad.Open(posted_, events, {script_.revenue, NetworkName, adUnitId, ""}, kind.showSeconds);
}

void ScriptedAdsProvider::Advance(Unit& unit, const ScriptedAdKind& kind,
                                  FullscreenAdEvents& events, bool isRewarded, float deltaTime) {
    if (unit.ad.Tick(deltaTime, events)) {
        // A null reward event means no reward is paid. `watched` is true by default for
        // interstitials as well, so the kind has to be tested along with it.
        unit.ad.Close(events, isRewarded && kind.watched ? &rewardReceived : nullptr,
                      kind.rewardBeforeHidden);
    }
}

}  // namespace stage
