#include "platform/sdl/GameWindow.h"

#include <SDL.h>

#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInputFeed.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace stage {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;  // the pace kept when the renderer has no vsync

}  // namespace

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> backend;
    SdlInputFeed input;
    bool vsync = false;
    std::function<bool()> holdFirstPicture;
    bool shown = false;   // a picture has been presented
    bool focused = true;  // until told otherwise: a window without a window manager gets no focus
    bool visible = true;
    bool paused = false;
    bool videoStarted = false;

    void UpdateScreenSize() const {
        int width = 0;
        int height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0) {
            Screen::SetSize(width, height);
        }
    }

    void Repaint() const {
        RenderSystem::RenderFrame();
        SDL_RenderPresent(renderer);
    }

    bool Away() const { return !focused || !visible; }

    // Paused while minimised, hidden or without focus; the engine hears each change, and the
    // sound stops with the game. Presses in progress end, as their releases may go elsewhere.
    void UpdatePause() {
        if (Away() == paused) {
            return;
        }
        paused = Away();
        if (paused) {
            input.ReleaseAll();
        }
        PauseSdlAudio(paused);
        Engine::SetApplicationPaused(paused);
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                visible = false;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                visible = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another pixel density
                UpdateScreenSize();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                if (Away()) {
                    Repaint();
                }
                break;
            default:
                break;
        }
    }

    void PumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                Application::Quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                HandleWindowEvent(event.window);
            } else {
                // A press on the window brings the game back even where no focus comes with it
                // (no window manager, or one that keeps the focus elsewhere).
                if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) {
                    focused = true;
                }
                input.Feed(event, window);
            }
        }
        // Once per pump, so that flickers within one batch (the window shown, hidden and shown
        // again while the renderer starts) change nothing.
        UpdatePause();
    }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}

GameWindow::~GameWindow() {
    Cursor::SetShower({});
    RenderSystem::SetBackend(nullptr);
    impl_->backend.reset();
    if (impl_->renderer != nullptr) {
        SDL_DestroyRenderer(impl_->renderer);
    }
    if (impl_->window != nullptr) {
        SDL_DestroyWindow(impl_->window);
    }
    if (impl_->videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // audio may still be running
    }
}

std::unique_ptr<GameWindow> GameWindow::Open(int width, int height, std::string& error) {
    std::unique_ptr<GameWindow> window(new GameWindow());
    Impl& impl = *window->impl_;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "); --headless and --screenshot need none";
        return nullptr;
    }
    impl.videoStarted = true;
    impl.window =
        SDL_CreateWindow("Skyrope", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (impl.window == nullptr) {
        error = std::string("could not open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl.window, 180, 320);
    impl.renderer =
        SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (impl.renderer == nullptr) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl.renderer == nullptr) {
        error = std::string("could not start a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl.renderer, &info) == 0) {
        impl.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Drawing with the ") + info.name + " renderer");
    }
    impl.backend = std::make_unique<SdlRenderBackend>(impl.renderer);
    RenderSystem::SetBackend(impl.backend.get());
    impl.UpdateScreenSize();
    // On a touch screen the game reads fingers only; the mouse then plays as a finger too.
    const bool touchScreen = SDL_GetNumTouchDevices() > 0;
    if (touchScreen) {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    }
    Input::SetTouchSupported(touchScreen);
    InstallInput();
    Cursor::SetShower([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
    return window;
}

void GameWindow::HoldFirstPicture(std::function<bool()> holding) {
    impl_->holdFirstPicture = std::move(holding);
}

bool GameWindow::isPaused() const {
    return impl_->paused;
}

void GameWindow::Run(double maxSeconds) {
    Impl& impl = *impl_;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 started = SDL_GetPerformanceCounter();
    Uint64 last = started;
    while (!Application::IsQuitting()) {
        // Events first, so what was pumped counts in the frame about to run.
        impl.PumpEvents();
        const Uint64 now = SDL_GetPerformanceCounter();
        if (maxSeconds > 0.0 && static_cast<double>(now - started) / frequency >= maxSeconds) {
            break;
        }
        if (Application::IsQuitting()) {
            break;
        }
        if (impl.paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();  // the time away does not count
            continue;
        }
        const double seconds = static_cast<double>(now - last) / frequency;
        last = now;
        FinishOpeningSdlAudio();
        const bool held = !impl.shown && impl.holdFirstPicture && impl.holdFirstPicture();
        if (held) {
            RenderSystem::SetBackend(nullptr);  // the null backend draws nothing
        }
        Engine::RunFrame(static_cast<float>(seconds));
        if (held) {
            RenderSystem::SetBackend(impl.backend.get());
        } else {
            SDL_RenderPresent(impl.renderer);
            impl.shown = true;
        }
        // The window opens hidden and shows with its first picture, never as a black rectangle
        // while the first scene loads.
        if (impl.shown && (SDL_GetWindowFlags(impl.window) & SDL_WINDOW_HIDDEN) != 0) {
            SDL_ShowWindow(impl.window);
        }
        if (!impl.vsync) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < FrameSeconds) {
                SDL_Delay(static_cast<Uint32>((FrameSeconds - spent) * 1000.0));
            }
        }
    }
}

}  // namespace stage
