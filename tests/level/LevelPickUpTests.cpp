/*
 * Checks what riders pick up on the rope and what boosters do to a level, including what a restart
 * gives back. The pick-ups are parked away from the ropes, so a test first hooks the rope into a
 * deck, then places a pick-up on the line the riders will follow, and only then holds the press
 * that sends them. Some holds end the moment something has been taken, which lets a test act while
 * dudes are still riding. The booster offer tests instead load the level at a chosen order and
 * make their choice in the popup that opens with it.
 */
#include <memory>
#include <vector>

#include "LevelSceneTest.h"
#include "dudes/Dude.h"
#include "dudes/DudePathFollower.h"
#include "dudes/DudeSendingSystem.h"
#include "dudes/DudeShield.h"
#include "dudes/ExtraDudePowerUp.h"
#include "level/LevelOutcome.h"
#include "obstacles/Coin.h"
#include "obstacles/CollectiblePowerUp.h"
#include "platform/core/Object.h"
#include "progression/BoosterDataManager.h"
#include "progression/BoosterTypeList.h"
#include "progression/CurrencyManager.h"
#include "progression/LevelDataManager.h"
#include "ui/BoosterPopup.h"

namespace {

using stage::Vector2;

// PickUpDecks: ThreeDecks with 4 dudes on the start, and three coins, a shield and a speed
// power-up and an extra-dude pick-up of 5 parked far off the ropes; a test puts each on a ride.
class LevelPickUpTest : public LevelSceneTest {
protected:
    // The coins are looked up once and kept as plain pointers. Tests go on using them after a
    // restart, which is expected to show or hide these same objects and not to make new ones.
    void SetUp() override {
        LevelSceneTest::SetUp();
        LoadLevel("PickUpDecks");
        coins = stage::FindObjectsOfType<Coin>();
        ASSERT_EQ(coins.size(), 3u);
    }

    // Hooks the rope into checkpoint `index` without sending.
    void HookInto(int index) { DragHookTo(Deck(index).touchAreaCollider->bounds().center()); }
    // Where a rider's body passes, `fraction` of the way along the straight rope now tied.
    Vector2 OnRide(float fraction) const {
        // Call this after the rope is hooked, because the line runs from the current deck's anchor
        // to the hook as it is now. The point is lowered by 0.5, as the body hangs below the rope:
        // with the anchor at (0, 0), the hook at (0, -10) and a fraction of 0.4 it is (0, -4.5).
        const Vector2 anchor = level->checkPoints().currentCheckPoint->RopeAnchorPos();
        return Vector2::Lerp(anchor, Hook(), fraction) + Vector2(0.0f, -0.5f);
    }
    static void Put(stage::Component& thing, Vector2 at) {
        thing.transform().SetPosition(stage::Vector3(at));
    }
    // Holds the send press until `done` or `frames` frames.
    template <typename Done>
    void HoldUntil(Done done, int frames = 150) {
        // The condition is tested before each frame, so one that already holds sends nobody. The
        // finger is lifted in either case, which lets the next drag begin as a new press.
        const Vector2 away = level->checkPoints().currentCheckPoint->RopeAnchorPos();
        for (int i = 0; i < frames && !done(); ++i) {
            Finger(away, true);
            RunFrames(1);
        }
        Finger(away, false);
        RunFrames(1);
    }
    std::vector<Dude*> Carriers() const {
        std::vector<Dude*> carriers;
        for (DudeNode* node = level->dudes()->dudes.First(); node != nullptr; node = node->Next()) {
            if (node->value && node->value->collectedCoin) {
                carriers.push_back(node->value.Get());
            }
        }
        return carriers;
    }
    int Hidden() const {
        int hidden = 0;
        for (const Coin* coin : coins) {
            hidden += coin->IsHidden() ? 1 : 0;
        }
        return hidden;
    }

