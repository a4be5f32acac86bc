/*
 * Checks levels by playing them and measuring the layout they leave behind. CheckLevel first plays
 * the solution while a SolutionWatch notes the order of checkpoints and tests the ropes; that
 * order then drives the framing checks and the straight drags. The level's objects are measured
 * before any further play, because each PlayLevel enters the level anew. The failing route and the
 * straight drags are played last, and what is found wrong on the way is collected as text in one
 * fault list per level. RunLevelChecks does this for the whole level list and turns the result
 * into an exit code.
 */
#include "app/LevelChecker.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "app/Autoplay.h"
#include "app/LayoutGeometry.h"
#include "dudes/CheckPoint.h"
#include "dudes/ExtraDudePowerUp.h"
#include "level/LevelController.h"
#include "obstacles/Key.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "progression/LevelDataManager.h"
#include "rope/Rope.h"
#include "rope/Shape2D.h"

namespace {

constexpr float OverlapMargin = 0.02f;  // shapes may touch a cabin or deck, not cut into it
constexpr float RopeDepth = 0.1f;       // deeper than this inside a shape, a rope runs through it
constexpr float CabinDepth = 0.3f;      // a rope may hang along a cabin's wall or cross its eaves
constexpr float DeckHeadroom = 0.9f;    // the space above a deck in which dudes stand
constexpr float GlyphWidth = 0.62f;     // a digit's width for one unit of em, roughly
// Used for a leg to which the solution has no move of its own.
constexpr float DefaultHold = 3.0f;

// Something a rope must not run through, as an outline in world coordinates. Cabins and the deck
// are turned into these too, with a larger `ropeDepth`, so that CheckRope can treat all obstacles
// alike.
struct WorldShape {
    std::string name;
    std::vector<stage::Vector2> outline;
    float ropeDepth = RopeDepth;
};

// Takes the outlines from where the shapes are placed at the moment of the call, so the result is
// a snapshot and is gathered again for each rope check.
std::vector<WorldShape> WorldShapes() {
    std::vector<WorldShape> shapes;
    for (const Shape2D* shape : stage::FindObjectsOfType<Shape2D>()) {
        const PlacedShape placed = shape->Placed();
        // A shape without geometry has no corners to measure.
        if (placed.geometry == nullptr) {
            continue;
        }
        WorldShape& world = shapes.emplace_back();
        world.name = "shape '" + shape->object().name() + "'";
        for (const stage::Vector2 corner : placed.geometry->LocalPoints()) {
            world.outline.push_back(placed.pose.TransformPoint(corner));
        }
    }
    return shapes;
}

// The corners go around the box in order, as the polygon functions take each neighbouring pair for
// an edge.
std::vector<stage::Vector2> Outline(const stage::Rect& box) {
    return {box.min(), {box.xMax(), box.yMin()}, box.max(), {box.xMin(), box.yMax()}};
}

std::string Named(const stage::Component& component) {
    return "'" + component.object().name() + "'";
}

std::string Describe(stage::Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
    return text;
}

// The cabin's extent comes from the box collider on the object that carries its sprite. Empty when
// either is missing, which CheckFraming counts as a fault and the other checks pass over.
std::optional<stage::Rect> CabinBox(const CheckPoint& checkPoint) {
    const stage::SpriteRenderer* cabin = checkPoint.cabinSpriteRenderer.Get();
    const auto* collider =
        cabin != nullptr ? cabin->object().GetComponent<stage::BoxCollider2D>() : nullptr;
    return collider != nullptr ? std::optional(collider->bounds()) : std::nullopt;
}

// The deck's planks and the room above them where the waiting dudes stand.
std::optional<stage::Rect> DeckBox(const CheckPoint& checkPoint) {
    for (const stage::Transform* child : checkPoint.transform().children()) {
        const auto* deck = child->object().GetComponent<stage::SpriteRenderer>();
        if (child->object().name() != "Deck" || deck == nullptr) {
            continue;
        }
        // Only the top edge is raised: planks whose top is 0.1 above the child's position give a
        // box that reaches 0.1 + 0.9 = 1.0 above it.
        const stage::Rect local = deck->localBounds();
        const stage::Vector2 at = child->position().xy();
        return stage::Rect::MinMaxRect(at.x + local.xMin(), at.y + local.yMin(),
                                       at.x + local.xMax(), at.y + local.yMax() + DeckHeadroom);
    }
    return std::nullopt;
}

// Where the count over the deck shows, at its widest ("12/12").
std::optional<stage::Rect> CountBox(const CheckPoint& checkPoint) {
    const stage::TextMesh* text = checkPoint.remainingDudeNumberText.Get();
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string widest = std::to_string(checkPoint.requiredDudeNumber) + "/" +
                               std::to_string(checkPoint.requiredDudeNumber);
    // A font size of 0 or less counts as 13. With size 20 and character size 1, `em` is 20 * 1 /
    // 10 = 2.
    const float em =
        static_cast<float>(text->fontSize > 0 ? text->fontSize : 13) * text->characterSize / 10.0f;
    // Every character, the slash included, counts as one digit wide. With an `em` of 2, "12/12"
    // takes 2 * 0.62 * 5 = 6.2 by 2 units, centred on the text's position.
    const stage::Vector2 size{em * GlyphWidth * static_cast<float>(widest.size()), em};
    const stage::Vector2 at = text->transform().position().xy();
    return stage::Rect(at - size * 0.5f, size);
}

// Returns -1 when the checkpoint is not in the list, which callers test before using the result as
// an index.
int IndexOf(const LevelController& level, const CheckPoint* checkPoint) {
    const auto& all = level.checkPoints().checkPoints;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == checkPoint) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Looks on while the solution plays: the checkpoints in the order the dudes reach them, and
// whether each sending's rope runs clear of the shapes.
class SolutionWatch {
public:
    // Called after every frame of play, so it acts on changes only: a checkpoint is noted when it
    // differs from the last one noted, and that also arms the rope check for the next sending.
    void operator()(const LevelController& level) {
        const int current = IndexOf(level, level.checkPoints().currentCheckPoint.Get());
        if (current >= 0 && (order.empty() || order.back() != current)) {
            order.push_back(current);
            ropeChecked_ = false;
        }
        const bool riding =
            level.levelStateNow().ropeStateMachine.currentState == RopeState::Stopped;
        // The rope stays in this state over many frames; the flag limits the costly check to the
        // first of them.
        if (riding && !ropeChecked_) {
            ropeChecked_ = true;
            CheckRope(level);
        }
    }

