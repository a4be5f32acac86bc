/*
 * Checks how a skin draws its random looks and how the manager tracks unlocked, locked and current
 * skins. The draw test builds skins in memory and runs over many seeds, while the manager tests
 * use the real skin assets and the save behind the manager's static calls. Reported errors are
 * collected in the fixture's assets object, so a test can demand none or a particular message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "progression/DudeSkin.h"
#include "progression/DudeSkinManager.h"
#include "progression/DudeType.h"
#include "progression/ShellAssets.h"
#include "support/EngineTest.h"

namespace {

std::shared_ptr<DudeSkin> SkinOf(int typeCount) {
    auto skin = std::make_shared<DudeSkin>();
    for (int i = 0; i < typeCount; ++i) {
        // Each type is a separate object, so comparing pointers is enough to tell the looks apart.
        skin->dudeTypes.push_back(std::make_shared<DudeType>());
    }
    return skin;
}

// Every type count, many seeds: the same type never comes twice in a row, and with two types
// they alternate strictly.
TEST(DudeSkinTest, RandomDudeTypeNeverRepeatsThePreviousOne) {
    for (const int typeCount : {1, 2, 3}) {
        SCOPED_TRACE(typeCount);
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Fixed seeds make a failure repeatable; 20 seeds of 30 draws give 600 comparisons for
            // each type count.
            stage::Random::InitState(seed);
            const auto skin = SkinOf(typeCount);
            std::shared_ptr<DudeType> previous = skin->RandomDudeType();
            for (int draw = 0; draw < 30; ++draw) {
                const std::shared_ptr<DudeType> next = skin->RandomDudeType();
                ASSERT_NE(next, nullptr);
                if (typeCount == 1) {
                    // With one type there is nothing else to draw, so it has to repeat instead of
                    // returning null or looping for ever.
                    EXPECT_EQ(next, previous);
                } else {
                    EXPECT_NE(next, previous);
                }
                // lastIdx has to name the type just drawn, as it is the skin's record of what to
                // avoid next.
                EXPECT_EQ(next, skin->dudeTypes[static_cast<size_t>(skin->lastIdx)]);
                previous = next;
            }
        }
    }
}

// Registers the component and asset types under the names the skin data is looked up by, after the
// base set-up. The registration has to come before a test first asks for the manager.
class DudeSkinManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::ComponentRegistry::Register<DudeSkinManager>("DudeSkinManager");
        stage::AssetRegistry::Register<DudeType>("DudeType");
        stage::AssetRegistry::Register<DudeSkin>("DudeSkin");
    }

    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<DudeSkin>>& skins) {
        std::vector<std::string> ids;
        for (const auto& skin : skins) {
            ids.push_back(skin->skinId);
        }
        return ids;
    }

    // As a member it is built before SetUp runs and destroyed after TearDown.
    ShellAssets assets{""};  // the game's own skins
};

TEST_F(DudeSkinManagerTest, FreshSaveStartsWithTheDefaultSkinOnly) {
    ASSERT_NE(DudeSkinManager::Instance(), nullptr);
    EXPECT_EQ(*DudeSkinManager::UnlockedSkinIds(), (std::vector<std::string>{"default"}));
    ASSERT_NE(DudeSkinManager::CurrentSkin(), nullptr);
    EXPECT_EQ(DudeSkinManager::CurrentSkin()->skinId, "default");
    EXPECT_EQ(Ids(DudeSkinManager::GetUnlockedSkins()), (std::vector<std::string>{"default"}));
    // This order is the catalogue's, so adding or reordering skins changes the expected lists here
    // and below.
    EXPECT_EQ(Ids(DudeSkinManager::GetLockedSkins()),
              (std::vector<std::string>{"cap", "ninja", "viking"}));
    EXPECT_TRUE(assets.errors.empty());
}

TEST_F(DudeSkinManagerTest, UnlockingKeepsOneEntryPerSkinInUnlockOrder) {
    DudeSkinManager::UnlockSkin("viking");
    DudeSkinManager::UnlockSkin("cap");
    // A repeated unlock neither adds an entry nor moves the first one, so "viking" stays ahead of
    // "cap".
    DudeSkinManager::UnlockSkin("viking");
    EXPECT_EQ(*DudeSkinManager::UnlockedSkinIds(),
              (std::vector<std::string>{"default", "viking", "cap"}));
    // The lists follow the catalogue, not the unlock order.
    EXPECT_EQ(Ids(DudeSkinManager::GetUnlockedSkins()),
              (std::vector<std::string>{"default", "cap", "viking"}));
    EXPECT_EQ(Ids(DudeSkinManager::GetLockedSkins()), (std::vector<std::string>{"ninja"}));
}

TEST_F(DudeSkinManagerTest, ChosenSkinIsSavedAndAnUnknownOneIsReported) {
    DudeSkinManager::SetCurrentSkinId("ninja");
    ASSERT_TRUE(Morva::MorDataManager::Save());
    // The restart comes after the save, so "ninja" can only be read back if the choice was stored.
    ShellAssets::Restart();
    EXPECT_EQ(DudeSkinManager::CurrentSkinId(), "ninja");
    EXPECT_EQ(DudeSkinManager::CurrentSkin()->skinId, "ninja");

    DudeSkinManager::SetCurrentSkinId("gone");
    // Setting an unknown id is accepted, and the failure shows at the lookup, which gives null and
    // reports the id. Callers of CurrentSkin have to allow for null.
    EXPECT_EQ(DudeSkinManager::CurrentSkin(), nullptr);
    // Stops the test here if nothing was reported, since back() on an empty list is undefined.
    ASSERT_FALSE(assets.errors.empty());
    EXPECT_EQ(assets.errors.back(), " No Skin With Given Id: gone");
}

// The shipped skins: each has at least two looks, with every sprite there.
TEST_F(DudeSkinManagerTest, EveryShippedSkinHasCompleteDudeTypes) {
    const DudeSkinManager* manager = DudeSkinManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The four are default, cap, ninja and viking; a new skin has to be counted here.
    ASSERT_EQ(manager->allDudeSkins.size(), 4u);
    for (const auto& skin : manager->allDudeSkins) {
        SCOPED_TRACE(skin->skinId);
        // With a single look RandomDudeType could only repeat itself, so a shipped skin needs two
        // or more.
        EXPECT_GE(skin->dudeTypes.size(), 2u);
        for (const auto& type : skin->dudeTypes) {
            EXPECT_FALSE(type->dudeWaitingModeSprite.isMissing());
            EXPECT_FALSE(type->dudeSlidingSprite.isMissing());
            // An empty list would let the loop below pass without checking a single sprite.
            ASSERT_FALSE(type->dudeFallingSprites.empty());
            for (const auto& frame : type->dudeFallingSprites) {
                EXPECT_FALSE(frame.isMissing());
            }
            EXPECT_FALSE(type->deathSounds.empty());
        }
    }
    // Checked last, so that it also covers errors reported while the sprites were being looked at.
    EXPECT_TRUE(assets.errors.empty());
}

}  // namespace
