/*
 * Reads a level's solution from JSON and refuses moves that could not be played, so a mistake in
 * the data stops the load with a LoadError. LevelSolution names the settings, and the codec
 * handles a single move.
 */
#include "level/LevelSolution.h"

#include <string>

#include "platform/core/LoadError.h"

void stage::FieldCodec<SolutionMove>::Read(const nlohmann::json& v, SolutionMove& out,
                                           LoadContext& context) {
    if (!v.is_object()) {
        detail::FieldTypeError("a move {\"path\": [[x, y], ...], \"hold\": seconds}", v);
    }
    // Keys may come in any order, so the range checks wait until after the loop, when cycle and
    // phase are both known. A key left out keeps the member's default.
    for (const auto& [key, value] : v.items()) {
        if (key == "path") {
            FieldCodec<std::vector<Vector2>>::Read(value, out.path, context);
        } else if (key == "cycle") {
            FieldCodec<float>::Read(value, out.cycle, context);
        } else if (key == "phase") {
            FieldCodec<float>::Read(value, out.phase, context);
        } else if (key == "scout") {
            FieldCodec<float>::Read(value, out.scout, context);
        } else if (key == "scoutWait") {
            FieldCodec<float>::Read(value, out.scoutWait, context);
        } else if (key == "hold") {
            FieldCodec<float>::Read(value, out.hold, context);
        } else if (key == "holdAt") {
            Vector2 holdAt;
            FieldCodec<Vector2>::Read(value, holdAt, context);
            out.holdAt = holdAt;
        } else {
            // A misspelt key would otherwise leave its default in force unnoticed.
            throw LoadError("unknown move setting '" + key + "'");
        }
    }
    if (out.path.empty()) {
        throw LoadError("a move needs a path that starts at the hook");
    }
    // Written as negated ranges so that NaN fails too. With a cycle of 4 the phase may be 0 up to
    // just below 4; phase 0 is allowed separately because 0 < 0 fails when there is no cycle.
    if (!(out.cycle >= 0.0f && out.cycle < 1000.0f) ||
        !(out.phase >= 0.0f && (out.phase < out.cycle || out.phase == 0.0f))) {
        throw LoadError("a move's phase must lie within its cycle (0 to 1000 seconds)");
    }
    if (!(out.scout >= 0.0f && out.scout < 1000.0f) ||
        !(out.scoutWait >= 0.0f && out.scoutWait < 1000.0f)) {
        throw LoadError("a move's scout press and wait must be 0 to 1000 seconds");
    }
    if (out.hold <= 0.0f) {
        throw LoadError("a move needs a hold of more than 0 seconds");
    }
}

void LevelSolution::Fields(stage::FieldVisitor& fields) {
    fields("moves", moves);
    fields("straightDragAllowed", straightDragAllowed);
    fields("failRoute", failRoute);
}
