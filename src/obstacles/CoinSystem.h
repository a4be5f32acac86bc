#pragma once

#include <vector>

#include "platform/core/Ref.h"

class Coin;

// Hands every touched coin to the dude that touched it, and remembers what was taken since the
// last checkpoint so that a restart from there can put it back.
class CoinSystem {
public:
    static constexpr float CarriedScale = 0.75f;  // a carried coin against the coin on the rope
    static constexpr float BasePitch = 0.9f;
    static constexpr float PitchPerPickUp = 0.01f;
    static constexpr int PitchSteps = 50;  // pick-ups rise from 0.9 to 1.39, then start over

    // Once: every coin of the scene.
    void Init();
    void Step(float deltaTime);
    // A level completed before carries no coins.
    void HideCoins();
    // A fresh attempt: every coin back.
    void Reset();
    // A restart from the last checkpoint: the coins taken since it come back.
    void ResetToCheckpoint();
    // A checkpoint reached: what was taken stays taken.
    void CheckPointReached();

    const std::vector<stage::Ref<Coin>>& Coins() const { return coins; }

private:
    void Take(Coin& coin);

    std::vector<stage::Ref<Coin>> coins;
    std::vector<stage::Ref<Coin>> pickedCoins;  // taken since the last checkpoint
    int pitchCounter = 0;                       // never reset during the level
};
