/*
 * Drives complete levels through simulated finger, mouse and key input and checks the rules of
 * play: rope states, sending, winning and failing, pausing, restarting, and what the HUD and
 * camera show. A test loads a named scene, drags the hook into a deck's touch area and then holds
 * a press away from the hook to send dudes, with frames run after each input so that the level can
 * act on it. Results are read from the level's state, its checkpoints and the HUD. Tests that loop
 * over cases reset the engine and load the level afresh for each one.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LevelSceneTest.h"
#include "app/Autoplay.h"
#include "dudes/Dude.h"
#include "level/GameUIController.h"
#include "level/LevelOutcome.h"
#include "obstacles/Lock.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Haptics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "progression/CurrencyManager.h"
#include "progression/LevelDataManager.h"
#include "services/VibrationManager.h"
#include "ui/GameOverPopup.h"
#include "ui/LevelCompletePopup.h"

namespace {

using stage::Vector2;

class LevelControllerTest : public LevelSceneTest {};

// Kills the waiting dude at the back of the queue, as a hazard would.
TEST_F(LevelControllerTest, RopeStateFollowsAWholeSending) {
    LoadLevel("ThreeDecks");
    EXPECT_EQ(RopeStateNow(), RopeState::CanMove);
    std::vector<RopeState> seen;
    // Notes a state only when it differs from the last one noted, so `seen` becomes the order of
    // changes, however many frames each state lasts.
    auto record = [&] {
        if (seen.empty() || seen.back() != RopeStateNow()) {
            seen.push_back(RopeStateNow());
        }
    };
    const Vector2 into = Deck(1).touchAreaCollider->bounds().center();
    const Vector2 from = Hook();
    // The first pass presses on the hook itself, which grabs it; the other 60 carry it to the deck
    // in small steps, so a change of state on the way is not skipped.
    for (int i = 0; i <= 60; ++i) {
        Finger(Vector2::Lerp(from, into, i / 60.0f), true);
        RunFrames(1);
        record();
    }
    // The drag has to end and a frame has to see it, so that the next press counts as a new one,
    // which sends instead of steering.
    Finger(into, false);
    RunFrames(1);
    const Vector2 away = Deck(0).RopeAnchorPos();
    // The hold ends as soon as the middle deck becomes the current one. The limit of 150 frames
    // turns a sending that never finishes into a failed check instead of an endless loop.
    for (int i = 0; i < 150 && level->checkPoints().currentCheckPoint == &Deck(0); ++i) {
        Finger(away, true);
        RunFrames(1);
        record();
    }
    RunFrames(1);  // the riders are gone: Temp, and the hook is outside every other deck
    record();
    EXPECT_EQ(level->checkPoints().currentCheckPoint, &Deck(1));
    // The hook starts free, gains the right to send inside the middle deck, stands still while
    // dudes ride, and is free again once that deck has become the current one.
    const std::vector<RopeState> expected = {RopeState::CanMove, RopeState::CanMoveAndCanSend,
                                             RopeState::Stopped, RopeState::CanMove};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Deck(1).arrivedDudeNumber, 3);
    EXPECT_TRUE(Deck(1).playerArrived);
}

TEST_F(LevelControllerTest, TooFewLivingDudesFailEvenAtTheEnd) {
    struct Case {
        int killedBeforeEnd;
        bool failed;
        bool won;
    };
    // The end needs 2 of the 3 dudes.
    const Case cases[] = {{0, false, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        stage::Engine::Reset();
        LoadLevel("ThreeDecks");
        // All three dudes reach the middle first, so the deaths that follow count against the
        // end's need alone. One death leaves 2 and wins; two leave 1, which fails although that
        // dude can still ride to the end.
        SendTo(1);
        ASSERT_EQ(level->checkPoints().currentCheckPoint, &Deck(1));
        for (int i = 0; i < c.killedBeforeEnd; ++i) {
            KillADude(*level->dudes());
        }
        SendTo(2);
        EXPECT_EQ(level->levelStateNow().missionFailed, c.failed) << c.killedBeforeEnd;
        EXPECT_EQ(level->levelStateNow().missionCompleted, c.won) << c.killedBeforeEnd;
    }
}

TEST_F(LevelControllerTest, FailureStopsInputButNotTheWorld) {
    LoadLevel("ThreeDecks");
    KillADude(*level->dudes());
    KillADude(*level->dudes());
    SendTo(1);  // one dude left of the two the middle needs
    ASSERT_TRUE(level->levelStateNow().missionFailed);
    // A failure leaves the simulation running, unlike a win or a pause, both of which switch it
    // off.
    EXPECT_TRUE(level->levelStateNow().runSimulation);
    const Vector2 hook = Hook();
    const float crateY = stage::World::Find("Falling Crate")->transform().position().y;
    // The drag does two jobs: it tries to move the hook, which must not budge, and it runs the
    // frames in which the crate has to keep falling.
    DragHookTo(hook + Vector2{0.0f, -2.0f});
    EXPECT_EQ(Hook(), hook);
    EXPECT_LT(stage::World::Find("Falling Crate")->transform().position().y, crateY);
}

TEST_F(LevelControllerTest, WinningRecordsThreeStarsAndSaves) {
    LoadLevel("ThreeDecks", 0);
    SendTo(1);
    SendTo(2);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);
    EXPECT_FALSE(level->levelStateNow().runSimulation);
    // All three dudes came through, which earns the full three stars. The level's own record and
    // the player's star counter must both have them.
    EXPECT_EQ(LevelDataManager::GetStarNumber(LevelListData::Type::Skyrun, 0), 3);
    EXPECT_EQ(CurrencyManager::StarNumber(), 3);
    EXPECT_TRUE(std::filesystem::exists(Morva::MorDataManager::FilePath()));
    EXPECT_EQ(level->outcome().GetNumberOfCollectedCoins(), 0);
}

TEST_F(LevelControllerTest, RestartFromCheckPointKeepsOrClearsTheTargetsCounts) {
    for (const bool removeArrivedDudes : {false, true}) {
        stage::Engine::Reset();
        LoadLevel("ThreeDecks");
        SendTo(1);
        // Hooks the rope into the end without sending. That makes it the target while the middle
        // stays current, which is the situation in which a restart treats the three decks
        // differently.
        DragHookTo(Deck(2).touchAreaCollider->bounds().center());
        ASSERT_EQ(level->checkPoints().targetCheckPoint, &Deck(2));
        Deck(2).arrivedDudeNumber = 2;  // two dudes made it before the attempt went wrong
        Deck(2).arrivedDudeNumberCounter = 2;
        // A made-up count on a deck that is neither current nor target. The restart must clear it
        // whatever the argument is.
        Deck(0).arrivedDudeNumber = 5;
        // The address is compared after the restart, so replacing the state with a new object
        // would fail even if its values were equal.
        const LevelState* state = &level->levelStateNow();

        level->RestartFromCheckPoint(removeArrivedDudes);
        EXPECT_EQ(&level->levelStateNow(), state);  // the attempt's state is kept
        EXPECT_EQ(RopeStateNow(), RopeState::CanMove);
        // The argument matters for the target deck alone: true drops its 2 arrivals and false
        // keeps them, which is what a continue after a failure relies on.
        EXPECT_EQ(Deck(2).arrivedDudeNumber, removeArrivedDudes ? 0 : 2);
        EXPECT_EQ(Deck(0).arrivedDudeNumber, 0);
        EXPECT_EQ(Deck(1).arrivedDudeNumber, 3);  // its dudes are made again
        EXPECT_EQ(Hook(), Deck(1).RopeHookPos());
    }
}

TEST_F(LevelControllerTest, PauseFreezesEverySystemAndPhysics) {
    LoadLevel("ThreeDecks");
    const Vector2 into = Deck(1).touchAreaCollider->bounds().center();
    DragHookTo(into);
    const Vector2 away = Deck(0).RopeAnchorPos();
    for (int i = 0; i < 6; ++i) {  // a few dudes on their way
        Finger(away, true);
        RunFrames(1);
    }
    level->outcome().OnPauseButtonClicked();
    EXPECT_FALSE(level->levelStateNow().runSimulation);
    // The riders; the waiting dudes may still finish gliding up the queue.
    auto riders = [this] {
        std::vector<stage::Vector3> positions;
        for (auto* node = level->dudes()->dudes.First(); node != nullptr; node = node->Next()) {
            if (node->value->Mode() == DudeView::DudeMode::Sliding) {
                positions.push_back(node->value->transform().position());
            }
        }
        return positions;
    };
    const std::vector<stage::Vector3> riding = riders();
    ASSERT_FALSE(riding.empty());
    const stage::Vector3 crate = stage::World::Find("Falling Crate")->transform().position();
    // Fixed steps must go on being counted during the pause. Otherwise the riders and the crate
    // might stand still just because no step had run.
    const uint64_t steps = stage::Time::fixedStepCount();
    RunFrames(30);
    ASSERT_GT(stage::Time::fixedStepCount(), steps);
    EXPECT_EQ(riders(), riding);
    EXPECT_EQ(stage::World::Find("Falling Crate")->transform().position(), crate);
    // The button does not toggle: if it did, this press would set the simulation going again.
    level->outcome().OnPauseButtonClicked();  // a second press while paused does nothing
    EXPECT_FALSE(level->levelStateNow().runSimulation);
}

TEST_F(LevelControllerTest, BackKeyPausesExceptOnBoosterTutorialLevels) {
    // Orders 2, 6 and 12 are the tutorial levels, where the key must do nothing. The others
    // include direct neighbours such as 1, 5 and 13, so a rule that is off by one is caught.
    for (const int order : {0, 1, 2, 5, 6, 12, 13}) {
        stage::Engine::Reset();
        LoadLevel("ThreeDecks", order);
        // Press and release each get a frame of their own, so the level sees one complete key
        // stroke.
        stage::Input::FeedKey(stage::KeyCode::Escape, true);
        RunFrames(1);
        stage::Input::FeedKey(stage::KeyCode::Escape, false);
        RunFrames(1);
        const bool tutorial = order == 2 || order == 6 || order == 12;
        EXPECT_EQ(level->levelStateNow().runSimulation, tutorial) << order;
    }
}

TEST_F(LevelControllerTest, APressOnThePauseButtonNeitherGrabsNorSends) {
    LoadLevel("ThreeDecks");
    // With the hook in the middle deck, a press elsewhere would send dudes. The button press is
    // therefore tried at the moment when it could do the most harm.
    DragHookTo(Deck(1).touchAreaCollider->bounds().center());
    ASSERT_EQ(RopeStateNow(), RopeState::CanMoveAndCanSend);
    const auto* hud = stage::FindObjectOfType<GameUIController>();
    const stage::Vector2 button =
        hud->pauseButton->GetComponent<stage::RectTransform>()->screenRect().center();
    const Vector2 hook = Hook();
    // The mouse is fed in screen coordinates, because the button is a screen rectangle; `Finger`
    // is given positions in the level, such as the hook's.
    stage::Input::FeedMousePosition(button);
    stage::Input::FeedMouseButton(0, true);
    RunFrames(20);
    EXPECT_FALSE(level->inputNow().fingerDown);
    EXPECT_EQ(Hook(), hook);
    // The start deck still counts all three dudes, so none has left.
    EXPECT_EQ(Deck(0).arrivedDudeNumberCounter, 3);
}

TEST_F(LevelControllerTest, TheFingerSteersOnlyWithinTheFrame) {
    LoadLevel("ThreeDecks");
    const stage::Rect frame = Deck(0).Bounds();
    const Vector2 hook = Hook();
    Finger(hook, true);
    RunFrames(1);
    // Pulls the finger 40 units up, one per frame, far past the top of the frame. The finger
    // position the level works with must stop at the edge, and the hook must end no more than 0.3
    // below it.
    for (int i = 1; i <= 40; ++i) {
        Finger(hook + Vector2{0.0f, i * 1.0f}, true);
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(level->inputNow().fingerPos.y, frame.yMax());
    EXPECT_LE(Hook().y, frame.yMax());
    EXPECT_GT(Hook().y, frame.yMax() - 0.3f);
}

// Counts the pulses the game asks for.
class CountingHaptics final : public stage::Haptics {
public:
    void Initialize() override {}
    void Release() override {}
    bool IsSupported() const override { return true; }
    void Play(stage::HapticPulse pulse) override {
        lightImpacts += pulse == stage::HapticPulse::LightImpact ? 1 : 0;
    }
    // Static because `Install` takes over the object itself; the test can read the count without
    // holding a pointer to it.
    static inline int lightImpacts = 0;
};

TEST_F(LevelControllerTest, OneLightVibrationPerFifthOfAUnitOfHookTravel) {
    stage::Haptics::Install(std::make_unique<CountingHaptics>());
    LoadLevel("ThreeDecks");
    VibrationManager::Instance()->SetHapticSupport(true);
    // The count outlives any single object, and loading the level may have added to it, so it
    // starts again from zero here.
    CountingHaptics::lightImpacts = 0;
    const Vector2 hook = Hook();
    Finger(hook, true);
    RunFrames(1);
    // Travel is measured afresh from each vibration: after one step it is 0.15, too little, and
    // after two it is 0.30, enough. If the spare 0.10 were carried over, 4.5 units would give
    // about 22 pulses instead of 15.
    for (int i = 1; i <= 30; ++i) {  // 4.5 units down in steps of 0.15
        Finger(hook + Vector2{0.0f, -0.15f * i}, true);
        RunFrames(1);
    }
    Finger(hook + Vector2{0.0f, -4.5f}, false);
    RunFrames(1);
    // Each vibration needs more than 0.2 of travel: every second step of 0.15.
    EXPECT_EQ(CountingHaptics::lightImpacts, 15);
    // Takes the counting haptics out again, so that later tests do not run with it.
    stage::Haptics::Install(nullptr);
}

// KeyedDecks: the key hangs on the line from the anchor to (-4, -3.5), not on the one to
// (-1, -3.5); both hook points lie in the end's touch area.
TEST_F(LevelControllerTest, KeysGateTheSendingAndTheLockShowsIt) {
    LoadLevel("KeyedDecks");
    // This point lies in the touch area, but the rope to it misses the key. Being inside the deck
    // is not enough to send, so the state stays at CanMove and the lock stays visible.
    DragHookTo({-1.0f, -3.5f});
    EXPECT_EQ(RopeStateNow(), RopeState::CanMove);
    ASSERT_TRUE(Deck(1).keyLock);
    EXPECT_TRUE(Deck(1).keyLock->object().activeSelf());
    HoldToSend(40);
    EXPECT_EQ(Deck(0).arrivedDudeNumberCounter, 3);  // nobody left

    // Now the rope passes through the key, so the same deck accepts the dudes and the level can be
    // won.
    DragHookTo({-4.0f, -3.5f});
    EXPECT_EQ(RopeStateNow(), RopeState::CanMoveAndCanSend);
    HoldToSend(150);
    EXPECT_TRUE(level->levelStateNow().missionCompleted);
}

// Only while the hook is dragged does the next deck show where it may go; bringing the hook into
// it while a key is missing makes its lock rattle.
TEST_F(LevelControllerTest, TheNextDeckShowsWhereTheHookGoesWhileItIsDragged) {
    LoadLevel("KeyedDecks");
    // Gives one flag per checkpoint, in order. A deck without a drop area counts as not showing
    // one.
    const auto dropAreasShown = [&] {
        std::vector<bool> shown;
        for (const stage::Ref<CheckPoint>& deck : level->checkPoints().checkPoints) {
            shown.push_back(deck->dropArea && deck->dropArea->activeSelf());
        }
        return shown;
    };
    ASSERT_EQ(Deck(0).nextCheckPoint, &Deck(1));
    const std::vector<bool> none(level->checkPoints().checkPoints.size(), false);
    std::vector<bool> next = none;
    // Index 1 is the deck after the start, the one place the hook may go to next.
    next[1] = true;
    EXPECT_EQ(dropAreasShown(), none);

    Lock& lock = *Deck(1).keyLock;
    const stage::Vector3 rest = lock.transform().localPosition();
    bool rattled = false;
    const stage::Vector2 from = Hook();
    const stage::Vector2 to{-1.0f, -3.5f};
    for (int i = 0; i <= 40; ++i) {
        Finger(Vector2::Lerp(from, to, static_cast<float>(i) / 40.0f), true);
        RunFrames(1);
        // The first frame only reads the press; the fixed steps act on it one frame later, so the
        // drop area is expected from the second pass on.
        if (i > 0) {
            EXPECT_EQ(dropAreasShown(), next) << i;
        }
        // Remembers any movement seen so far, because a rattling lock may be back at its resting
        // place in the very frame that is checked last.
        rattled = rattled || lock.transform().localPosition() != rest;
    }
    EXPECT_TRUE(rattled);
    Finger(to, false);
    RunFrames(2);  // the fixed steps act on the finger read in the frame before
    EXPECT_EQ(dropAreasShown(), none);
}

TEST_F(LevelControllerTest, FailingOffersARestartThatStartsAgainFromTheCheckPoint) {
    LoadLevel("ThreeDecks");
    KillADude(*level->dudes());
    KillADude(*level->dudes());
    SendTo(1);
    ASSERT_TRUE(level->levelStateNow().missionFailed);
    GameOverPopup* popup = stage::FindObjectOfType<GameOverPopup>();
    ASSERT_NE(popup, nullptr);
    popup->restartButton->onClick().Invoke();
    // Leaves time for the popup to close and for the restart to take effect. The two dudes killed
    // earlier are alive again afterwards, since the restart goes by the count on the start deck.
    RunFrames(30);
    EXPECT_FALSE(level->levelStateNow().missionFailed);
    EXPECT_EQ(level->checkPoints().currentCheckPoint, &Deck(0));
    EXPECT_EQ(LivingDudes(), 3);  // as many as had arrived on the start deck: all three
    EXPECT_EQ(stage::FindObjectOfType<GameOverPopup>(), nullptr);
}

TEST_F(LevelControllerTest, ContinueAfterAWinLoadsTheNextLevel) {
    LoadLevel("TwoDecks", 1);  // no rate-us request after level 1
    SendTo(1);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);
    RunFrames(20);  // the camera glide and the wait before the popup
    const auto* hud = stage::FindObjectOfType<GameUIController>();
    EXPECT_FLOAT_EQ(hud->progressionBar->fillAmount(), 1.0f);
    EXPECT_FALSE(hud->IsShown());
    LevelCompletePopup* popup = stage::FindObjectOfType<LevelCompletePopup>();
    ASSERT_NE(popup, nullptr);
    popup->continueButton->onClick().Invoke();
    RunFrames(10);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "Level2");
    // The scene name alone would not show that the level data has moved on too, so the order is
    // checked as well.
    EXPECT_EQ(CustomSceneManager::CurrentLevelData()->order, 2);
}

// A win that fills the star counter, with no chest to open yet, does not hold CONTINUE back.
TEST_F(LevelControllerTest, ContinueWorksAtOnceWhenTheWinFillsTheStarCounter) {
    LoadLevel("TwoDecks", 1);
    // Three short of a full counter, so the three stars of this win fill it exactly.
    CurrencyManager::SetStarNumber(CurrencyManager::StarChestStarNumber - 3);
    SendTo(1);
    ASSERT_TRUE(level->levelStateNow().missionCompleted);
    RunFrames(20);  // the popup is up; its stars are still on their way
    LevelCompletePopup* popup = stage::FindObjectOfType<LevelCompletePopup>();
    ASSERT_NE(popup, nullptr);
    popup->continueButton->onClick().Invoke();
    RunFrames(10);
    EXPECT_EQ(stage::SceneManager::ActiveSceneName(), "Level2");
}

TEST_F(LevelControllerTest, HudShowsOneMarkerPerStationBetweenStartAndEnd) {
    LoadLevel("ThreeDecks");
    const auto* hud = stage::FindObjectOfType<GameUIController>();
    ASSERT_EQ(hud->checkPoints.size(), 3u);
    // The HUD has three station markers, but this level has a single deck between start and end,
    // so the first is shown and the second hidden. The end has a marker of its own.
    EXPECT_TRUE(hud->checkPoints[0]->object().activeSelf());
    EXPECT_FALSE(hud->checkPoints[1]->object().activeSelf());
    EXPECT_EQ(hud->currentLevelText->text(), "1");
    EXPECT_EQ(hud->nextLevelText->text(), "2");
    SendTo(1);
    RunFrames(15);
    // The marker's distance along the bar as a share of the bar's width: a marker at 100 on a bar
    // 200 wide gives 0.5. The fill must stop exactly there.
    const float markerAt =
        hud->checkPoints[0]->GetComponent<stage::RectTransform>()->anchoredPosition().x /
        hud->progressionBar->GetComponent<stage::RectTransform>()->rect().width;
    EXPECT_FLOAT_EQ(hud->progressionBar->fillAmount(), markerAt);
    EXPECT_EQ(hud->checkPoints[0]->color(), hud->checkPointReachedColor);
    EXPECT_EQ(hud->endCheckPoint->color(), hud->checkPointNotReachedColor);
}

TEST_F(LevelControllerTest, ASecondBarUpdateCutsTheFirstShort) {
    LoadLevel("ThreeDecks");
    auto* hud = stage::FindObjectOfType<GameUIController>();
    hud->UpdateBar(1);
    // Five frames catch the first update halfway, with the bar started but not yet at rest.
    RunFrames(5);
    const float cut = hud->progressionBar->fillAmount();
    ASSERT_GT(cut, 0.0f);
    hud->UpdateBar(2);
    RunFrames(1);
    // The second update has to go on from the height the first one reached. A bar that began again
    // from zero would fall below `cut` here.
    EXPECT_GE(hud->progressionBar->fillAmount(), cut);
    RunFrames(15);
    EXPECT_FLOAT_EQ(hud->progressionBar->fillAmount(), 1.0f);
    EXPECT_EQ(hud->endCheckPoint->color(), hud->checkPointReachedColor);
}

// Phone shapes from the reference's 9:16 to a modern tall screen and a squat tablet.
constexpr struct {
    int width;
    int height;
} ScreenShapes[] = {{540, 960}, {540, 1170}, {300, 600}, {600, 800}, {1080, 2400}, {1170, 540}};

// Puts the screen back to the headless default whatever the test did.
struct ScreenSizeGuard {
    // A destructor runs even when a failed ASSERT leaves the test early, so the next test does not
    // inherit an odd screen size.
    ~ScreenSizeGuard() { stage::Screen::SetSize(540, 960); }
};

// The frame and its margins fit below the top bar on every screen shape.
TEST_F(LevelControllerTest, AResizedScreenStillFramesTheWholeCheckPoint) {
    const ScreenSizeGuard guard;
    LoadLevel("ThreeDecks");
    const stage::Rect deck = Deck(0).Bounds();
    const stage::Camera& cam = *stage::Camera::main();
    const auto* hud = stage::FindObjectOfType<GameUIController>();
    ASSERT_NE(hud, nullptr);
    for (const auto& shape : ScreenShapes) {
        stage::Screen::SetSize(shape.width, shape.height);
        // The camera needs a frame to notice the new size and fit itself again.
        RunFrames(1);
        const stage::Vector3 at = cam.transform().position();
        const float halfHeight = cam.orthographicSize;
        const float halfWidth = halfHeight * cam.aspect();
        // The share of the screen height under the top bar, with screen y growing upwards. On a
        // 960 high screen with the bar's lower edge at 864 it is 1 - 0.9 = 0.1.
        const float covered = 1.0f - hud->TopBarBottom() / static_cast<float>(shape.height);
        // The same edge in level units. With the camera at y 0 and a half height of 10, a covered
        // share of 0.1 takes 2 of the 20 visible units, which puts the edge at 8.
        const float barBottom = at.y + halfHeight - 2.0f * halfHeight * covered;
        const float slack = 1e-3f;
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        EXPECT_GT(covered, 0.03f);
        // Sideways the frame may touch the screen edges, while above and below it needs a margin
        // of 3 units, the upper one counted from the bar and not from the top of the screen.
        EXPECT_LE(at.x - halfWidth, deck.xMin() + slack);
        EXPECT_GE(at.x + halfWidth, deck.xMax() - slack);
        EXPECT_LE(at.y - halfHeight, deck.yMin() - 3.0f + slack);
        EXPECT_GE(barBottom, deck.yMax() + 3.0f - slack);
        // Tight on one side: no more zoomed out than the fit needs.
        const bool widthFits = std::abs(2.0f * halfWidth - deck.width) < slack;
        // The height left under the bar must equal the frame plus its two margins, 3 + 3 = 6. On a
        // wide screen this side is the tight one, on a narrow one the width is.
        const bool heightFits =
            std::abs(barBottom - (at.y - halfHeight) - deck.height - 6.0f) < slack;
        EXPECT_TRUE(widthFits || heightFits);
    }
}

TEST_F(LevelControllerTest, HudItemsStayApartOnEveryScreenShape) {
    const ScreenSizeGuard guard;
    LoadLevel("ThreeDecks");
    const auto* hud = stage::FindObjectOfType<GameUIController>();
    const auto rectOf = [](const stage::Component& item) {
        return item.GetComponent<stage::RectTransform>()->screenRect();
    };
    // Two rectangles are apart when one ends before the other begins on either axis. Shared edges
    // count as apart.
    const auto apart = [](stage::Rect a, stage::Rect b) {
        return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
               b.yMax() <= a.yMin();
    };
    for (const auto& shape : ScreenShapes) {
        stage::Screen::SetSize(shape.width, shape.height);
        RunFrames(1);
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // The top bar reads left to right: pause, level, bar, next level, restart.
        const stage::Rect row[] = {
            rectOf(*hud->pauseButton),
            rectOf(*hud->currentLevelText->object().transform().parent()),
            rectOf(*hud->progressionBar),
            rectOf(*hud->nextLevelText->object().transform().parent()),
            rectOf(*hud->restartButton),
        };
        // Comparing neighbours is enough to check the row, and the centres also have to rise from
        // left to right, so two items that swapped places would be caught.
        for (size_t i = 0; i + 1 < std::size(row); ++i) {
            EXPECT_TRUE(apart(row[i], row[i + 1])) << "items " << i << " and " << i + 1;
            EXPECT_LT(row[i].center().x, row[i + 1].center().x);
        }
        EXPECT_GE(row[0].xMin(), 0.0f);
        EXPECT_LE(row[4].xMax(), static_cast<float>(shape.width));
    }
}

TEST_F(LevelControllerTest, ALevelWithoutAnEndSaysSoAndStaysStill) {
    std::vector<std::string> errors;
    // Listens before the level loads, because the error is written while it starts. The text is
    // copied, since a string_view does not own its characters.
    const int listener =
        stage::Log::AddListener([&](stage::LogLevel severity, std::string_view text) {
            if (severity == stage::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    LoadLevel("NoEnd");
    RunFrames(5);
    // The listener holds a reference to the local list `errors`, so it has to go before the test
    // returns.
    stage::Log::RemoveListener(listener);
    EXPECT_FALSE(level->enabled());
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "The level cannot start: it has no end checkpoint"),
        errors.end());
    // The session summary of autoplay and replays used to read the dudes it does not have.
    EXPECT_NE(DescribeSession().find("no level playing"), std::string::npos) << DescribeSession();
}

TEST_F(LevelControllerTest, LeavingEveryCheckPointKeepsTheTargetButNotTheRightToSend) {
    LoadLevel("ThreeDecks");
    DragHookTo(Deck(1).touchAreaCollider->bounds().center());
    ASSERT_EQ(RopeStateNow(), RopeState::CanMoveAndCanSend);
    EXPECT_TRUE(Deck(1).Reached());  // it shines while dudes may go to it

    // Leaves the deck without entering another. The target is remembered, but the shine and the
    // right to send must both go, since they depend on where the hook is now.
    DragHookTo({4.0f, 0.0f});  // open sky
    EXPECT_EQ(RopeStateNow(), RopeState::CanMove);
    EXPECT_EQ(level->checkPoints().targetCheckPoint, &Deck(1));
    EXPECT_FALSE(Deck(1).Reached());
    EXPECT_EQ(Deck(0).arrivedDudeNumberCounter, 3);
}

TEST_F(LevelControllerTest, LiftingTheFingerOverAButtonEndsThePress) {
    LoadLevel("ThreeDecks");
    const auto* hud = stage::FindObjectOfType<GameUIController>();
    const stage::Vector2 button =
        hud->pauseButton->GetComponent<stage::RectTransform>()->screenRect().center();
    // The press begins on the hook, so it belongs to the level and not to the button it ends on.
    // Its release must still reach the level, or the finger would seem to stay down.
    Finger(Hook(), true);
    RunFrames(2);
    ASSERT_TRUE(level->inputNow().fingerDown);
    stage::Input::FeedMousePosition(button);
    RunFrames(1);
    stage::Input::FeedMouseButton(0, false);
    RunFrames(2);
    EXPECT_FALSE(level->inputNow().fingerDown);
    EXPECT_TRUE(level->levelStateNow().runSimulation);  // no click: the press began elsewhere
}

}  // namespace
