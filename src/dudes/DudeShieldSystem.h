#pragma once

#include <vector>

#include "platform/core/Ref.h"

class DudeShield;

// Counts down every shield that has taken a hit and takes it away when its time is up.
class DudeShieldSystem {
public:
    void AddShield(DudeShield& shield);
    void Step(float deltaTime);
    // At every attempt start. A shield still on a dude kept from the attempt before (a continue)
    // goes too, as a fresh attempt has none: left alone it would never be stepped again, and once
    // hit would keep its dude alive for the rest of the attempt.
    void Reset();

    int ShieldCount() const { return static_cast<int>(shields.size()); }

private:
    static void TakeAway(DudeShield& shield);

    std::vector<stage::Ref<DudeShield>> shields;
};