    std::vector<int> order;  // indices into the level's checkpoints, the start first
    std::vector<std::string> faults;

private:
    // Reports the first cut only and then returns, so one sending adds at most one fault however
    // many obstacles its rope runs through.
    void CheckRope(const LevelController& level) {
        std::vector<WorldShape> obstacles = WorldShapes();
        // The rope leaves the cabin's side and may graze a cabin's walls, not cross a cabin or
        // the deck the riders leave.
        const CheckPoint* from = level.checkPoints().currentCheckPoint.Get();
        // All cabins count, the one being left included; the greater depth lets the rope start at
        // its wall. Of the decks only the one being left is added.
        for (const stage::Ref<CheckPoint>& checkPoint : level.checkPoints().checkPoints) {
            if (const std::optional<stage::Rect> cabin =
                    checkPoint ? CabinBox(*checkPoint) : std::nullopt) {
                obstacles.push_back(
                    {"the cabin of " + Named(*checkPoint), Outline(*cabin), CabinDepth});
            }
        }
        if (const std::optional<stage::Rect> deck =
                from != nullptr ? DeckBox(*from) : std::nullopt) {
            obstacles.push_back({"the deck of " + Named(*from), Outline(*deck), CabinDepth});
        }
        for (const Rope* rope : stage::FindObjectsOfType<Rope>()) {
            // The buffer must have its full length before GetRopePath fills it.
            std::vector<stage::Vector2> path(static_cast<size_t>(rope->PathLength()));
            rope->GetRopePath(path, 0);
            // Starts at 1 because each step tests the piece between a point and the one before it;
            // a path of fewer than two points has none.
            for (size_t i = 1; i < path.size(); ++i) {
                for (const WorldShape& obstacle : obstacles) {
                    const auto cut = LayoutGeometry::FirstPointDeepInside(
                        obstacle.outline, path[i - 1], path[i], obstacle.ropeDepth);
                    if (cut) {
                        // `order.back()` is the checkpoint the riders are leaving, as the next one
                        // is noted only once it becomes current.
                        faults.push_back("the rope from checkpoint " +
                                         std::to_string(order.back()) + " runs through " +
                                         obstacle.name + " at " + Describe(*cut));
                        return;
                    }
                }
            }
        }
    }

