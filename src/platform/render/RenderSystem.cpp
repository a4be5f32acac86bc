#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenPainter.h"
#include "platform/render/SortingLayer.h"

namespace stage {
namespace {

struct ScreenPass {
    int id;
    int order;
    std::function<void(ScreenPainter&)> draw;
};

struct DrawItem {
    uint64_t key;
    Renderer* renderer;
};

struct RenderState {
    NullRenderBackend nullBackend;
    RenderBackend* backend = &nullBackend;
    std::vector<Renderer*> renderers;  // active ones, in no particular order
    std::vector<DrawItem> drawList;    // kept between frames: no allocation once grown
    bool renderersChanged = true;      // since the draw list was last made from them
    std::vector<ScreenPass> screenPasses;
    Painter painter;
    int nextPassId = 1;
    int lastBatchCount = 0;
    bool installed = false;
};

// Never destroyed: renderers still alive at exit unregister from it.
RenderState& State() {
    static RenderState* state = new RenderState;
    return *state;
}

// Layer in the top 8 bits, order in the next 16, creation in the low 40: one integer compare
// sorts by all three.
uint64_t SortKey(const Renderer& renderer) {
    const auto layer = static_cast<uint64_t>(std::clamp(renderer.sortingLayerValue(), 0, 255));
    const auto order =
        static_cast<uint64_t>(std::clamp(renderer.sortingOrder, -32768, 32767) + 32768);
    return layer << 56 | order << 40 | (renderer.creationIndex() & ((uint64_t{1} << 40) - 1));
}

// While no renderer came or went, last frame's list is kept with its keys read again, and sorted
// only when a layer or order changed: a long level's frame does not sort its thousands of shapes.
void SortDrawList(RenderState& state) {
    if (state.renderersChanged) {
        state.drawList.clear();
        for (Renderer* renderer : state.renderers) {
            state.drawList.push_back({SortKey(*renderer), renderer});
        }
        state.renderersChanged = false;
    } else {
        for (DrawItem& item : state.drawList) {
            item.key = SortKey(*item.renderer);
        }
    }
    const auto byKey = [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; };
    if (!std::is_sorted(state.drawList.begin(), state.drawList.end(), byKey)) {
        std::sort(state.drawList.begin(), state.drawList.end(), byKey);
    }
}

using DrawIterator = std::vector<DrawItem>::iterator;

// The renderers from `begin` to `end` as `camera` sees them, into what the painter was begun on.
void DrawWorld(RenderState& state, const Camera& camera, DrawIterator begin, DrawIterator end) {
    Painter& painter = state.painter;
    painter.SetView(camera.WorldToPixelMatrix(), camera.PixelsPerUnit());
    for (auto item = begin; item != end; ++item) {
        item->renderer->Draw(painter);
    }
    painter.Flush();
}

// Cameras with a target texture draw before the picture, so what shows their textures this frame
// shows this frame's world (the world below AboveUILayer).
int DrawTargets(RenderState& state, DrawIterator end) {
    int batches = 0;
    for (const Camera* camera : Camera::allEnabled()) {
        const RenderTexture* target = camera->targetTexture.get();
        if (target == nullptr || !state.backend->BeginTarget(*target, camera->backgroundColor)) {
            continue;
        }
        state.painter.Begin(*state.backend, target->width(), target->height(), target);
        DrawWorld(state, *camera, state.drawList.begin(), end);
        state.painter.End();
        batches += state.painter.batchCount();
        state.backend->EndTarget();
    }
    return batches;
}

}  // namespace

void RenderSystem::Install() {
    RenderState& state = State();
    if (state.installed) {
        return;
    }
    state.installed = true;
    Engine::AddHook(FramePhase::Render, [] { RenderFrame(); });
}

void RenderSystem::SetBackend(RenderBackend* backend) {
    RenderState& state = State();
    state.backend = backend != nullptr ? backend : &state.nullBackend;
}

RenderBackend& RenderSystem::backend() {
    return *State().backend;
}

void RenderSystem::RenderFrame() {
    RenderState& state = State();
    RenderBackend& backend = *state.backend;
    if (backend.IsNull()) {
        return;
    }
    int width = 0;
    int height = 0;
    backend.GetOutputSize(width, height);
    Screen::SetSize(width, height);

    // The world below the screen passes, then the world's layers from AboveUILayer on over them.
    const auto aboveUi = static_cast<uint64_t>(
        SortingLayer::Exists(AboveUILayer) ? SortingLayer::GetLayerValueFromName(AboveUILayer)
                                           : 256);
    SortDrawList(state);
    const auto firstAbove =
        std::find_if(state.drawList.begin(), state.drawList.end(),
                     [aboveUi](const DrawItem& item) { return item.key >> 56 >= aboveUi; });
    const int targetBatches = DrawTargets(state, firstAbove);

    const Camera* camera = Camera::main();
    backend.BeginFrame(camera != nullptr ? camera->backgroundColor : Color::black());
    Painter& painter = state.painter;
    painter.Begin(backend, width, height);
    if (camera != nullptr) {
        DrawWorld(state, *camera, state.drawList.begin(), firstAbove);
    }
    if (!state.screenPasses.empty()) {
        ScreenPainter screen(painter);
        const auto passes = state.screenPasses;  // a pass may remove itself
        for (const ScreenPass& pass : passes) {
            pass.draw(screen);
        }
    }
    if (camera != nullptr && firstAbove != state.drawList.end()) {
        DrawWorld(state, *camera, firstAbove, state.drawList.end());
    }
    painter.End();
    state.lastBatchCount = targetBatches + painter.batchCount();
    backend.EndFrame();
}

int RenderSystem::AddScreenPass(int order, std::function<void(ScreenPainter&)> pass) {
    RenderState& state = State();
    const int id = state.nextPassId++;
    const auto at =
        std::upper_bound(state.screenPasses.begin(), state.screenPasses.end(), order,
                         [](int o, const ScreenPass& existing) { return o < existing.order; });
    state.screenPasses.insert(at, {id, order, std::move(pass)});
    return id;
}

void RenderSystem::RemoveScreenPass(int id) {
    std::erase_if(State().screenPasses, [id](const ScreenPass& pass) { return pass.id == id; });
}

void RenderSystem::GetDrawOrder(std::vector<const Renderer*>& out) {
    RenderState& state = State();
    SortDrawList(state);
    out.clear();
    for (const DrawItem& item : state.drawList) {
        out.push_back(item.renderer);
    }
}

int RenderSystem::lastBatchCount() {
    return State().lastBatchCount;
}

void RenderSystem::Register(Renderer& renderer) {
    if (renderer.drawListIndex_ >= 0) {
        return;
    }
    RenderState& state = State();
    renderer.drawListIndex_ = static_cast<int>(state.renderers.size());
    state.renderers.push_back(&renderer);
    state.renderersChanged = true;
}

void RenderSystem::Unregister(Renderer& renderer) {
    const int index = renderer.drawListIndex_;
    if (index < 0) {
        return;
    }
    // Swap with the last: the list's order does not matter, the frame sorts it.
    RenderState& state = State();
    std::vector<Renderer*>& renderers = state.renderers;
    Renderer* last = renderers.back();
    renderers[static_cast<size_t>(index)] = last;
    last->drawListIndex_ = index;
    renderers.pop_back();
    renderer.drawListIndex_ = -1;
    state.renderersChanged = true;
}

}  // namespace stage
