#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelSolution.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"

class BoosterPopup;
class CheckPoint;
class LevelController;
namespace stage {
class Button;
}

// Plays a level's solution with the mouse, as a player's finger would: before every frame it
// feeds Input the pointer for that frame. For each checkpoint it waits for the camera to settle,
// grabs the hook, drags it along the move's path, lets go (and times a blinking hazard, if the move
// says so), then holds a press away from the hook until the move's hold is over, and waits for the
// dudes to arrive. A booster offer is answered first, as a new player would: the booster the
// tutorial points at, if any, then play.
class SolutionPilot {
public:
    static constexpr float SettleTime = 0.4f;       // after a checkpoint becomes current
    static constexpr float DragSpeed = 8.0f;        // world units per second along the path
    static constexpr float ArrivalLimit = 30.0f;    // seconds to wait for a sending to end
    static constexpr float OfferSettleTime = 0.4f;  // the offer's entrance, before pressing

    enum class Outcome { Playing, Won, Lost };

    // Plays `moves`: a level's solution, or any other route through the same checkpoints.
    SolutionPilot(LevelController& level, std::vector<SolutionMove> moves);

    // Feeds this frame's pointer; call before running a frame of `frameTime` seconds.
    void FeedFrame(float frameTime);

    Outcome outcome() const;
    // Why the level was lost, when the pilot knows.
    const std::string& failure() const { return failure_; }

private:
    enum class Phase { Settle, Drag, Hold, Arrive };

    // True while a booster offer is open: this frame's pointer is its.
    bool AnswerBoosterOffer(float frameTime);
    void Tap(const stage::Button& button);
    void BeginMove();
    void Drag(float frameTime);
    void Hold(float frameTime);
    bool Scout(float frameTime);
    void PressToSend();
    bool TimeToSend(float frameTime) const;
    void Arrive(float frameTime);
    void Point(stage::Vector2 world);
    void Press(bool down);
    void Lose(std::string why);
    const SolutionMove& move() const { return moves_[moveIndex_]; }

    stage::Ref<LevelController> level_;
    std::vector<SolutionMove> moves_;
    std::uint64_t firstStep_;  // the level's clock starts with the pilot

    // Run-time state.
    size_t moveIndex_ = 0;
    Phase phase_ = Phase::Settle;
    float timer_ = 0.0f;
    float dragged_ = 0.0f;  // distance along the move's path
    float scouted_ = 0.0f;  // time into the move's scout press and its wait
    bool pressed_ = false;
    stage::Ref<CheckPoint> leavingFrom_;  // the checkpoint the current move leaves
    stage::Ref<BoosterPopup> offer_;      // the booster offer being answered
    float offerTimer_ = 0.0f;
    std::string failure_;
};