    std::vector<Coin*> coins;
};

TEST_F(LevelPickUpTest, ADudeTakesOneCoinEvenFromTwoAtOnceAndTheLivingCarriersCountAtTheEnd) {
    HookInto(1);
    Put(*coins[0], OnRide(0.4f));
    Put(*coins[1], OnRide(0.4f));  // on the same spot: the first rider touches both in one step
    // Two coins lie on one spot and four dudes pass it. The first rider may take just one, so the
    // other must still be there for the next rider.
    HoldToSend(150);
    ASSERT_EQ(&*level->checkPoints().currentCheckPoint, &Deck(1));
    const std::vector<Dude*> carriers = Carriers();
    ASSERT_EQ(carriers.size(), 2u) << "two coins, two dudes";
    EXPECT_NE(carriers[0], carriers[1]);
    EXPECT_EQ(Hidden(), 2);

    SendTo(2);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);
    // Both carriers are alive at the end, so both coins count and reach the player's balance.
    EXPECT_EQ(level->outcome().GetNumberOfCollectedCoins(), 2);
    EXPECT_EQ(CurrencyManager::CoinNumber(), 2);
}

TEST_F(LevelPickUpTest, ACoinGoesWithItsKilledCarrier) {
    HookInto(1);
    Put(*coins[0], OnRide(0.3f));
    // Stops as soon as somebody carries the coin, so the carrier can be killed while the other
    // dudes still have to ride.
    HoldUntil([&] { return !Carriers().empty(); });
    ASSERT_EQ(Carriers().size(), 1u);
    Dude* carrier = Carriers().front();
    ASSERT_TRUE(level->dudes()->KillDude(carrier, {0.0f, 0.0f}, false));
    // Sends the remaining dudes. Three of the four are left, still enough to win, so the zero
    // below comes from the lost coin and not from a failed level.
    HoldToSend(150);
    SendTo(2);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);
    EXPECT_EQ(level->outcome().GetNumberOfCollectedCoins(), 0);
    EXPECT_EQ(CurrencyManager::CoinNumber(), 0);
}

TEST_F(LevelPickUpTest, ARestartFromTheCheckpointPutsBackOnlyTheCoinsTakenSinceIt) {
    HookInto(1);
    Put(*coins[0], OnRide(0.4f));
    HoldToSend(150);
    ASSERT_TRUE(coins[0]->IsHidden());

    HookInto(2);
    Put(*coins[1], OnRide(0.3f));
    Put(*coins[2], OnRide(0.6f));
    // Ends the hold once both coins are taken and before the riders finish the level. A completed
    // level would leave no section to restart.
    HoldUntil([&] { return coins[1]->IsHidden() && coins[2]->IsHidden(); });
    ASSERT_FALSE(level->levelStateNow().missionCompleted);
    level->RestartFromCheckPoint(true);
    EXPECT_TRUE(coins[0]->IsHidden()) << "taken in the section before";
    EXPECT_FALSE(coins[1]->IsHidden());
    EXPECT_FALSE(coins[2]->IsHidden());

    level->RestartLevel();
    EXPECT_EQ(Hidden(), 0) << "a fresh attempt shows every coin";
}

TEST_F(LevelPickUpTest, ALevelCompletedBeforeShowsNoCoinsAtAnyStart) {
    LevelDataManager::LevelComplete(LevelListData::Type::Skyrun, 1, 3);
    // SetUp loaded the level before the win was recorded, so a new start is needed for the coins
    // to take notice of it.
    level->RestartLevel();
    EXPECT_EQ(Hidden(), 3);
    HookInto(1);
    // A hidden coin right in the riders' way must not be taken either.
    Put(*coins[0], OnRide(0.4f));
    HoldToSend(150);
    EXPECT_TRUE(Carriers().empty());
}