    bool ropeChecked_ = false;
};

// Walks the legs of the solution: leg i goes from order[i] to order[i + 1] and is played by
// moves[i]. Everything the player needs for a leg, namely the target, the keys and the finger's
// path, must lie in the frame of the checkpoint it starts from. With three checkpoints in `order`
// there are two legs, and the last checkpoint's own frame is not examined here.
void CheckFraming(const LevelController& level, const std::vector<int>& order,
                  const std::vector<SolutionMove>& moves, std::vector<std::string>& faults) {
    const auto& all = level.checkPoints().checkPoints;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const CheckPoint& from = *all[static_cast<size_t>(order[i])];
        const CheckPoint& to = *all[static_cast<size_t>(order[i + 1])];
        const stage::Rect frame = from.Bounds();
        const std::optional<stage::Rect> cabin = CabinBox(to);
        const bool holdsTouchArea =
            to.touchAreaCollider && LayoutGeometry::Holds(frame, to.touchAreaCollider->bounds());
        // A target without a touch area or without a cabin box is reported the same way as one
        // outside the frame.
        if (!holdsTouchArea || !cabin || !LayoutGeometry::Holds(frame, *cabin)) {
            faults.push_back("the frame of " + Named(from) + " does not hold " + Named(to));
        }
        // The camera keeps its frame clear of the top bar, so a key in the frame is in sight.
        for (const stage::Ref<Key>& key : from.keys) {
            if (key && !LayoutGeometry::Holds(frame, key->transform().position().xy())) {
                faults.push_back("the frame of " + Named(from) + " does not hold its key " +
                                 Named(*key));
            }
        }
        // A solution may have fewer moves than there are legs; those legs have no finger path to
        // test.
        if (i < moves.size()) {
            for (const stage::Vector2 point : moves[i].path) {
                if (!LayoutGeometry::Holds(frame, point)) {
                    faults.push_back("the frame of " + Named(from) +
                                     " does not hold the finger at " + Describe(point));
                    // One point outside is enough; further points of the same move would only
                    // repeat the fault.
                    break;
                }
            }
        }
    }
    // Skipped when `order` is empty, since then no checkpoint was seen at all and each one would
    // be listed.
    if (!order.empty() && order.size() < all.size()) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (std::find(order.begin(), order.end(), static_cast<int>(i)) == order.end()) {
                faults.push_back("the solution never reaches " + Named(*all[i]));
            }
        }
    }
}

