// Frames through our renderer (scene objects, the render system, the SDL backend) against the same
// primitives drawn by bare SDL calls, both into a 540 x 960 picture with SDL's software renderer.
//
// The level frame has 80 sprites (dudes, coins and stars, a quarter of them turned), 2 textured
// ropes and 10 texts; the stress frame has 500 sprites, 20 ropes and 30 texts. The bare frame
// starts from the best case: every texture made once at the exact size it is shown, the ropes'
// triangles built once, then per frame only a clear, a copy per sprite and text and one geometry
// call per rope. Our frame is the whole frame: sorting, building every vertex, batching and the
// backend's caches. Each iteration draws both, alternately; the time is ours, and "overhead" is
// the ratio of the totals, which should stay at or under 1.3 for the level frame. The stress
// frame's median should stay under 8.3 ms (one frame at 120 Hz).
//
// The bare frame is what SDL's software renderer makes of plain calls: it blends every pixel of
// each sprite's square (and turns a turned sprite into a temporary at every copy), fills the
// ropes' blended triangles pixel by pixel and tints each text's pixels while blending them; of a
// stress frame of about 22 ms on a quiet core that was some 12, 8 and 1.5 ms, and ours spent the
// same before it blitted runs. Ours now blits what stayed the same since the frame before
// (sprites, turned and tinted ones, texts, the ropes' triangles) straight into the picture as
// runs that skip transparent pixels and copy opaque ones: about 4 ms, nearly all SDL's run blits.
// Upright sprites blit their runs wherever they move; a sprite turning or a rope bending every
// frame is still drawn by the renderer.
//
// The rock rows draw the level frame beside 10, 100 and 1,000 outlined rocks of which only the
// first eight are on the picture, as a long level's are: the frame's time should not grow with
// the rocks off screen.
//
// The scenery and water rows draw the level frame with what makes a level feel alive, moved every
// frame as the game moves it: drifting clouds, flying birds, plants whose top edge leans, a turning
// cross and a sliding rock; then the same with a water surface, whose camera draws the world above
// it into a texture that a mirrored quad shows under ripples. "vs_level" is the row's frame time
// over the plain level frame's, timed in the same run before the scenery is added. The scenery row
// also draws the same primitives by bare SDL calls, alternately, and its "overhead" (ours over
// bare) should stay at or under that of the level frame; the water has no bare twin.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/LineStrip.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SdlOffscreen.h"

