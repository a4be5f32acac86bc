/*
 * Checks the log text and the line geometry that MorDebug produces. The fixture installs a line
 * drawer that records end points instead of drawing, so shapes can be compared line by line,
 * including their order and direction. Colour and duration are ignored.
 */
#include "framework/MorDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MorIndex.h"
#include "platform/core/Log.h"

namespace {

using Morva::MorDebug;
using stage::Vector2;
using stage::Vector3;

struct Line {
    Vector3 from;
    Vector3 to;
};

class MorDebugTest : public ::testing::Test {
protected:
    MorDebugTest() {
        MorDebug::SetLineDrawer([this](Vector3 from, Vector3 to, stage::Color, float) {
            lines.push_back({from, to});
        });
    }
    // The drawer captures this, so it is replaced before the recorded lines are destroyed.
    ~MorDebugTest() override { MorDebug::SetLineDrawer({}); }

    void ExpectLines(const std::vector<Line>& expected) const {
        // A failed count returns from this helper only, which keeps the loop from indexing past
        // the shorter list; the calling test goes on.
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // Adds the line's index to the failure message.
            SCOPED_TRACE(i);
            for (const auto& [got, want] : {std::pair{lines[i].from, expected[i].from},
                                            std::pair{lines[i].to, expected[i].to}}) {
                EXPECT_NEAR(got.x, want.x, 1e-5f);
                EXPECT_NEAR(got.y, want.y, 1e-5f);
                EXPECT_NEAR(got.z, want.z, 1e-5f);
            }
        }
    }

    std::vector<Line> lines;
};

TEST_F(MorDebugTest, LogListEndsEveryElementWithAComma) {
    std::vector<std::string> logged;
    const int listener = stage::Log::AddListener(
        [&](stage::LogLevel, std::string_view text) { logged.emplace_back(text); });
    stage::Log::SetQuiet(true);
    MorDebug::LogList(std::vector<int>{3, 1});
    // One index prints as "RC: 1,2" and the comma after it is the list's own.
    MorDebug::LogList(std::vector<Morva::MorIndex>{{1, 2}});
    // An empty list still logs once, with an empty text.
    MorDebug::LogList(std::vector<int>{});
    stage::Log::SetQuiet(false);
    // The listener refers to the local vector, so it must go before the test returns.
    stage::Log::RemoveListener(listener);
    EXPECT_EQ(logged, (std::vector<std::string>{"3,1,", "RC: 1,2,", ""}));
}

TEST_F(MorDebugTest, CircleStartsAtTheTopAndGoesCounterClockwiseInThirtySegments) {
    // Centre (1, 1) and radius 2 put the top at (1, 3) and the bottom at (1, -1).
    MorDebug::DrawCircle({1, 1, 0}, 2.0f, stage::Color::white());
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_NEAR(lines[0].from.x, 1.0f, 1e-5f);
    EXPECT_NEAR(lines[0].from.y, 3.0f, 1e-5f);
    EXPECT_LT(lines[0].to.x, 1.0f);            // counter-clockwise from the top goes left
    EXPECT_NEAR(lines[14].to.x, 1.0f, 1e-5f);  // 15 x 12 degrees: the bottom
    EXPECT_NEAR(lines[14].to.y, -1.0f, 1e-5f);
    // 30 x 12 degrees is a full turn, so the last segment must close on the first point.
    EXPECT_NEAR(lines[29].to.x, lines[0].from.x, 1e-5f);
    EXPECT_NEAR(lines[29].to.y, lines[0].from.y, 1e-5f);
}

TEST_F(MorDebugTest, RectCrossAndPathsDrawTheirLinesInOrder) {
    MorDebug::DrawRect({0, 0, 0}, {4, 2}, stage::Color::white());
    // A size of 4 by 2 around the centre gives corners at x = -2 and 2, y = -1 and 1, drawn
    // clockwise from the top left.
    ExpectLines({{{-2, 1, 0}, {2, 1, 0}},
                 {{2, 1, 0}, {2, -1, 0}},
                 {{2, -1, 0}, {-2, -1, 0}},
                 {{-2, -1, 0}, {-2, 1, 0}}});
    // The drawer only appends, so each shape needs an empty list.
    lines.clear();
    // One over the square root of 2: with size 1 each arm ends at distance 1 from the centre, so a
    // whole stroke is 2 long.
    const float d = 0.70710678f;
    MorDebug::DrawCross({0, 0, 0}, 1.0f, stage::Color::white());
    ExpectLines({{{-d, d, 0}, {d, -d, 0}}, {{d, d, 0}, {-d, -d, 0}}});
    lines.clear();
    const std::vector<Vector2> path{{0, 0}, {1, 0}, {1, 1}};
    MorDebug::DrawPath(path, stage::Color::white());
    MorDebug::DrawPathLoop(path, stage::Color::white());
    // The open path gives two lines for three points; the loop repeats them and adds the line back
    // to the start.
    ExpectLines({{{0, 0, 0}, {1, 0, 0}},
                 {{1, 0, 0}, {1, 1, 0}},
                 {{0, 0, 0}, {1, 0, 0}},
                 {{1, 0, 0}, {1, 1, 0}},
                 {{1, 1, 0}, {0, 0, 0}}});
}

}  // namespace
