#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Morva {

// Development conveniences: logging lists and drawing debug lines. Debug lines never show in
// the game's picture; they go to the line drawer a development view installs, or nowhere.
class MorDebug {
public:
    using LineDrawer = std::function<void(stage::Vector3 from, stage::Vector3 to,
                                          stage::Color color, float duration)>;
    // An empty drawer drops the lines again.
    static void SetLineDrawer(LineDrawer drawer);

    // One line: each element's text followed by "," (the last one too).
    template <typename List>
    static void LogList(const List& logList) {
        std::ostringstream line;
        for (const auto& element : logList) {
            if constexpr (requires { element.ToString(); }) {
                line << element.ToString();
            } else {
                line << element;
            }
            line << ",";
        }
        stage::Log::Info(line.str());
    }

    // 30 segments of 12 degrees, from the top, counter-clockwise.
    static void DrawCircle(stage::Vector3 center, float radius, stage::Color color,
                           float time = 0.0f);
    // Top-left, top-right, bottom-right, bottom-left, back to top-left.
    static void DrawRect(stage::Vector3 center, stage::Vector2 size, stage::Color color,
                         float time = 0.0f);
    // Two diagonals of length 2 * radius through the centre.
    static void DrawCross(stage::Vector3 center, float radius, stage::Color color,
                          float time = 0.0f);
    static void DrawPath(std::span<const stage::Vector3> path, stage::Color color,
                         float time = 0.0f);
    static void DrawPath(std::span<const stage::Vector2> path, stage::Color color,
                         float time = 0.0f);
    // The path and a line from its last point back to the first.
    static void DrawPathLoop(std::span<const stage::Vector3> path, stage::Color color,
                             float time = 0.0f);
    static void DrawPathLoop(std::span<const stage::Vector2> path, stage::Color color,
                             float time = 0.0f);
};

}  // namespace Morva
