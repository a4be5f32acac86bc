#pragma once

#include <functional>
#include <vector>

namespace stage {

class Renderer;
class RenderBackend;
class ScreenPainter;

// The frame's picture. At the Render phase of every frame: first every enabled camera with a
// target texture draws the world below AboveUILayer into it (in creation order); then clear to the
// main camera's background, draw every active renderer back to front (sorting layer, sorting order,
// creation order), then run the screen passes (the UI's canvases) above the world, then the world's
// layers from AboveUILayer on (effects that belong over a popup, such as a win's confetti). With
// the null backend (the default) the frame is skipped at once, so headless runs pay nothing for
// drawing.
class RenderSystem {
public:
    static constexpr const char* AboveUILayer = "AboveUI";

    // Adds the Render hook to the engine once; RegisterRenderComponents calls it.
    static void Install();

    // The backend is not owned; null goes back to the null backend.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend& backend();

    // Draws the picture now (the hook does this every frame).
    static void RenderFrame();

    // Screen-space drawing after the world, lower `order` first (equal orders in the order
    // added). Returns an id for RemoveScreenPass.
    static int AddScreenPass(int order, std::function<void(ScreenPainter&)> pass);
    static void RemoveScreenPass(int id);

    // The renderers the next frame would draw, back to front.
    static void GetDrawOrder(std::vector<const Renderer*>& out);
    // Backend draw calls of the last frame drawn.
    static int lastBatchCount();

private:
    friend class Renderer;
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
};

}  // namespace stage
