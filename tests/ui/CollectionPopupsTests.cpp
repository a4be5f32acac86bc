/*
 * Covers the two collection popups, discoveries and dude skins, along with the stored data behind
 * them. Each popup test first records finds or unlocks through the data managers, then opens the
 * popup and compares its items with that data. The skin test also clicks an item and drops the
 * loaded data to see that the choice was saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "dudes/DudeComponents.h"
#include "framework/MorDataManager.h"
#include "progression/DiscoveryDataManager.h"
#include "progression/DudeSkinManager.h"
#include "support/LogCapture.h"
#include "ui/DiscoveryMenuItem.h"
#include "ui/DiscoveryPopup.h"
#include "ui/PopupScene.h"
#include "ui/SkinSelectionItem.h"
#include "ui/SkinSelectionPopup.h"

namespace {

// The skin catalogue comes with the dudes' types.
class CollectionPopupsTest : public PopupSceneTest {
protected:
    void SetUp() override {
        // The base set-up runs first, and the dude types must be registered before a test opens a
        // popup that needs the skin catalogue.
        PopupSceneTest::SetUp();
        RegisterDudeComponents();
    }
};

TEST_F(CollectionPopupsTest, ADiscoveryIsRecordedOnceInTheOrderFound) {
    LogCapture log;
    DiscoveryDataManager::Discover("tiny_ufo");
    DiscoveryDataManager::Discover("golden_acorn");
    DiscoveryDataManager::Discover("tiny_ufo");
    EXPECT_EQ(*DiscoveryDataManager::DiscoveredIds(),
              (std::vector<std::string>{"tiny_ufo", "golden_acorn"}));
    // Three calls leave one line: only the repeated "tiny_ufo" is an error, and it changes neither
    // the list nor its order.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "error: DiscoveryManager: Try To add same item multiple times");
}

TEST_F(CollectionPopupsTest, TheDiscoveriesPopupShowsFoundOnesInColourAndTheRestAsSilhouettes) {
    DiscoveryDataManager::Discover("lost_kite");
    DiscoveryDataManager::Discover("not_in_the_game");  // a stale id is simply not listed
    DiscoveryPopup& popup = Open<DiscoveryPopup>("templates/DiscoveryPopup");
    const auto& items = popup.itemContainer->transform().children();
    ASSERT_EQ(items.size(), popup.allDiscoveries.size());
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(items.size(), 6u);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto* item = items[i]->GetComponent<DiscoveryMenuItem>();
        ASSERT_NE(item, nullptr);
        const bool found = popup.allDiscoveries[i]->id == "lost_kite";
        // Comparing with !found checks both ways: the found item must not have the silhouette
        // colour, and each of the others must.
        EXPECT_EQ(item->previewImage->color() == DiscoveryMenuItem::Silhouette, !found) << i;
        for (const auto& image : item->effectedImages) {
            EXPECT_EQ(image->color() == DiscoveryMenuItem::Darkened, !found) << i;
        }
    }
}

TEST_F(CollectionPopupsTest, TheSkinPopupListsUnlockedSkinsAndAChoiceOutlivesARestart) {
    DudeSkinManager::UnlockSkin("ninja");
    SkinSelectionPopup& popup = Open<SkinSelectionPopup>("templates/SkinSelectionPopup");
    ASSERT_EQ(popup.items.size(), 2u);  // "default" and "ninja", in catalogue order
    SkinSelectionItem& current = *popup.items[0];
    SkinSelectionItem& other = *popup.items[1];
    EXPECT_EQ(current.skin->skinId, "default");
    EXPECT_FALSE(current.button->object().activeSelf());  // the skin in use has no button
    EXPECT_TRUE(other.button->object().activeSelf());

    // One click has to update both items, since the skin in use is the one without a button and
    // with the active frame colour.
    other.button->OnPointerClick({});
    EXPECT_TRUE(current.button->object().activeSelf());
    EXPECT_FALSE(other.button->object().activeSelf());
    EXPECT_EQ(current.frameImage->color(), current.frameColor);
    EXPECT_EQ(other.frameImage->color(), other.frameActiveColor);

    // The choice was saved: a new run of the game reads it back.
    Morva::MorDataManager::Unload();
    EXPECT_EQ(DudeSkinManager::CurrentSkinId(), "ninja");
}

}  // namespace
