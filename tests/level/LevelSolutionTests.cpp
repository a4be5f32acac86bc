/*
 * Checks how a SolutionMove is read from JSON: timing values are stored as given, a missing cycle
 * reads as zero, and out-of-range or inconsistent timing makes the read throw a LoadError.
 */
#include <gtest/gtest.h>

#include "level/LevelSolution.h"
#include "platform/core/LoadError.h"

namespace {

// Read needs a LoadContext to run; the moves here hold only numbers, so a lookup that finds
// nothing is enough.
class NoObjects : public stage::LoadContext {
public:
    stage::Object* FindObject(std::string_view) const override { return nullptr; }
    const std::string& FileLabel() const override { return label; }
    std::string label = "test";
};

TEST(SolutionMove, TimesItsPressWithinACycleOrPressesAtOnce) {
    NoObjects context;
    SolutionMove move;
    stage::FieldCodec<SolutionMove>::Read(
        nlohmann::json::parse(R"({"path": [[0, 1]], "cycle": 2.5, "phase": 0.75})"), move, context);
    EXPECT_FLOAT_EQ(move.cycle, 2.5f);
    EXPECT_FLOAT_EQ(move.phase, 0.75f);

    SolutionMove plain;
    stage::FieldCodec<SolutionMove>::Read(nlohmann::json::parse(R"({"path": [[0, 1]]})"), plain,
                                          context);
    EXPECT_EQ(plain.cycle, 0.0f) << "no cycle: the press comes at once";

    // The phase must stay strictly below its cycle: 2 in a cycle of 2 is refused, while 0.75 in a
    // cycle of 2.5 was read above.
    const char* refused[] = {
        R"({"path": [[0, 1]], "cycle": 2, "phase": 2})",   // past the cycle
        R"({"path": [[0, 1]], "cycle": 2, "phase": -1})",  // before it
        R"({"path": [[0, 1]], "cycle": -2})",
        R"({"path": [[0, 1]], "phase": 0.5})",  // a phase needs its cycle
        R"({"path": [[0, 1]], "cycle": 1e9})",
        R"({"path": [[0, 1]], "scout": -0.1})",
        R"({"path": [[0, 1]], "scout": 0.2, "scoutWait": -1})",
    };
    for (const char* text : refused) {
        SolutionMove bad;
        EXPECT_THROW(
            stage::FieldCodec<SolutionMove>::Read(nlohmann::json::parse(text), bad, context),
            stage::LoadError)
            << text;
    }
}

}  // namespace