TEST_F(LevelPickUpTest, AShieldPowerUpShieldsEveryDudeOnceAndComesBackOnARestart) {
    auto* powerUp = stage::FindObjectsOfType<CollectiblePowerUp>().at(0);
    ASSERT_EQ(powerUp->boosterType, BoosterTypeList::ShieldBooster());
    HookInto(1);
    Put(*powerUp, OnRide(0.3f));
    // The power-up switches its collider off when it is taken, which serves as the signal here.
    HoldUntil([&] { return !powerUp->collider2D->enabled(); });
    int shielded = 0;
    for (DudeNode* node = level->dudes()->dudes.First(); node != nullptr; node = node->Next()) {
        shielded += node->value->shield ? 1 : 0;
    }
    EXPECT_EQ(shielded, 4);
    // Counts the shield objects in the scene as well as the dudes that have one, so a second
    // shield given to the same dude would show.
    EXPECT_EQ(stage::FindObjectsOfType<DudeShield>().size(), 4u) << "granted once";
    EXPECT_FALSE(powerUp->powerUpEffect->activeSelf());

    level->RestartFromCheckPoint(true);
    EXPECT_TRUE(powerUp->powerUpEffect->activeSelf());
    EXPECT_TRUE(powerUp->collider2D->enabled());
}

TEST_F(LevelPickUpTest, TheSpeedBoosterSpeedsRidersOnTheRopeAndLaterDeparturesForOneAttempt) {
    HookInto(1);
    // The last node of the list is the dude that leaves first; new places in the queue are added
    // at the front of the list.
    HoldUntil(
        [&] { return level->dudes()->dudes.Last()->value->Mode() == DudeView::DudeMode::Sliding; });
    level->ApplyBooster(BoosterTypeList::SpeedBooster());
    EXPECT_EQ(level->SendingSpeed(), DudeSendingSystem::FastSpeed);
    // The condition is never true, so this holds for exactly three more frames, time for another
    // dude to set off at the new speed.
    HoldUntil([&] { return false; }, 3);
    int riders = 0;
    for (DudeNode* node = level->dudes()->dudes.First(); node != nullptr; node = node->Next()) {
        if (node->value->Mode() == DudeView::DudeMode::Sliding) {
            ++riders;
            EXPECT_EQ(node->value->pathFollower->speed, DudeSendingSystem::FastSpeed);
        }
    }
    EXPECT_GE(riders, 2) << "one on the rope when applied, one sent after";
    level->RestartFromCheckPoint(true);
    EXPECT_EQ(level->SendingSpeed(), DudeSendingSystem::DefSpeed);
}

TEST_F(LevelPickUpTest, TheExtraDudeBoosterDoublesTheDeckAndARestartMakesTheOriginalNumber) {
    level->ApplyBooster(BoosterTypeList::ExtraDudeBooster());
    EXPECT_EQ(LivingDudes(), 8);
    // The deck keeps two counts: 4 is the number it began with, 8 the number standing on it now.
    // The restart of the level at the end goes by the first and makes 4 dudes again.
    EXPECT_EQ(Deck(0).arrivedDudeNumber, 4);
    EXPECT_EQ(Deck(0).arrivedDudeNumberCounter, 8);
    const Vector2 lastPlaced = level->dudes()->dudes.First()->value->transform().position().xy();
    // Places are counted from 0, so the eighth dude stands at place 7.
    EXPECT_NEAR((Deck(0).GetDudePos(7) - lastPlaced).magnitude(), 0.0f, 1e-5f);
    SendTo(1);
    EXPECT_EQ(Deck(1).arrivedDudeNumber, 8) << "every extra dude rides";
    level->RestartFromCheckPoint(true);
    // All eight arrived at the middle deck, so a restart from there makes eight.
    EXPECT_EQ(LivingDudes(), 8);
    level->RestartLevel();
    EXPECT_EQ(LivingDudes(), 4);
}