namespace {

using stage::Color;
using stage::Vector2;
using stage::Vector3;

constexpr int Width = 540;
constexpr int Height = 960;
constexpr float CameraSize = 5.0f;  // half the height in world units: 96 pixels per unit
constexpr float PixelsPerUnit = static_cast<float>(Height) / (2.0f * CameraSize);
const Color Background = Color(0.75f, 0.89f, 0.95f, 1.0f);

struct SpriteKind {
    const char* path;
    float pixels;         // the SVG's own size
    float pixelsPerUnit;  // as the levels place them
};
const SpriteKind Kinds[] = {
    {"sprites/dude.svg", 64.0f, 64.0f},
    {"sprites/coin.svg", 48.0f, 48.0f},
    {"sprites/star.svg", 64.0f, 80.0f},
};
const char* const Texts[] = {"Level 12", "x3", "Tap to send", "250",      "Best: 14",
                             "Ready?",   "+1", "Checkpoint",  "Keys 2/3", "Go!"};
constexpr int TextFontSize = 30;
constexpr float TextCharacterSize = 0.08f;
constexpr float RopeWidth = 0.2f;
constexpr int RopePoints = 24;

struct PlacedSprite {
    int kind = 0;
    Vector2 position;  // world
    float angle = 0.0f;
    Color tint = Color::white();
};
struct PlacedText {
    const char* text = "";
    Vector2 position;
};
struct Frame {
    std::vector<PlacedSprite> sprites;
    std::vector<std::vector<Vector3>> ropes;
    std::vector<PlacedText> texts;
};

Frame MakeFrame(int spriteCount, int ropeCount, int textCount) {
    Frame frame;
    const Color tints[] = {Color::white(), {1.0f, 0.54f, 0.48f, 1.0f}, {0.5f, 0.85f, 0.75f, 1.0f}};
    const float halfWidth = CameraSize * static_cast<float>(Width) / static_cast<float>(Height);
    for (int i = 0; i < spriteCount; ++i) {
        // A scatter over the view that looks like play, the same on every run.
        const float x =
            -halfWidth + 0.4f + std::fmod(static_cast<float>(i) * 0.731f, 2.0f * halfWidth - 0.8f);
        const float y = -CameraSize + 0.5f +
                        std::fmod(static_cast<float>(i) * 1.137f, 2.0f * CameraSize - 1.0f);
        PlacedSprite sprite;
        sprite.kind = i % 3;
        sprite.position = {x, y};
        sprite.angle = i % 4 == 3 ? 15.0f + static_cast<float>(i % 7) * 20.0f : 0.0f;
        sprite.tint = sprite.kind == 0 ? tints[i % 3] : Color::white();
        frame.sprites.push_back(sprite);
    }
    for (int r = 0; r < ropeCount; ++r) {
        std::vector<Vector3> points;
        const float y = CameraSize - 1.0f -
                        static_cast<float>(r) * (2.0f * CameraSize - 2.0f) /
                            static_cast<float>(ropeCount > 1 ? ropeCount - 1 : 1);
        for (int k = 0; k < RopePoints; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(RopePoints - 1);
            const float sag = 4.0f * t * (1.0f - t);
            points.emplace_back(-halfWidth + 0.3f + t * (2.0f * halfWidth - 0.6f), y - 0.8f * sag,
                                0.0f);
        }
        frame.ropes.push_back(points);
    }
    for (int i = 0; i < textCount; ++i) {
        PlacedText text;
        text.text = Texts[i % 10];
        text.position = {-halfWidth + 1.2f + static_cast<float>(i % 3) * 1.6f,
                         CameraSize - 0.4f - static_cast<float>(i / 3) * 0.6f};
        frame.texts.push_back(text);
    }
    return frame;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Ours ---------------------------------------------------------------------------------------

class OurFrame {
public:
    explicit OurFrame(const Frame& frame) {
        stage::Application::LocateAssets(nullptr);
        std::string error;
        offscreen_ = stage::SdlOffscreen::Create(Width, Height, error);
        if (!offscreen_) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        stage::Engine::Reset();
        stage::RenderSystem::SetBackend(&offscreen_->backend());
        stage::Object& camera = stage::Object::Create("Camera");
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& lens = camera.AddComponent<stage::Camera>();
        lens.orthographicSize = CameraSize;
        lens.backgroundColor = Background;
        for (const PlacedSprite& placed : frame.sprites) {
            stage::Object& object = stage::Object::Create("Sprite");
            object.transform().SetPosition(Vector3(placed.position));
            object.transform().SetEulerAngles({0.0f, 0.0f, placed.angle});
            auto& sprite = object.AddComponent<stage::SpriteRenderer>();
            const SpriteKind& kind = Kinds[placed.kind];
            sprite.sprite = stage::Sprite::Load(kind.path, kind.pixelsPerUnit);
            sprite.color = placed.tint;
        }
        for (const auto& points : frame.ropes) {
            auto& rope = stage::Object::Create("Rope").AddComponent<stage::LineRenderer>();
            rope.SetPositions(points);
            rope.startWidth = rope.endWidth = RopeWidth;
            rope.texture = stage::Sprite::Load("sprites/rope.svg");
            rope.textureMode = stage::LineTextureMode::Tile;
        }
        for (const PlacedText& placed : frame.texts) {
            stage::Object& object = stage::Object::Create("Text");
            object.transform().SetPosition(Vector3(placed.position));
            auto& text = object.AddComponent<stage::TextMesh>();
            text.text = placed.text;
            text.fontSize = TextFontSize;
            text.characterSize = TextCharacterSize;
            text.anchor = stage::TextAnchor::MiddleCenter;
            text.color = {0.29f, 0.23f, 0.36f, 1.0f};
        }
        stage::RenderSystem::RenderFrame();  // fills the backend's caches
    }
    ~OurFrame() {
        stage::Engine::Reset();
        stage::RenderSystem::SetBackend(nullptr);
    }
    OurFrame(const OurFrame&) = delete;
    OurFrame& operator=(const OurFrame&) = delete;

    void Draw() { stage::RenderSystem::RenderFrame(); }

private:
    std::unique_ptr<stage::SdlOffscreen> offscreen_;
};

// Bare SDL -----------------------------------------------------------------------------------

SDL_FPoint ToPixels(Vector2 world) {
    return {static_cast<float>(Width) * 0.5f + world.x * PixelsPerUnit,
            static_cast<float>(Height) * 0.5f - world.y * PixelsPerUnit};
}

SDL_Texture* SvgTexture(SDL_Renderer* renderer, const char* path, int width, int height) {
    const auto bytes =
        stage::ReadWholeFile(stage::JoinPath(stage::Application::AssetsPath(), path));
    if (!bytes) {
        std::fprintf(stderr, "missing %s\n", path);
        std::abort();
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

class BareFrame {
public:
    explicit BareFrame(const Frame& frame) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        TTF_Init();
        for (const SpriteKind& kind : Kinds) {
            const int side =
                static_cast<int>(std::lround(kind.pixels * PixelsPerUnit / kind.pixelsPerUnit));
            kindTextures_.push_back(SvgTexture(renderer_, kind.path, side, side));
            kindSides_.push_back(static_cast<float>(side));
        }
        for (const PlacedSprite& placed : frame.sprites) {
            const float side = kindSides_[static_cast<size_t>(placed.kind)];
            const SDL_FPoint centre = ToPixels(placed.position);
            sprites_.push_back({kindTextures_[static_cast<size_t>(placed.kind)],
                                {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side},
                                -placed.angle,
                                stage::Color32::From(placed.tint)});
        }
        const float ropePixels = RopeWidth * PixelsPerUnit;
        ropeTexture_ =
            SvgTexture(renderer_, "sprites/rope.svg", static_cast<int>(ropePixels * 4.0f),
                       static_cast<int>(ropePixels));
        for (const auto& points : frame.ropes) {
            std::vector<Vector2> pixels;
            for (const Vector3& p : points) {
                const SDL_FPoint at = ToPixels({p.x, p.y});
                pixels.emplace_back(at.x, at.y);
            }
            stage::LineStrip strip;
            stage::LineStrip::Style style;
            style.startWidth = style.endWidth = ropePixels;
            style.tileLength = ropePixels * 4.0f;
            strip.Build(pixels.data(), static_cast<int>(pixels.size()), style);
            ropes_.push_back({strip.vertices(), strip.indices()});
        }
        font_ = TTF_OpenFont(
            stage::JoinPath(stage::Application::AssetsPath(), "fonts/DejaVuSans.ttf").c_str(),
            static_cast<int>(std::lround(TextFontSize * TextCharacterSize * 0.1f * PixelsPerUnit)));
        for (const PlacedText& placed : frame.texts) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, placed.text, {255, 255, 255, 255});
            const SDL_FPoint centre = ToPixels(placed.position);
            const auto w = static_cast<float>(surface->w);
            const auto h = static_cast<float>(surface->h);
            texts_.push_back({SDL_CreateTextureFromSurface(renderer_, surface),
                              {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}});
            SDL_FreeSurface(surface);
        }
    }
    ~BareFrame() {
        for (const Text& text : texts_) {
            SDL_DestroyTexture(text.texture);
        }
        for (SDL_Texture* texture : kindTextures_) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyTexture(ropeTexture_);
        TTF_CloseFont(font_);
        TTF_Quit();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // `more` draws after the level's own primitives.
    void Draw(const std::function<void(SDL_Renderer*)>& more = {}) {
        const stage::Color32 clear = stage::Color32::From(Background);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
        for (const Sprite& sprite : sprites_) {
            SDL_SetTextureColorMod(sprite.texture, sprite.tint.r, sprite.tint.g, sprite.tint.b);
            SDL_RenderCopyExF(renderer_, sprite.texture, nullptr, &sprite.rect, sprite.angle,
                              nullptr, SDL_FLIP_NONE);
        }
        for (const Rope& rope : ropes_) {
            SDL_RenderGeometry(renderer_, ropeTexture_,
                               reinterpret_cast<const SDL_Vertex*>(rope.vertices.data()),
                               static_cast<int>(rope.vertices.size()), rope.indices.data(),
                               static_cast<int>(rope.indices.size()));
        }
        for (const Text& text : texts_) {
            SDL_SetTextureColorMod(text.texture, 74, 59, 92);
            SDL_RenderCopyF(renderer_, text.texture, nullptr, &text.rect);
        }
        if (more) {
            more(renderer_);
        }
        SDL_RenderFlush(renderer_);
    }

private:
    struct Sprite {
        SDL_Texture* texture;
        SDL_FRect rect;
        double angle;  // clockwise on screen
        stage::Color32 tint;
    };
    struct Rope {
        std::vector<stage::RenderVertex> vertices;
        std::vector<int> indices;
    };
    struct Text {
        SDL_Texture* texture;
        SDL_FRect rect;
    };

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> kindTextures_;
    std::vector<float> kindSides_;
    SDL_Texture* ropeTexture_ = nullptr;
    TTF_Font* font_ = nullptr;
    std::vector<Sprite> sprites_;
    std::vector<Rope> ropes_;
    std::vector<Text> texts_;
};

// Benchmarks ---------------------------------------------------------------------------------

// Both frames per iteration, alternately, timed by hand; the iteration's time is ours.
void FrameOverhead(benchmark::State& state, const Frame& frame) {
    OurFrame ours(frame);
    BareFrame bare(frame);
    double oursTotal = 0.0;
    double bareTotal = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ours.Draw();
        const double oursSeconds = Seconds(start);
        start = std::chrono::steady_clock::now();
        bare.Draw();
        bareTotal += Seconds(start);
        oursTotal += oursSeconds;
        state.SetIterationTime(oursSeconds);
    }
    state.counters["ours_ms"] =
        benchmark::Counter(oursTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] =
        benchmark::Counter(bareTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["overhead"] = bareTotal > 0.0 ? oursTotal / bareTotal : 0.0;
}

void BM_LevelFrameOverhead(benchmark::State& state) {
    FrameOverhead(state, MakeFrame(80, 2, 10));
}
BENCHMARK(BM_LevelFrameOverhead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StressFrame(benchmark::State& state) {
    FrameOverhead(state, MakeFrame(500, 20, 30));
}
BENCHMARK(BM_StressFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Outlined rocks as the levels draw them: the first eight on the picture, the rest far beyond it.
void AddRocks(int count) {
    std::vector<Vector2> outline;
    for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 0.785398f;
        const float radius = k % 2 == 0 ? 0.6f : 0.45f;
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    for (int i = 0; i < count; ++i) {
        stage::Object& object = stage::Object::Create("Rock");
        const Vector2 position = i < 8 ? Vector2(-1.8f + static_cast<float>(i % 4) * 1.2f,
                                                 -3.0f + static_cast<float>(i / 4) * 1.5f)
                                       : Vector2(20.0f + static_cast<float>(i % 40) * 2.0f,
                                                 static_cast<float>(i / 40) * 2.0f);
        object.transform().SetPosition(Vector3(position));
        auto& rock = object.AddComponent<stage::PolygonRenderer>();
        rock.SetPoints(outline);
        rock.color = {0.55f, 0.6f, 0.7f, 1.0f};
        rock.outlineColor = {0.24f, 0.23f, 0.29f, 1.0f};
        rock.outlineWidth = 0.05f;
    }
}

void BM_LevelFrameWithFarRocks(benchmark::State& state) {
    OurFrame ours(MakeFrame(80, 2, 10));
    AddRocks(static_cast<int>(state.range(0)));
    ours.Draw();
    for (auto _ : state) {
        ours.Draw();
    }
}
BENCHMARK(BM_LevelFrameWithFarRocks)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Where the scenery and the moving parts stand at time t, as the game moves them: clouds drift,
// birds fly off, plants lean, a cross turns and a rock slides.
struct SceneryPose {
    static constexpr int Clouds = 3;
    static constexpr int Birds = 4;
    static constexpr int Plants = 4;
    Vector2 clouds[Clouds];
    Vector2 birds[Birds];
    float plantLeans[Plants] = {};
    float crossDegrees = 0.0f;
    Vector2 slider;

    static SceneryPose At(float t) {
        SceneryPose pose;
        for (int i = 0; i < Clouds; ++i) {
            const auto k = static_cast<float>(i);
            pose.clouds[i] = {-2.0f + 2.0f * k + 0.5f * std::sin(0.1f * t), 3.8f - k};
        }
        for (int i = 0; i < Birds; ++i) {
            const float x = -2.2f + 1.4f * static_cast<float>(i) - 0.3f * t;
            pose.birds[i] = {std::fmod(x + 6.0f, 6.0f) - 3.0f, 2.0f + std::fmod(0.1f * t, 3.0f)};
        }
        for (int i = 0; i < Plants; ++i) {
            pose.plantLeans[i] = 0.3f * std::sin(2.0f * t + static_cast<float>(i));
        }
        pose.crossDegrees = 30.0f * t;
        pose.slider = {-1.5f, -1.0f + std::sin(t)};
        return pose;
    }
};

constexpr float PlantHeight = 1.6f;
const Color PlantFoot(0.37f, 0.62f, 0.23f, 1.0f);
const Color PlantTip(0.73f, 0.88f, 0.48f, 1.0f);
const Color RockFill(0.55f, 0.6f, 0.7f, 1.0f);
const Color RockInk(0.24f, 0.23f, 0.29f, 1.0f);
constexpr float RockOutline = 0.05f;
const std::vector<Vector2> CrossOutline = {
    {-0.9f, -0.15f}, {0.9f, -0.15f}, {0.9f, 0.15f}, {-0.9f, 0.15f}};
const std::vector<Vector2> SliderOutline = {
    {-0.6f, -0.3f}, {0.6f, -0.4f}, {0.5f, 0.3f}, {-0.5f, 0.4f}};

Vector2 PlantBase(int i) {
    return {-2.4f + 1.6f * static_cast<float>(i), -4.6f};
}

// The plant's corners: bottom-left, bottom-right, top-right, top-left, the top shifted by `lean`.
std::array<Vector3, 4> PlantCorners(float lean) {
    return {Vector3(-0.3f, 0.0f), Vector3(0.3f, 0.0f), Vector3(0.1f + lean, PlantHeight),
            Vector3(-0.1f + lean, PlantHeight)};
}

// The scenery as scene objects, drawn by our renderer.
class Scenery {
public:
    Scenery() {
        for (int i = 0; i < SceneryPose::Clouds; ++i) {
            clouds_.push_back(&AddSprite("sprites/cloud.svg", 48.0f));
        }
        for (int i = 0; i < SceneryPose::Birds; ++i) {
            birds_.push_back(&AddSprite("sprites/bird.svg", 80.0f));
        }
        for (int i = 0; i < SceneryPose::Plants; ++i) {
            stage::Object& object = stage::Object::Create("Plant");
            object.transform().SetPosition(Vector3(PlantBase(i)));
            auto& plant = object.AddComponent<stage::MeshRenderer>();
            plant.colors = {PlantFoot, PlantFoot, PlantTip, PlantTip};
            plants_.push_back(&plant);
        }
        cross_ = &AddRock(CrossOutline);
        slider_ = &AddRock(SliderOutline);
        cross_->SetPosition({1.5f, -1.0f, 0.0f});
    }

    void Move(const SceneryPose& pose) {
        for (size_t i = 0; i < clouds_.size(); ++i) {
            clouds_[i]->SetPosition(Vector3(pose.clouds[i]));
        }
        for (size_t i = 0; i < birds_.size(); ++i) {
            birds_[i]->SetPosition(Vector3(pose.birds[i]));
        }
        for (size_t i = 0; i < plants_.size(); ++i) {
            plants_[i]->vertices = PlantCorners(pose.plantLeans[i]);
        }
        cross_->SetEulerAngles({0.0f, 0.0f, pose.crossDegrees});
        slider_->SetPosition(Vector3(pose.slider));
    }

private:
    static stage::Transform& AddSprite(const char* path, float pixelsPerUnit) {
        stage::Object& object = stage::Object::Create("Scenery");
        object.AddComponent<stage::SpriteRenderer>().sprite =
            stage::Sprite::Load(path, pixelsPerUnit);
        return object.transform();
    }
    static stage::Transform& AddRock(const std::vector<Vector2>& outline) {
        stage::Object& object = stage::Object::Create("Moving rock");
        auto& rock = object.AddComponent<stage::PolygonRenderer>();
        rock.SetPoints(outline);
        rock.color = RockFill;
        rock.outlineColor = RockInk;
        rock.outlineWidth = RockOutline;
        return object.transform();
    }

    std::vector<stage::Transform*> clouds_;
    std::vector<stage::Transform*> birds_;
    std::vector<stage::MeshRenderer*> plants_;
    stage::Transform* cross_ = nullptr;
    stage::Transform* slider_ = nullptr;
};

// The same scenery by bare SDL calls, from its best case: the sprites' textures made once at the
// size shown and copied where the pose puts them; the plants' quads and the rocks' fans and
// outlines built anew each frame, since they move.
class BareScenery {
public:
    explicit BareScenery(SDL_Renderer* renderer) {
        cloud_ = {SvgTexture(renderer, "sprites/cloud.svg", 256, 128), 256.0f, 128.0f};
        bird_ = {SvgTexture(renderer, "sprites/bird.svg", 77, 58), 77.0f, 58.0f};
    }
    ~BareScenery() {
        SDL_DestroyTexture(cloud_.texture);
        SDL_DestroyTexture(bird_.texture);
    }
    BareScenery(const BareScenery&) = delete;
    BareScenery& operator=(const BareScenery&) = delete;

    void Draw(SDL_Renderer* renderer, const SceneryPose& pose) {
        for (const Vector2 at : pose.clouds) {
            Copy(renderer, cloud_, at);
        }
        for (const Vector2 at : pose.birds) {
            Copy(renderer, bird_, at);
        }
        vertices_.clear();
        indices_.clear();
        for (int i = 0; i < SceneryPose::Plants; ++i) {
            const std::array<Vector3, 4> corners = PlantCorners(pose.plantLeans[i]);
            const int base = static_cast<int>(vertices_.size());
            for (size_t k = 0; k < corners.size(); ++k) {
                const SDL_FPoint at = ToPixels(PlantBase(i) + corners[k].xy());
                vertices_.push_back(
                    {{at.x, at.y}, stage::Color32::From(k < 2 ? PlantFoot : PlantTip), {}});
            }
            for (const int k : {0, 1, 2, 0, 2, 3}) {
                indices_.push_back(base + k);
            }
        }
        AddRock(CrossOutline, {1.5f, -1.0f}, pose.crossDegrees);
        AddRock(SliderOutline, pose.slider, 0.0f);
        SDL_RenderGeometry(renderer, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        for (const stage::LineStrip& outline : outlines_) {
            SDL_RenderGeometry(
                renderer, nullptr, reinterpret_cast<const SDL_Vertex*>(outline.vertices().data()),
                static_cast<int>(outline.vertices().size()), outline.indices().data(),
                static_cast<int>(outline.indices().size()));
        }
        outlines_.clear();
    }

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        float width = 0.0f;  // pixels
        float height = 0.0f;
    };

    static void Copy(SDL_Renderer* renderer, const Picture& picture, Vector2 at) {
        const SDL_FPoint centre = ToPixels(at);
        const SDL_FRect rect{centre.x - picture.width * 0.5f, centre.y - picture.height * 0.5f,
                             picture.width, picture.height};
        SDL_RenderCopyF(renderer, picture.texture, nullptr, &rect);
    }

    // A convex rock as a fan, and its closed outline as a strip.
    void AddRock(const std::vector<Vector2>& outline, Vector2 at, float degrees) {
        const float radians = degrees * (stage::Mathf::PI / 180.0f);
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        std::vector<Vector2> pixels;
        const int base = static_cast<int>(vertices_.size());
        for (const Vector2 p : outline) {
            const SDL_FPoint pixel = ToPixels(at + Vector2(c * p.x - s * p.y, s * p.x + c * p.y));
            pixels.emplace_back(pixel.x, pixel.y);
            vertices_.push_back({pixels.back(), stage::Color32::From(RockFill), {}});
        }
        for (int k = 1; k + 1 < static_cast<int>(outline.size()); ++k) {
            for (const int corner : {0, k, k + 1}) {
                indices_.push_back(base + corner);
            }
        }
        pixels.push_back(pixels.front());
        stage::LineStrip::Style style;
        style.startWidth = style.endWidth = RockOutline * PixelsPerUnit;
        style.startColor = style.endColor = RockInk;
        outlines_.emplace_back();
        outlines_.back().Build(pixels.data(), static_cast<int>(pixels.size()), style);
    }

    Picture cloud_;
    Picture bird_;
    std::vector<stage::RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<stage::LineStrip> outlines_;
};

// A water surface 6 units wide at y -2.5 with 2.5 units of water below it, laid out as the Water
// template lays it out: its camera sees the 6 x 2.5 units above the surface.
void AddWater() {
    const float w = 6.0f;
    const float h = 2.5f;
    stage::Object& water = stage::Object::Create("Water");
    water.transform().SetPosition({0.0f, -2.5f + h / 2.0f, 0.0f});
    stage::Object& mirror = stage::Object::Create("Reflection Camera");
    mirror.transform().SetParent(&water.transform(), false);
    auto& camera = mirror.AddComponent<stage::Camera>();
    camera.isMain = false;
    camera.orthographicSize = h / 2.0f;
    camera.SetAspect(w / h);
    camera.targetTexture = std::make_shared<stage::RenderTexture>(384, 160);
    stage::Object& quadObject = stage::Object::Create("Reflection");
    quadObject.transform().SetParent(&water.transform(), false);
    quadObject.transform().SetLocalPosition({0.0f, -h, 0.0f});
    quadObject.transform().SetLocalScale({-w, -h, 0.0f});
    auto& quad = quadObject.AddComponent<stage::MeshRenderer>();
    quad.cameraView = stage::Ref<stage::Camera>(&camera);
    quad.uv = {Vector2(1.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f)};
    quad.colors = {Color(0.66f, 0.85f, 0.93f, 1.0f), Color(0.66f, 0.85f, 0.93f, 1.0f),
                   Color(0.24f, 0.5f, 0.66f, 1.0f), Color(0.24f, 0.5f, 0.66f, 1.0f)};
    for (const float y : {-0.36f, -0.05f}) {
        stage::Object& ripples = stage::Object::Create("Ripples");
        ripples.transform().SetParent(&quadObject.transform(), false);
        ripples.transform().SetLocalPosition({0.0f, y, 0.0f});
        ripples.transform().SetLocalScale({0.92f, 1.6f, 1.0f});
        auto& sprite = ripples.AddComponent<stage::SpriteRenderer>();
        sprite.sprite = stage::Sprite::Load("sprites/water_ripples.svg", 512.0f);
        sprite.color = {1.0f, 1.0f, 1.0f, 0.5f};
    }
}

constexpr float FrameSeconds = 1.0f / 60.0f;

// The level frame's mean time over a few frames, before anything is added to it.
double LevelFrameSeconds(OurFrame& ours) {
    constexpr int Frames = 60;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Frames; ++i) {
        ours.Draw();
    }
    return Seconds(start) / Frames;
}

// Our frame with the scenery (and the water) moved every frame; beside it, alternately, bare SDL's
// frame with the same scenery, when it has a twin (the water has none).
void LevelFrameWithScenery(benchmark::State& state, bool withWater) {
    const Frame frame = MakeFrame(80, 2, 10);
    OurFrame ours(frame);
    const double level = LevelFrameSeconds(ours);
    Scenery scenery;
    if (withWater) {
        AddWater();
    }
    std::unique_ptr<BareFrame> bare = withWater ? nullptr : std::make_unique<BareFrame>(frame);
    std::unique_ptr<BareScenery> bareScenery =
        bare ? std::make_unique<BareScenery>(bare->renderer()) : nullptr;
    float t = 0.0f;
    scenery.Move(SceneryPose::At(t));
    ours.Draw();
    double oursTotal = 0.0;
    double bareTotal = 0.0;
    for (auto _ : state) {
        t += FrameSeconds;
        const SceneryPose pose = SceneryPose::At(t);
        auto start = std::chrono::steady_clock::now();
        scenery.Move(pose);
        ours.Draw();
        const double seconds = Seconds(start);
        oursTotal += seconds;
        state.SetIterationTime(seconds);
        if (bare) {
            start = std::chrono::steady_clock::now();
            bare->Draw([&](SDL_Renderer* renderer) { bareScenery->Draw(renderer, pose); });
            bareTotal += Seconds(start);
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["level_ms"] = level * 1e3;
    state.counters["vs_level"] = frames > 0.0 && level > 0.0 ? oursTotal / frames / level : 0.0;
    if (bare) {
        state.counters["bare_ms"] =
            benchmark::Counter(bareTotal * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["overhead"] = bareTotal > 0.0 ? oursTotal / bareTotal : 0.0;
    }
}

void BM_LevelFrameWithSceneryAndMovingParts(benchmark::State& state) {
    LevelFrameWithScenery(state, false);
}
BENCHMARK(BM_LevelFrameWithSceneryAndMovingParts)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LevelFrameWithWater(benchmark::State& state) {
    LevelFrameWithScenery(state, true);
}
BENCHMARK(BM_LevelFrameWithWater)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
