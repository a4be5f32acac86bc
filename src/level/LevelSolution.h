#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/math/Vector2.h"

// How to get the dudes away from one checkpoint: the finger path (world points, from the hook)
// that hooks the rope into the next checkpoint, then a press held away from the hook.
struct SolutionMove {
    std::vector<stage::Vector2> path;  // at least one point: where the finger grabs the hook
    // Timing a blinking hazard: the sending press waits for `phase` seconds into the level's
    // `cycle` (counted from the level's start), as a player presses when the hazard opens.
    float cycle = 0.0f;  // 0: press at once
    float phase = 0.0f;
    // A first, short press that sends a few dudes ahead (to set off a land mine), then the finger
    // stays up for `scoutWait` seconds before the sending press.
    float scout = 0.0f;
    float scoutWait = 0.0f;
    float hold = 3.0f;                     // seconds the sending press is held
    std::optional<stage::Vector2> holdAt;  // where; the rope's anchor when left out
};

template <>
struct stage::FieldCodec<SolutionMove> {
    static void Read(const nlohmann::json& v, SolutionMove& out, LoadContext& context);
};

// A level's solution, one move per checkpoint the dudes leave from, in order of play. Autoplay
// plays it through the real input, so a solution that wins there wins for a finger too. A level
// with hazards also carries a failing route: the moves of a careless player, which send the dudes
// into a hazard and must lose the level.
class LevelSolution final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& fields) override;

    std::vector<SolutionMove> moves;
    // A teaching level, won by one straight drag on purpose; the level checker accepts it.
    bool straightDragAllowed = false;
    std::vector<SolutionMove> failRoute;  // empty on a level without hazards
};
