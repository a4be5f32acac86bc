/*
 * Checks the pause popup's title and that it closes once, and that the restart popup closes from
 * its own cross. Closing takes some frames, so the tests hold a Ref to the object and expect it to
 * turn empty.
 */
#include "ui/PausePopup.h"

#include <gtest/gtest.h>

#include "framework/MorPopup.h"
#include "services/Localizer.h"
#include "ui/PopupScene.h"
#include "ui/RestartPopup.h"

namespace {

class PausePopupTest : public PopupSceneTest {};

TEST_F(PausePopupTest, TitleIsTheLocalizedLevelWordAndTheStoredNumber) {
    PlayLevel(7);
    PausePopup& popup = Open<PausePopup>("templates/PausePopup");
    EXPECT_EQ(popup.levelNameText->text(), Localizer::GetText("LEVEL") + " #7");
    // Searching backwards from position 0 can match only at the very start, so this rejects a text
    // that begins with "[W]".
    EXPECT_EQ(Localizer::GetText("LEVEL").rfind("[W]", 0), std::string::npos);
}

TEST_F(PausePopupTest, RemoveClosesItOnce) {
    PausePopup& popup = Open<PausePopup>("templates/PausePopup");
    const stage::Ref<stage::Object> object(popup.object());
    RunFrames(15);
    popup.Remove();
    // The second call comes while the popup is still closing and must do no harm.
    popup.Remove();
    EXPECT_TRUE(popup.GetComponent<Morva::MorPopup>()->removed());
    RunFrames(15);
    EXPECT_FALSE(object);
}

TEST_F(PausePopupTest, TheRestartPopupsCrossClosesItUnaided) {
    RestartPopup& popup = Open<RestartPopup>("templates/RestartPopup");
    const stage::Ref<stage::Object> object(popup.object());
    RunFrames(15);
    popup.closeButton->OnPointerClick({});
    RunFrames(15);
    EXPECT_FALSE(object);
}

}  // namespace
