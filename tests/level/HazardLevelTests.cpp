/*
 * Plays a level with a laser across the way and checks what becomes of the riders, the checkpoint
 * and the hazards. The tests load the level first, since the helpers dereference what they find in
 * the scene, then send the dudes to the next deck with the laser on or off.
 */
#include "LevelSceneTest.h"
#include "dudes/DudeController.h"
#include "obstacles/Laser.h"
#include "obstacles/ToggleButton.h"
#include "platform/physics/BoxCollider2D.h"
#include "ui/GameOverPopup.h"

namespace {

// LaserDecks: a laser beams across the way from the start to the middle deck; its switch sits off
// every rope's way, so only a test presses it.
class HazardLevelTest : public LevelSceneTest {
protected:
    static Laser& TheLaser() { return *stage::FindObjectOfType<Laser>(); }
    static ToggleButton& TheSwitch() { return *stage::FindObjectOfType<ToggleButton>(); }
    // Calls the button's trigger handler directly with a new collider, so no physics contact has
    // to be brought about.
    static void Press(ToggleButton& button) {
        auto& presser = stage::Object::Create("Presser").AddComponent<stage::BoxCollider2D>();
        button.OnTriggerEnter2D(presser);
    }
};

}  // namespace

TEST_F(HazardLevelTest, RidersKilledOnTheRopeLeaveItAndTheSendingEndsInTheGameOverPopup) {
    LoadLevel("LaserDecks");
    ASSERT_TRUE(TheLaser().Active());
    SendTo(1);
    EXPECT_EQ(level->dudes()->dudes.Count(), 0);
    EXPECT_TRUE(level->levelStateNow().missionFailed);
    EXPECT_NE(stage::FindObjectOfType<GameOverPopup>(), nullptr);
    // The failed sending must not move the checkpoint, which stays at the starting deck.
    EXPECT_EQ(level->checkPoints().currentCheckPoint, &Deck(0));
}

TEST_F(HazardLevelTest, ARestartFromTheCheckpointSwitchesTheHazardsBackOn) {
    LoadLevel("LaserDecks");
    Press(TheSwitch());
    ASSERT_FALSE(TheLaser().Active());
    SendTo(1);
    ASSERT_EQ(level->checkPoints().currentCheckPoint, &Deck(1))
        << "all three passed the dark laser";
    EXPECT_EQ(Deck(1).arrivedDudeNumber, 3);

    // The restart must undo both the switched-off laser and the pressed button, and leave the
    // three dudes that reached deck 1.
    level->RestartFromCheckPoint(true);
    EXPECT_TRUE(TheLaser().Active());
    EXPECT_FALSE(TheSwitch().Pressed());
    EXPECT_EQ(level->dudes()->dudes.Count(), 3);
}
