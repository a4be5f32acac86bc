#include "level/SolutionPilot.h"

#include <cmath>
#include <utility>

#include "dudes/CheckPoint.h"
#include "level/LevelController.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "ui/BoosterPopup.h"

SolutionPilot::SolutionPilot(LevelController& level, std::vector<SolutionMove> moves)
    : level_(level), moves_(std::move(moves)), firstStep_(stage::Time::fixedStepCount()) {}

SolutionPilot::Outcome SolutionPilot::outcome() const {
    if (!failure_.empty()) {
        return Outcome::Lost;
    }
    if (!level_) {
        return Outcome::Lost;
    }
    const LevelState& state = level_->levelStateNow();
    if (state.missionCompleted) {
        return Outcome::Won;
    }
    return state.missionFailed ? Outcome::Lost : Outcome::Playing;
}

void SolutionPilot::FeedFrame(float frameTime) {
    if (outcome() != Outcome::Playing) {
        if (pressed_) {
            Press(false);
        }
        return;
    }
    if (AnswerBoosterOffer(frameTime)) {
        return;
    }
    const bool leftCheckPoint = phase_ == Phase::Hold || phase_ == Phase::Arrive;
    if (leftCheckPoint && level_->checkPoints().currentCheckPoint != leavingFrom_) {
        // The dudes arrived: lift the finger and go on with the next checkpoint.
        if (pressed_) {
            Press(false);
        }
        ++moveIndex_;
        timer_ = 0.0f;
        phase_ = Phase::Settle;
        return;
    }
    switch (phase_) {
        case Phase::Settle:
            timer_ += frameTime;
            if (timer_ >= SettleTime) {
                BeginMove();
            }
            break;
        case Phase::Drag:
            Drag(frameTime);
            break;
        case Phase::Hold:
            Hold(frameTime);
            break;
        case Phase::Arrive:
            Arrive(frameTime);
            break;
    }
}

bool SolutionPilot::AnswerBoosterOffer(float frameTime) {
    BoosterPopup* offer = stage::FindObjectOfType<BoosterPopup>();
    if (offer == nullptr) {
        if (offerTimer_ > 0.0f && pressed_) {
            Press(false);  // a tap on the offer's last frame
        }
        offerTimer_ = 0.0f;
        offer_ = {};
        return false;
    }
    if (offer_ != offer) {
        offer_ = offer;
        offerTimer_ = 0.0f;
    }
    if (pressed_) {
        Press(false);  // the second half of a tap
        return true;
    }
    offerTimer_ += frameTime;
    if (offerTimer_ < OfferSettleTime) {
        return true;
    }
    for (const BoosterPopup::BoosterButton* entry : offer->BoosterButtons()) {
        if (offer->TutorialMode() && !entry->Activated() && entry->button &&
            entry->button->interactable()) {
            Tap(*entry->button);
            return true;
        }
    }
    if (!offer->closeButtons.empty() && offer->closeButtons.front()) {
        Tap(*offer->closeButtons.front());
    }
    return true;
}

// Presses on the middle of a UI button; the next frame lifts the finger.
void SolutionPilot::Tap(const stage::Button& button) {
    const stage::Vector3 at = button.transform().position();
    stage::Input::FeedMousePosition({at.x, at.y});
    Press(true);
}

void SolutionPilot::BeginMove() {
    if (moveIndex_ >= moves_.size()) {
        Lose("the solution has no move for checkpoint " + std::to_string(moveIndex_));
        return;
    }
    leavingFrom_ = level_->checkPoints().currentCheckPoint;
    dragged_ = 0.0f;
    Point(move().path.front());
    Press(true);
    phase_ = Phase::Drag;
}

// Walks the finger along the path at DragSpeed, then lifts it at the end.
void SolutionPilot::Drag(float frameTime) {
    const std::vector<stage::Vector2>& path = move().path;
    dragged_ += DragSpeed * frameTime;
    float left = dragged_;
    stage::Vector2 at = path.back();
    for (size_t i = 1; i < path.size(); ++i) {
        const float length = stage::Vector2::Distance(path[i - 1], path[i]);
        if (left < length) {
            at = path[i - 1] + (path[i] - path[i - 1]) * (left / length);
            break;
        }
        left -= length;
    }
    Point(at);
    if (at == path.back()) {
        Press(false);
        timer_ = 0.0f;
        scouted_ = 0.0f;
        phase_ = Phase::Hold;
    }
}

// One frame with the finger up (longer when the move times a hazard), then a press away from
// the hook for the move's hold.
void SolutionPilot::Hold(float frameTime) {
    if (Scout(frameTime)) {
        return;
    }
    if (!pressed_) {
        if (!TimeToSend(frameTime)) {
            return;
        }
        PressToSend();
    }
    timer_ += frameTime;
    if (timer_ >= move().hold) {
        Press(false);
        timer_ = 0.0f;
        phase_ = Phase::Arrive;
    }
}

// The move's scout press and the wait after it; true while they last.
bool SolutionPilot::Scout(float frameTime) {
    const SolutionMove& m = move();
    if (scouted_ >= m.scout + m.scoutWait) {
        return false;
    }
    if (scouted_ == 0.0f) {
        PressToSend();
    }
    scouted_ += frameTime;
    if (pressed_ && scouted_ >= m.scout) {
        Press(false);
    }
    return true;
}

void SolutionPilot::PressToSend() {
    const CheckPoint* from = leavingFrom_.Get();
    const stage::Vector2 anchor = from != nullptr ? from->RopeAnchorPos() : move().path.front();
    Point(move().holdAt.value_or(anchor));
    Press(true);
}

// The level's clock is its fixed steps, which is what blinking hazards count: an advert or a
// booster offer at the start moves the pilot's moves but not the hazards' cycles.
bool SolutionPilot::TimeToSend(float frameTime) const {
    const SolutionMove& m = move();
    if (m.cycle <= 0.0f) {
        return true;
    }
    const double clock = static_cast<double>(stage::Time::fixedStepCount() - firstStep_) *
                         stage::Time::fixedDeltaTime();
    const double into = std::fmod(clock, static_cast<double>(m.cycle));
    return into >= m.phase && into < m.phase + frameTime;
}

void SolutionPilot::Arrive(float frameTime) {
    timer_ += frameTime;
    if (timer_ >= ArrivalLimit) {
        Lose("the dudes never left checkpoint " + std::to_string(moveIndex_));
    }
}

void SolutionPilot::Point(stage::Vector2 world) {
    const stage::Camera* camera = stage::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const stage::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    stage::Input::FeedMousePosition({screen.x, screen.y});
}

void SolutionPilot::Press(bool down) {
    stage::Input::FeedMouseButton(0, down);
    pressed_ = down;
}

void SolutionPilot::Lose(std::string why) {
    failure_ = std::move(why);
}