TEST_F(LevelPickUpTest, AnExtraDudePickUpSendsItsRowAfterTheFirstRiderOnly) {
    auto* pickUp = stage::FindObjectsOfType<ExtraDudePowerUp>().at(0);
    HookInto(1);
    Put(*pickUp, OnRide(0.3f) + Vector2(0.0f, -0.3f));
    // The row of extra dudes is laid out by this call, so it must follow the move; otherwise the
    // row would still stand at the old place.
    pickUp->Reset();  // stands its row where it now is
    HoldUntil([&] { return pickUp->Activated; });
    ASSERT_TRUE(pickUp->Activated);
    EXPECT_FALSE(pickUp->boxCollider2D->enabled()) << "later riders pass through";
    // The five extra dudes leave about 4 frames apart, 20 in all, with 2 to spare. The press has
    // been lifted by now, so the row sets off without it.
    RunFrames(4 * 5 + 2);
    EXPECT_EQ(pickUp->DudeCounter, 0);
    HoldToSend(150);
    ASSERT_EQ(&*level->checkPoints().currentCheckPoint, &Deck(1));
    // The 4 dudes of the start deck and the 5 extra ones. A second rider setting the pick-up off
    // again would give more.
    EXPECT_EQ(Deck(1).arrivedDudeNumber, 9);
}

}  // namespace

namespace {

class BoosterOfferTest : public LevelSceneTest {
protected:
    static BoosterPopup* Offer() { return stage::FindObjectOfType<BoosterPopup>(); }
    // Closing the popup is what starts the level with the chosen boosters, so choices have to be
    // made before this call.
    void Play(BoosterPopup& popup) {
        popup.closeButtons.front()->onClick().Invoke();
        RunFrames(30);  // the popup's exit, then the choice applies
    }
};

TEST_F(BoosterOfferTest, TheFirstTwoLevelsOfferNothing) {
    // Order 1 is the last one without an offer; the next test gets one at order 2.
    LoadLevel("PickUpDecks", 1);
    EXPECT_EQ(Offer(), nullptr);
}

TEST_F(BoosterOfferTest, ATutorialLevelGivesItsCoinsOnceAndTheChosenBoosterActsInTheAttempt) {
    LoadLevel("PickUpDecks", 2);
    BoosterPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->TutorialMode());
    EXPECT_EQ(CurrencyManager::CoinNumber(), 25);
    // The stock is empty, so choosing the booster buys it. The tutorial's 25 coins are just its
    // price, which leaves 0 coins and nothing in stock.
    popup->OnBoosterButtonClicked(popup->speedBoosterButton);
    Play(*popup);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(CurrencyManager::CoinNumber(), 0) << "the speed booster was bought";
    EXPECT_EQ(BoosterDataManager::NumberOfSpeed(), 0);
    EXPECT_EQ(level->SendingSpeed(), DudeSendingSystem::FastSpeed);

    level->RestartLevel();
    // The restart opens a popup of its own, so the pointer has to be fetched again.
    popup = Offer();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->TutorialMode()) << "the tutorial and its coins come once";
    EXPECT_EQ(CurrencyManager::CoinNumber(), 0);
    EXPECT_EQ(level->SendingSpeed(), DudeSendingSystem::DefSpeed);
}

TEST_F(BoosterOfferTest, BoostersFromStockAreAppliedInOrderAndTheirCountsStored) {
    // The stock is filled before the level loads, since the offer opens with it.
    BoosterDataManager::SetNumberOfShield(1);
    BoosterDataManager::SetNumberOfDoubleDude(2);
    LoadLevel("PickUpDecks", 3);
    BoosterPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    // The shield is chosen first on purpose. If boosters were applied in the order of the clicks,
    // the shields would go to 4 dudes before the doubling and the other 4 would have none.
    popup->OnBoosterButtonClicked(popup->shieldBoosterButton);
    popup->OnBoosterButtonClicked(popup->doubleDudeBoosterButton);
    Play(*popup);
    EXPECT_EQ(LivingDudes(), 8);
    int shielded = 0;
    for (DudeNode* node = level->dudes()->dudes.First(); node != nullptr; node = node->Next()) {
        shielded += node->value->shield ? 1 : 0;
    }
    EXPECT_EQ(shielded, 8) << "the extra dudes come first, so they are shielded too";
    EXPECT_EQ(BoosterDataManager::NumberOfShield(), 0);
    EXPECT_EQ(BoosterDataManager::NumberOfDoubleDude(), 1);
}

}  // namespace
