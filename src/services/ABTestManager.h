#pragma once

#include "framework/StageSingleton.h"

// The place of A/B tests among the services; no test runs in this build.
class ABTestManager : public Morva::StageSingleton<ABTestManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, false};
};
