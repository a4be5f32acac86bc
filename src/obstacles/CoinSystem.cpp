#include "obstacles/CoinSystem.h"

#include "dudes/Dude.h"
#include "dudes/DudeDetachablePart.h"
#include "obstacles/Coin.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// A copy of the coin's look on the dude's body, so it rides with the dude and, if the dude dies,
// falls with its body.
stage::Transform* CarriedCopy(const Coin& coin, DudeDetachablePart& body) {
    const stage::SpriteRenderer& look = *coin.coinSprite;
    stage::Object& copy = stage::Object::Create("Carried Coin", &body.transform());
    copy.SetLayer(look.object().layer());
    stage::SpriteRenderer& sprite = copy.AddComponent<stage::SpriteRenderer>();
    sprite.sprite = look.sprite;
    sprite.color = look.color;
    sprite.SetSortingLayerName(look.sortingLayerName());
    sprite.sortingOrder = look.sortingOrder;
    copy.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy.transform().SetLocalScale(look.transform().localScale() * CoinSystem::CarriedScale);
    return &copy.transform();
}
}  // namespace

void CoinSystem::Init() {
    coins.clear();
    for (Coin* coin : stage::FindObjectsOfType<Coin>()) {
        coins.emplace_back(coin);
    }
}

// From the last coin to the first. A dude takes one coin: a second coin it touched in the same
// step stays on the rope for a later dude, as one it touches while carrying one does.
void CoinSystem::Step(float /*deltaTime*/) {
    for (auto it = coins.rbegin(); it != coins.rend(); ++it) {
        Coin* coin = it->Get();
        if (coin == nullptr || coin->IsHidden() || !coin->picked) {
            continue;
        }
        const Dude* dude = coin->pickedDude.Get();
        if (dude == nullptr || dude->killed || dude->collectedCoin || !dude->dudeDetachablePart) {
            coin->picked = false;
            coin->pickedDude = {};
            continue;
        }
        Take(*coin);
    }
}

void CoinSystem::Take(Coin& coin) {
    Dude& dude = *coin.pickedDude;
    dude.collectedCoin = CarriedCopy(coin, *dude.dudeDetachablePart);
    pickedCoins.emplace_back(&coin);
    coin.pickedDude = {};
    coin.Hide();
    coin.PlayPickedSound(BasePitch +
                         PitchPerPickUp * static_cast<float>(pitchCounter % PitchSteps));
    ++pitchCounter;
}

void CoinSystem::HideCoins() {
    for (const stage::Ref<Coin>& coin : coins) {
        if (coin) {
            coin->Hide();
        }
    }
}

void CoinSystem::Reset() {
    for (const stage::Ref<Coin>& coin : coins) {
        if (coin) {
            coin->Show();
            coin->picked = false;
        }
    }
    pickedCoins.clear();
}

void CoinSystem::ResetToCheckpoint() {
    for (const stage::Ref<Coin>& coin : pickedCoins) {
        if (coin) {
            coin->Show();
            coin->picked = false;
        }
    }
    pickedCoins.clear();
}

void CoinSystem::CheckPointReached() {
    pickedCoins.clear();
}
