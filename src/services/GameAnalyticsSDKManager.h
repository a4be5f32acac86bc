#pragma once

#include <memory>

#include "framework/StageSingleton.h"
#include "platform/services/AnalyticsProvider.h"

// The game-analytics service: one progression event at each level start. The instance goes with
// every scene load and is made again by the next level start, which starts the service again.
class GameAnalyticsSDKManager : public Morva::StageSingleton<GameAnalyticsSDKManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, true};

    // A progression start: the application's version, then the level number in five digits.
    static void SendLevelStart();

protected:
    void OnAwake() override;

private:
    std::unique_ptr<stage::AnalyticsProvider> service_;
};
