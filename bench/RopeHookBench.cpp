// One fixed step of the player dragging the hook one unit (Player::HandleInput: four 0.25 steps,
// each a circle cast against the physics world and a rope move), on levels of 100 and 1,000
// blocks placed as Shape2D objects with their colliders.
//
// The blocks fill a square field except for a column up its middle, where the rope is tied at the
// bottom, and the top row, along which the hook swings left and right across a third of the
// field; the rope's free segment sweeps over the blocks below, wrapping and releasing corners.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/physics/Physics2D.h"
#include "rope/LevelCorners.h"
#include "rope/Player.h"
#include "rope/Rope.h"
#include "rope/Shape2D.h"

namespace {

using stage::Vector2;

struct Level {
    Player* player = nullptr;
    Rope* rope = nullptr;
    std::vector<Vector2> swing;  // finger positions one unit apart, across and back
};

Level MakeLevel(int blockCount) {
    stage::Engine::Reset();
    stage::Log::SetQuiet(true);  // the blocks' rock texture is not looked for beside a benchmark
    stage::Layers::SetNames({"Default", "Shape2D"});
    stage::Physics2D::ApplySettings({{"gravity", {0, 0}}});

    const int perSide = static_cast<int>(std::ceil(std::sqrt(blockCount))) + 1;
    const float spacing = 2.0f;
    const int column = perSide / 2;
    const float top = static_cast<float>(perSide - 1) * spacing;
    int made = 0;
    for (int x = 0; x < perSide; ++x) {
        for (int y = 0; y + 1 < perSide && made < blockCount; ++y) {
            if (x == column) {
                continue;
            }
            stage::Object& block = stage::Object::Create("Block");
            block.transform().SetPosition({x * spacing, y * spacing, 0});
            block.AddComponent<Shape2D>().SetOutline(
                {{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}});
            ++made;
        }
    }

    Level level;
    stage::Object& ropeObject = stage::Object::Create("Rope");
    level.rope = &ropeObject.AddComponent<Rope>();
    level.rope->SetNodeList(CreateLevelNodeList());
    stage::Object& hook = stage::Object::Create("Hook");
    level.player = &hook.AddComponent<Player>();
    level.player->SetRope(level.rope);

    const Vector2 start(column * spacing, top);
    level.player->SetupRope({column * spacing, -spacing}, start);
    const int reach = static_cast<int>(perSide * spacing / 3.0f);
    for (int k = 0; k <= reach; ++k) {
        level.swing.push_back(start + Vector2(static_cast<float>(k), 0));
    }
    for (int k = reach - 1; k > -reach; --k) {
        level.swing.push_back(start + Vector2(static_cast<float>(k), 0));
    }
    for (int k = -reach; k < 0; ++k) {
        level.swing.push_back(start + Vector2(static_cast<float>(k), 0));
    }
    return level;
}

void DragOneUnit(benchmark::State& state) {
    const Level level = MakeLevel(static_cast<int>(state.range(0)));
    bool insideRadius = false;
    size_t next = 1;
    long wrapped = 0;
    for (auto _ : state) {
        level.player->HandleInput({true, level.swing[next]}, insideRadius);
        next = (next + 1) % level.swing.size();
        wrapped += level.rope->ropeData()->NodeCount();
    }
    state.counters["wrapped"] =
        benchmark::Counter(static_cast<double>(wrapped), benchmark::Counter::kAvgIterations);
    stage::Engine::Reset();
}

BENCHMARK(DragOneUnit)->Arg(100)->Arg(1000);

}  // namespace
