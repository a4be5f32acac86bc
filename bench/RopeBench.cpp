// One 0.25 step of the hook's rope wrapping (RopeMover::MoveRope) on levels of 100, 1,000 and
// 10,000 corners, searching corners by scanning and through the corner index, side by side.
//
// Each level is a field of upright blocks, four corners each, at one corner per square unit, so
// bigger levels are wider rather than denser. The rope is tied in the middle and the hook swings
// back and forth along an arc at a third of the level's width, clear of the blocks, so that the
// rope wraps and releases corners all the way; the rope's reach grows with the level, as it would
// in play. allocs_per_move counts heap allocations inside the timed moves, after one warm-up
// swing has grown the node stacks and the rope's node list to what the swing needs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "rope/NodeList.h"
#include "rope/RopeData.h"
#include "rope/RopeMover.h"
#include "rope/Shape2DGeometry.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Kept out of line: inlined, the compiler would pair the malloc and free itself and object.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using stage::Vector2;

struct Block {
    Vector2 centre;
    float half = 0.0f;

    bool Near(Vector2 a, Vector2 b, float margin) const {
        for (int k = 0; k <= 8; ++k) {
            const Vector2 p = a + (b - a) * (k / 8.0f);
            if (std::fabs(p.x - centre.x) < half + margin &&
                std::fabs(p.y - centre.y) < half + margin) {
                return true;
            }
        }
        return false;
    }
};

struct Level {
    NodeList nodes;
    Vector2 anchor;
    std::vector<Vector2> swing;  // hook positions 0.25 apart, out along the arc and back
};

Level MakeLevel(int cornerCount, CornerSearch search) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int perSide = static_cast<int>(std::ceil(std::sqrt(cornerCount / 4.0)));
    const float spacing = 2.0f;
    const float width = perSide * spacing;

    Level level;
    level.anchor = {width * 0.5f + 0.5f, width * 0.5f + 0.5f};
    const float radius = width / 3.0f;
    const float startAngle = 0.3f;
    const int steps = static_cast<int>(radius * 1.6f / 0.25f);  // about 90 degrees of arc
    std::vector<Vector2> arc;
    for (int k = 0; k <= steps; ++k) {
        const float angle = startAngle + k * 0.25f / radius;
        arc.push_back(level.anchor + Vector2(std::cos(angle), std::sin(angle)) * radius);
    }

    // Blocks everywhere except on the hook's arc, around the anchor and along the first rope.
    std::vector<Block> blocks;
    for (int x = 0; x < perSide && static_cast<int>(blocks.size()) * 4 < cornerCount; ++x) {
        for (int y = 0; y < perSide && static_cast<int>(blocks.size()) * 4 < cornerCount; ++y) {
            const Block block{{x * spacing + 0.5f + unit(rng), y * spacing + 0.5f + unit(rng)},
                              0.25f + 0.2f * unit(rng)};
            bool clear = !block.Near(level.anchor, arc.front(), 0.3f);
            for (size_t k = 0; clear && k + 1 < arc.size(); ++k) {
                clear = !block.Near(arc[k], arc[k + 1], 0.3f);
            }
            if (clear) {
                blocks.push_back(block);
            }
        }
    }
    std::vector<Vector2> corners;
    std::vector<Vector2> normals;
    for (const Block& block : blocks) {
        const float h = block.half;
        const Vector2 local[] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        const auto shape = Shape2DGeometry::Create(
            "block", {local[0], local[1], local[2], local[3]}, std::nullopt);
        for (int k = 0; k < 4; ++k) {
            corners.push_back(block.centre + local[k]);
            normals.push_back(shape->Normals()[k]);
        }
    }
    level.nodes.AddPolygon(corners, normals);
    if (search == CornerSearch::Index) {
        level.nodes.BuildCornerIndex();
    }
    level.swing = arc;
    level.swing.insert(level.swing.end(), arc.rbegin() + 1, arc.rend() - 1);
    return level;
}

void MoveRopeStep(benchmark::State& state, CornerSearch search) {
    const Level level = MakeLevel(static_cast<int>(state.range(0)), search);
    RopeData data(level.anchor, level.nodes);
    RopeMover mover(data, level.swing.front(), level.nodes);
    size_t next = 1;
    for (size_t k = 0; k < level.swing.size(); ++k) {  // the warm-up swing
        mover.MoveRope(level.swing[next]);
        next = (next + 1) % level.swing.size();
    }
    long wrapped = 0;
    const long allocationsBefore = allocations.load();
    for (auto _ : state) {
        mover.MoveRope(level.swing[next]);
        next = (next + 1) % level.swing.size();
        wrapped += data.NodeCount();
    }
    const long allocated = allocations.load() - allocationsBefore;
    state.counters["nodes"] = level.nodes.Count();
    state.counters["allocs_per_move"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
    state.counters["wrapped"] =
        benchmark::Counter(static_cast<double>(wrapped), benchmark::Counter::kAvgIterations);
}

void Scan(benchmark::State& state) {
    MoveRopeStep(state, CornerSearch::Scan);
}
void Index(benchmark::State& state) {
    MoveRopeStep(state, CornerSearch::Index);
}

BENCHMARK(Scan)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(Index)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