// Checks what does not depend on the route: that the required numbers of dudes can be met, that
// each count fits its frame, and that no shape cuts into a cabin, deck or count.
void CheckLayout(const LevelController& level, std::vector<std::string>& faults) {
    const std::vector<WorldShape> shapes = WorldShapes();
    const CheckPoint* start = level.checkPoints().checkPointStart.Get();
    // The start's dudes and every row of extra dudes that can join on the way.
    int dudes = start != nullptr ? start->requiredDudeNumber : 0;
    for (const ExtraDudePowerUp* pickUp : stage::FindObjectsOfType<ExtraDudePowerUp>()) {
        dudes += pickUp->nDudes;
    }
    for (const stage::Ref<CheckPoint>& checkPoint : level.checkPoints().checkPoints) {
        if (!checkPoint) {
            continue;
        }
        // The start is exempt because its number is the supply, not a demand. With 8 dudes at the
        // start and pick-ups of 3 and 2, any other checkpoint may require 1 to 13, and 14 is a
        // fault.
        if (checkPoint != start &&
            (checkPoint->requiredDudeNumber < 1 || checkPoint->requiredDudeNumber > dudes)) {
            faults.push_back(Named(*checkPoint) + " requires " +
                             std::to_string(checkPoint->requiredDudeNumber) + " dudes of the " +
                             std::to_string(dudes) + " the level has");
        }
        const std::optional<stage::Rect> count = CountBox(*checkPoint);
        if (count && !LayoutGeometry::Holds(checkPoint->Bounds(), *count)) {
            faults.push_back("the count of " + Named(*checkPoint) + " does not fit its frame");
        }
        const std::pair<const char*, std::optional<stage::Rect>> parts[] = {
            {"cabin", CabinBox(*checkPoint)}, {"deck", DeckBox(*checkPoint)}, {"count", count}};
        for (const auto& [part, box] : parts) {
            for (const WorldShape& shape : shapes) {
                // Parts the checkpoint lacks have an empty box and are passed over. The margin
                // lets a shape rest against a part without a fault.
                if (box && LayoutGeometry::OverlapsBox(shape.outline, *box, OverlapMargin)) {
                    faults.push_back(shape.name + " overlaps the " + part + " of " +
                                     Named(*checkPoint));
                }
            }
        }
    }
}

// One drag straight from the hook to the next checkpoint of `order`, then the solution's hold.
std::vector<SolutionMove> StraightDrags(const LevelController& level, const LevelSolution& solution,
                                        const std::vector<int>& order) {
    const auto& all = level.checkPoints().checkPoints;
    std::vector<SolutionMove> moves;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        const CheckPoint& from = *all[static_cast<size_t>(order[i])];
        const CheckPoint& to = *all[static_cast<size_t>(order[i + 1])];
        SolutionMove& move = moves.emplace_back();
        // Aims at the middle of the touch area, or at the hook when the checkpoint has no touch
        // area.
        const stage::Vector2 target =
            to.touchAreaCollider ? to.touchAreaCollider->bounds().center() : to.RopeHookPos();
        move.path = {from.RopeHookPos(), target};
        // Keeping the solution's hold means that the straight drag differs from it in the path
        // alone.
        move.hold = i < solution.moves.size() ? solution.moves[i].hold : DefaultHold;
    }
    return moves;
}

}  // namespace

// The order of the steps matters. The solution is played first, its level is measured while it is
// still there, and only then do the other plays replace it.
LevelCheck CheckLevel(int levelNo) {
    LevelCheck check;
    check.level = levelNo;
    if (const auto data = LevelDataManager::GetLevelData(LevelListData::Type::Skyrun, levelNo)) {
        check.sceneName = data->sceneName;
    }

    SolutionWatch watch;
    PlayPlan solutionPlan;
    // The plan holds a reference to `watch`, which gathers its results during PlayLevel and is
    // read after it.
    solutionPlan.watch = [&watch](const LevelController& level) { watch(level); };
    const LevelRun solved = PlayLevel(levelNo, solutionPlan);
    check.won = solved.won;
    if (!solved.won) {
        check.faults.push_back("its solution loses: " + solved.why);
    }
    const LevelController* level = stage::FindObjectOfType<LevelController>();
    const LevelSolution* solution = stage::FindObjectOfType<LevelSolution>();
    // Without a started level and its solution there is nothing to measure, so the check ends with
    // the faults known so far.
    if (level == nullptr || !level->hasStarted() || solution == nullptr) {
        return check;
    }
    // A won level ends at its end checkpoint, which never becomes current.
    const int end = IndexOf(*level, level->checkPoints().checkPointEnd.Get());
    // Added by hand, so that the last leg is framed and dragged like the others and the end is not
    // reported as never reached.
    if (solved.won && end >= 0 && (watch.order.empty() || watch.order.back() != end)) {
        watch.order.push_back(end);
    }
    check.faults.insert(check.faults.end(), watch.faults.begin(), watch.faults.end());
    CheckFraming(*level, watch.order, solution->moves, check.faults);
    CheckLayout(*level, check.faults);
    // Both answers are copied out before the next PlayLevel, as `solution` belongs to the level
    // just played.
    const bool straightDragAllowed = solution->straightDragAllowed;
    const bool hasFailRoute = !solution->failRoute.empty();

    if (hasFailRoute) {
        PlayPlan careless;
        careless.routeKind = Route::FailRoute;
        const LevelRun failed = PlayLevel(levelNo, careless);
        // Stays unset for a level without a failing route, which FormatLevelCheck uses to leave
        // that part out.
        check.failRouteLost = failed.AsExpected();
        if (!failed.AsExpected()) {
            check.faults.push_back("its failing route does not lose: " + failed.why);
        }
    }
    // The drags follow the solution's order of checkpoints, which is complete only when the
    // solution has won.
    if (solved.won) {
        const std::vector<int> order = watch.order;
        PlayPlan straight;
        // Builds the drags from the level passed in, not from `level` above, because this play has
        // entered the level again and has checkpoints of its own.
        straight.route = [&order](const LevelController& played, const LevelSolution& moves) {
            return StraightDrags(played, moves, order);
        };
        check.straightDragWins = PlayLevel(levelNo, straight).won;
        // A win by straight drags means the level asks for no routing around anything, which is a
        // fault unless its solution allows it.
        if (check.straightDragWins && !straightDragAllowed) {
            check.faults.emplace_back(
                "a straight drag wins it (a teaching level says \"straightDragAllowed\": true in "
                "its solution)");
        }
    }
    return check;
}

// Sums up one level in a single line with the number of faults only; their texts come in
// RunLevelChecks' table.
std::string FormatLevelCheck(const LevelCheck& check) {
    std::string line = "level " + std::to_string(check.level) + " (" + check.sceneName + "): ";
    line += check.faults.empty() ? "ok"
                                 : std::to_string(check.faults.size()) +
                                       (check.faults.size() == 1 ? " fault" : " faults");
    line += check.won ? "; solution wins" : "; solution loses";
    if (check.failRouteLost) {
        line += *check.failRouteLost ? "; failing route loses" : "; failing route wins";
    }
    line += check.straightDragWins ? "; straight drag wins" : "; straight drag loses";
    return line;
}

int RunLevelChecks() {
    std::vector<LevelCheck> checks;
    const int count = LevelDataManager::GetNumberOfLevels(LevelListData::Type::Skyrun);
    for (int i = 0; i < count; ++i) {
        checks.push_back(CheckLevel(i));
        std::printf("%s\n", FormatLevelCheck(checks.back()).c_str());
        // Each level takes several plays, so the line is pushed out at once to show progress even
        // when the output goes to a file or pipe.
        std::fflush(stdout);
    }
    int faults = 0;
    int faulty = 0;
    for (const LevelCheck& check : checks) {
        faults += static_cast<int>(check.faults.size());
        // Counts levels, while `faults` counts single faults: three levels with 0, 2 and 1 faults
        // give "3 levels checked: 1 ok, 2 with 3 faults".
        faulty += check.faults.empty() ? 0 : 1;
    }
    if (faults > 0) {
        std::printf("\n%-6s %-20s %s\n", "level", "scene", "fault");
        for (const LevelCheck& check : checks) {
            for (const std::string& fault : check.faults) {
                std::printf("%-6d %-20s %s\n", check.level, check.sceneName.c_str(), fault.c_str());
            }
        }
    }
    std::printf("%d levels checked: %d ok, %d with %d faults\n", count, count - faulty, faulty,
                faults);
    // The exit code is 0 only without faults; an empty level list also gives 1, so that a run
    // which checked nothing does not pass.
    return count > 0 && faults == 0 ? 0 : 1;
}
