#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/AssetPath.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/TextDirection.h"
#include "platform/sdl/BidiText.h"
#include "platform/sdl/PictureRuns.h"
#include "platform/sdl/SteadyTriangles.h"

namespace stage {

// Vertices go to SDL_RenderGeometry as they are.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(RenderVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

constexpr int MaxTextureSide = 2048;
constexpr uint64_t EvictAfterFrames = 300;  // about five seconds at 60 frames a second
constexpr uint64_t SweepEveryFrames = 60;
constexpr uint32_t NativeSizeStep = 0x7FFFFFFF;  // a PNG's only texture
constexpr uint64_t ExactSizeBit = 0x80000000u;   // then width << 16 | height

struct Slot {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    uint64_t lastUsed = 0;
    bool permanent = false;  // the placeholder
    bool isText = false;
    bool isTurned = false;  // a turned copy of another texture
    uint64_t serial = 0;    // unique for the backend's life, unlike ids, which are reused
    Color32 modulation;     // colour and alpha modulation set on the texture
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;  // how it is sampled when scaled
    bool sampledNearest = false;                    // switched to nearest for a turned copy
    uint64_t spriteKey = 0;
    std::string textKey;
    bool isPicture = false;  // a picture the program paints (video frames)
    uint64_t pictureId = 0;
    bool isTarget = false;    // a render texture a camera draws into
    bool hasPicture = false;  // the target has been drawn into
    uint64_t targetId = 0;
    std::unique_ptr<PictureRuns> runs;  // for blits straight into the software renderer's picture
};

// A picture's texture and the version of the picture it holds.
struct PictureSlot {
    uint32_t id = 0;
    uint64_t version = 0;
};

// A texture turned and mirrored as shown, at a whole-pixel size.
struct TurnKey {
    uint64_t serial = 0;  // of the upright texture
    int centidegrees = 0;
    int width = 0;
    int height = 0;
    bool mirrored = false;

    bool operator==(const TurnKey&) const = default;
};

// A picture's texture tinted one way.
struct TintKey {
    uint64_t serial = 0;
    uint32_t rgba = 0;

    bool operator==(const TintKey&) const = default;
};

struct TintKeyHash {
    size_t operator()(const TintKey& k) const {
        return static_cast<size_t>((k.serial * 0x9E3779B97F4A7C15ull) ^ k.rgba);
    }
};

struct TurnKeyHash {
    size_t operator()(const TurnKey& k) const {
        uint64_t h = k.serial * 0x9E3779B97F4A7C15ull;
        for (const int part : {k.centidegrees, k.width, k.height, k.mirrored ? 1 : 0}) {
            h = (h ^ static_cast<uint32_t>(part)) * 0x100000001B3ull;
        }
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Quarter-octave steps of the raster scale: step k is 2^(k/4) times the picture's own size.
int ScaleStep(float scale) {
    return static_cast<int>(std::ceil(4.0f * std::log2(scale) - 1e-3f));
}

float StepScale(int step) {
    return std::exp2(static_cast<float>(step) * 0.25f);
}

}  // namespace

struct SdlRenderBackend::Impl {
    SDL_Renderer* renderer = nullptr;
    // Texture id = index + 1. A deque, so a slot in hand stays put while a draw adds textures.
    std::deque<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::unordered_map<uint64_t, uint32_t> spriteTextures;  // (sprite id, scale step) -> id
    std::unordered_map<std::string, uint32_t> textTextures;
    std::unordered_map<uint64_t, PictureSlot> pictureTextures;  // picture id -> texture
    std::unordered_map<uint64_t, uint32_t> targetTextures;      // render texture id -> texture
    std::unordered_map<std::string, std::string> svgFiles;      // path -> bytes
    std::set<uint32_t> brokenSprites;                           // sprite ids, logged once
    std::map<std::pair<uint32_t, int>, TTF_Font*> fonts;        // (font id, pixel size)
    std::set<uint32_t> brokenFonts;
    std::unordered_map<uint64_t, uint64_t> sizesAsked;  // exact sprite key -> frame last asked
    std::unordered_map<TurnKey, uint32_t, TurnKeyHash> turnedTextures;
    std::unordered_map<TurnKey, uint64_t, TurnKeyHash> turnsAsked;  // -> frame last asked
    std::unordered_map<TintKey, uint64_t, TintKeyHash> tintsAsked;  // -> frame last asked
    uint64_t nextSerial = 0;
    uint32_t placeholder = 0;
    uint64_t frame = 1;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    std::string key;   // scratch: text cache keys
    std::string text;  // scratch: NUL-terminated text for SDL_ttf
    bool ttfReady = false;
    // The software renderer fills triangles pixel by pixel, several times slower than it copies
    // rectangles, so there sprites and texts are drawn as copies.
    bool copiesQuads = false;
    // The software renderer's own picture, when the backend was given it: upright copies of
    // textures that hold their pixels as runs are blitted straight into it, while no render
    // texture is drawn into.
    SDL_Surface* picture = nullptr;
    bool drawsIntoTarget = false;
    bool clipped = false;
    SDL_Rect clip{};
    std::unique_ptr<SteadyTriangles> steadyTriangles;  // with the picture

    uint32_t Add(SDL_Texture* texture, int width, int height) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        Slot slot;
        slot.texture = texture;
        slot.width = width;
        slot.height = height;
        slot.lastUsed = frame;
        slot.serial = ++nextSerial;
        uint32_t id = 0;
        if (!freeSlots.empty()) {
            id = freeSlots.back();
            freeSlots.pop_back();
            slots[id - 1] = std::move(slot);
        } else {
            slots.push_back(std::move(slot));
            id = static_cast<uint32_t>(slots.size());
        }
        return id;
    }

    TextureRef Use(uint32_t id) {
        Slot& slot = slots[id - 1];
        slot.lastUsed = frame;
        return {id, slot.width, slot.height};
    }

    // Surfaces become textures (and runs, when blits go straight into the picture) and are freed.
    uint32_t FromSurface(SDL_Surface* surface) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        const int width = surface->w;
        const int height = surface->h;
        std::unique_ptr<PictureRuns> runs =
            texture != nullptr && picture != nullptr
                ? PictureRuns::From(surface, picture->format->format)
                : nullptr;
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            Log::Error(std::string("Could not make a texture: ") + SDL_GetError());
            return 0;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        const uint32_t id = Add(texture, width, height);
        slots[id - 1].runs = std::move(runs);
        return id;
    }

    // Blits the slot's picture tinted by `color`, unscaled, with its top left at (x, y), straight
    // into the software renderer's picture, after what the renderer has queued. False, drawing
    // nothing, when it cannot: no runs, a render texture drawn into, an additive blend, or a
    // tint not yet steady (a fading or flashing sprite is tinted by the renderer instead).
    bool BlitRuns(Slot& slot, Color32 color, int x, int y) {
        if (slot.runs == nullptr || drawsIntoTarget || slot.blend != SDL_BLENDMODE_BLEND) {
            return false;
        }
        const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        if (!white && !slot.runs->Has(color)) {
            const uint32_t rgba = static_cast<uint32_t>(color.r) << 24 |
                                  static_cast<uint32_t>(color.g) << 16 |
                                  static_cast<uint32_t>(color.b) << 8 | color.a;
            if (!IsSteady(tintsAsked, TintKey{slot.serial, rgba})) {
                return false;
            }
        }
        SDL_Surface* runs = slot.runs->Tinted(color, frame);
        if (runs == nullptr) {
            return false;
        }
        SDL_RenderFlush(renderer);
        SDL_SetClipRect(picture, clipped ? &clip : nullptr);
        SDL_Rect at{x, y, slot.width, slot.height};
        return SDL_BlitSurface(runs, nullptr, picture, &at) == 0;
    }

    // Magenta and dark purple squares: impossible to miss, and never mistaken for art.
    uint32_t Placeholder() {
        if (placeholder != 0) {
            return placeholder;
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            return 0;
        }
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        const uint32_t magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
        const uint32_t dark = SDL_MapRGBA(surface->format, 60, 0, 60, 255);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                pixels[y * surface->pitch / 4 + x] = ((x / 2 + y / 2) % 2 == 0) ? magenta : dark;
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (texture == nullptr) {
            return 0;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        placeholder = Add(texture, 8, 8);
        slots[placeholder - 1].permanent = true;
        slots[placeholder - 1].scaleMode = SDL_ScaleModeNearest;
        return placeholder;
    }

    TextureRef PlaceholderSized(int width, int height) {
        const uint32_t id = Placeholder();
        if (id == 0) {
            return {};
        }
        Use(id);
        return {id, width, height};
    }

    void MarkBroken(const Sprite& sprite, const std::string& why) {
        if (brokenSprites.insert(sprite.id()).second) {
            Log::Error("Could not draw the sprite " + sprite.path() + ": " + why);
        }
    }

    const std::string* SvgBytes(const std::string& path) {
        auto it = svgFiles.find(path);
        if (it == svgFiles.end()) {
            auto bytes = ReadWholeFile(AssetFilePath(path));
            it = svgFiles.emplace(path, bytes ? std::move(*bytes) : std::string()).first;
        }
        return it->second.empty() ? nullptr : &it->second;
    }

    SDL_Surface* Rasterise(const Sprite& sprite, int width, int height) {
        if (sprite.format() == SpriteFormat::Png) {
            SDL_Surface* surface = IMG_Load(AssetFilePath(sprite.path()).c_str());
            if (surface == nullptr) {
                MarkBroken(sprite, IMG_GetError());
            }
            return surface;
        }
        const std::string* bytes = SvgBytes(sprite.path());
        if (bytes == nullptr) {
            MarkBroken(sprite, "the file cannot be read");
            return nullptr;
        }
        SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
        SDL_RWclose(source);
        if (surface == nullptr) {
            MarkBroken(sprite, IMG_GetError());
        }
        return surface;
    }

    TTF_Font* FontAt(const Font& font, int pixelSize) {
        const auto fontKey = std::make_pair(font.id(), pixelSize);
        if (const auto it = fonts.find(fontKey); it != fonts.end()) {
            return it->second;
        }
        if (brokenFonts.contains(font.id())) {
            return nullptr;
        }
        TTF_Font* opened =
            ttfReady ? TTF_OpenFont(AssetFilePath(font.path()).c_str(), pixelSize) : nullptr;
        if (opened == nullptr) {
            brokenFonts.insert(font.id());
            Log::Error("Could not open the font " + font.path() + ": " + TTF_GetError());
            return nullptr;
        }
        fonts.emplace(fontKey, opened);
        return opened;
    }

    void Release(uint32_t id) {
        Slot& slot = slots[id - 1];
        SDL_DestroyTexture(slot.texture);
        if (slot.isText) {
            textTextures.erase(slot.textKey);
        } else if (slot.isPicture) {
            pictureTextures.erase(slot.pictureId);
        } else if (slot.isTarget) {
            targetTextures.erase(slot.targetId);
        } else if (slot.isTurned) {
            std::erase_if(turnedTextures, [id](const auto& entry) { return entry.second == id; });
        } else {
            spriteTextures.erase(slot.spriteKey);
        }
        slot = Slot{};
        freeSlots.push_back(id);
    }

    // Whether `what` was asked for on the frame before this one too. A sprite gets a texture of
    // its own (of exactly the size shown, or turned as shown) only once it is steady: then it is
    // copied pixel for pixel, while one that changes every frame (particles, pop-in tweens,
    // spinning coins) shares the quarter-octave textures instead of rasterising or turning its
    // picture anew each frame.
    template <typename Key, typename Hash>
    bool IsSteady(std::unordered_map<Key, uint64_t, Hash>& asked, const Key& what) {
        const auto [it, isNew] = asked.try_emplace(what, frame);
        const bool steady = !isNew && it->second + 1 == frame;
        it->second = frame;
        return steady;
    }

    // The software renderer turns a picture anew at every copy, which costs more than the copy
    // itself; a sprite turned the same way on two frames running is turned once into a texture of
    // its own (sampled nearest, as the renderer turns) and then copied upright.
    uint32_t TurnedTexture(Slot& upright, int width, int height, double degrees, bool mirrored) {
        const TurnKey turn{upright.serial, static_cast<int>(std::lround(degrees * 100.0)), width,
                           height, mirrored};
        if (const auto it = turnedTextures.find(turn); it != turnedTextures.end()) {
            return it->second;
        }
        if (!IsSteady(turnsAsked, turn)) {
            return 0;
        }
        const double radians = degrees * (Mathf::PI / 180.0);
        const double c = std::fabs(std::cos(radians));
        const double s = std::fabs(std::sin(radians));
        const int boxWidth = static_cast<int>(std::ceil(width * c + height * s)) + 2;
        const int boxHeight = static_cast<int>(std::ceil(width * s + height * c)) + 2;
        if (boxWidth > MaxTextureSide || boxHeight > MaxTextureSide) {
            return 0;
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_TARGET, boxWidth, boxHeight);
        if (texture == nullptr) {
            return 0;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        if (SDL_SetRenderTarget(renderer, texture) != 0) {
            SDL_DestroyTexture(texture);
            return 0;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SetModulation(upright, Color32{});
        SDL_SetTextureBlendMode(upright.texture, SDL_BLENDMODE_NONE);
        const SDL_FRect target{static_cast<float>(boxWidth - width) * 0.5f,
                               static_cast<float>(boxHeight - height) * 0.5f,
                               static_cast<float>(width), static_cast<float>(height)};
        SDL_RenderCopyExF(renderer, upright.texture, nullptr, &target, degrees, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureBlendMode(upright.texture, upright.blend);
        std::unique_ptr<PictureRuns> runs =
            upright.runs != nullptr ? ReadRuns(boxWidth, boxHeight) : nullptr;
        SDL_SetRenderTarget(renderer, previous);
        SDL_SetRenderDrawBlendMode(renderer, drawBlend);
        const uint32_t id = Add(texture, boxWidth, boxHeight);
        slots[id - 1].runs = std::move(runs);
        slots[id - 1].isTurned = true;
        slots[id - 1].blend = upright.blend;
        SDL_SetTextureBlendMode(texture, upright.blend);
        turnedTextures.emplace(turn, id);
        return id;
    }

    // The render target's pixels as runs; null when they cannot be read.
    std::unique_ptr<PictureRuns> ReadRuns(int width, int height) {
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format);
        if (pixels == nullptr) {
            return nullptr;
        }
        std::unique_ptr<PictureRuns> runs =
            SDL_RenderReadPixels(renderer, nullptr, pixels->format->format, pixels->pixels,
                                 pixels->pitch) == 0
                ? PictureRuns::From(pixels, pixels->format->format)
                : nullptr;
        SDL_FreeSurface(pixels);
        return runs;
    }

    void DrawGeometry(Slot* slot, const RenderVertex* vertices, int vertexCount, const int* indices,
                      int indexCount) {
        if (indexCount <= 0) {
            return;
        }
        if (slot != nullptr) {
            SetModulation(*slot, Color32{});  // the vertices carry the colour
        }
        // Render textures and painted pictures change every frame, so only sprites, texts and
        // plain colours are worth a picture of their own.
        const bool blended =
            slot != nullptr ? slot->blend == SDL_BLENDMODE_BLEND : drawBlend == SDL_BLENDMODE_BLEND;
        if (steadyTriangles != nullptr && !drawsIntoTarget && blended &&
            (slot == nullptr || (!slot->isTarget && !slot->isPicture)) &&
            steadyTriangles->Draw(slot != nullptr ? slot->texture : nullptr,
                                  slot != nullptr ? slot->serial : 0, vertices, vertexCount,
                                  indices, indexCount, clipped ? &clip : nullptr, frame)) {
            return;
        }
        SDL_RenderGeometry(renderer, slot != nullptr ? slot->texture : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                           indexCount);
    }

    static void SetModulation(Slot& slot, Color32 color) {
        if (slot.modulation.r != color.r || slot.modulation.g != color.g ||
            slot.modulation.b != color.b) {
            SDL_SetTextureColorMod(slot.texture, color.r, color.g, color.b);
        }
        if (slot.modulation.a != color.a) {
            SDL_SetTextureAlphaMod(slot.texture, color.a);
        }
        slot.modulation = color;
    }

    // Draws the two triangles at `quad` (a, b, c, a, c, d, as the painter makes them) as one copy
    // of the whole texture when they are a rectangle, turned and mirrored any way, of one colour.
    // False, drawing nothing, for anything else.
    bool CopyQuad(Slot& slot, const RenderVertex* vertices, int vertexCount, const int* quad) {
        const int a = quad[0];
        const int c = quad[2];
        if (quad[3] != a || quad[4] != c || a < 0 || c < 0 || quad[1] < 0 || quad[5] < 0 ||
            a >= vertexCount || c >= vertexCount || quad[1] >= vertexCount ||
            quad[5] >= vertexCount) {
            return false;
        }
        // The corners by texture corner: index u + 2 v of (u, v) in {0, 1}.
        const RenderVertex* corner[4] = {};
        for (const int i : {a, quad[1], c, quad[5]}) {
            const RenderVertex& v = vertices[i];
            const bool u0 = v.uv.x == 0.0f;
            const bool v0 = v.uv.y == 0.0f;
            if ((!u0 && v.uv.x != 1.0f) || (!v0 && v.uv.y != 1.0f)) {
                return false;
            }
            const RenderVertex*& slotFor = corner[(u0 ? 0 : 1) + (v0 ? 0 : 2)];
            if (slotFor != nullptr) {
                return false;
            }
            slotFor = &v;
        }
        const Color32 color = corner[0]->color;
        for (const RenderVertex* v : corner) {
            if (v->color.r != color.r || v->color.g != color.g || v->color.b != color.b ||
                v->color.a != color.a) {
                return false;
            }
        }
        const Vector2 topLeft = corner[0]->position;
        Vector2 across = corner[1]->position - topLeft;  // the texture's x on screen
        const Vector2 down = corner[2]->position - topLeft;
        const float width = across.magnitude();
        const float height = down.magnitude();
        const Vector2 farCorner = corner[3]->position - (topLeft + across + down);
        if (width < 0.5f || height < 0.5f ||
            Mathf::Abs(Vector2::Dot(across, down)) > 1e-3f * width * height ||
            farCorner.sqrMagnitude() > 1e-4f) {
            return false;
        }
        // Screen y points down, so an unmirrored picture has its y a quarter turn clockwise of x.
        const bool mirrored = across.x * down.y - across.y * down.x < 0.0f;
        if (mirrored) {
            across = -across;
        }
        const double degrees = std::atan2(across.y, across.x) * (180.0 / Mathf::PI);
        const Vector2 centre = topLeft + (corner[1]->position - topLeft + down) * 0.5f;
        const bool upright = !mirrored && Mathf::Abs(static_cast<float>(degrees)) < 1e-3f;
        // The software renderer smooths a turned copy at twice the cost of the sharp one; a
        // turned sprite there is sampled nearest, as its triangles would be.
        if (upright == slot.sampledNearest) {
            slot.sampledNearest = !upright;
            SDL_SetTextureScaleMode(slot.texture, upright ? slot.scaleMode : SDL_ScaleModeNearest);
        }
        if (upright) {
            // Upright: a texture within a pixel of the shown size is copied pixel for pixel.
            SetModulation(slot, color);
            const int w = Mathf::Abs(width - static_cast<float>(slot.width)) < 1.0f
                              ? slot.width
                              : Mathf::RoundToInt(width);
            const int h = Mathf::Abs(height - static_cast<float>(slot.height)) < 1.0f
                              ? slot.height
                              : Mathf::RoundToInt(height);
            const SDL_Rect target{Mathf::RoundToInt(centre.x - static_cast<float>(w) * 0.5f),
                                  Mathf::RoundToInt(centre.y - static_cast<float>(h) * 0.5f), w, h};
            if (w != slot.width || h != slot.height || !BlitRuns(slot, color, target.x, target.y)) {
                SDL_RenderCopy(renderer, slot.texture, nullptr, &target);
            }
            return true;
        }
        // A target's picture changes every frame: a turned copy of it would show an old one.
        if (const uint32_t turnedId =
                slot.isTarget ? 0
                              : TurnedTexture(slot, Mathf::RoundToInt(width),
                                              Mathf::RoundToInt(height), degrees, mirrored)) {
            Slot& turned = slots[turnedId - 1];
            turned.lastUsed = frame;
            SetModulation(turned, color);
            const SDL_Rect target{
                Mathf::RoundToInt(centre.x - static_cast<float>(turned.width) * 0.5f),
                Mathf::RoundToInt(centre.y - static_cast<float>(turned.height) * 0.5f),
                turned.width, turned.height};
            if (!BlitRuns(turned, color, target.x, target.y)) {
                SDL_RenderCopy(renderer, turned.texture, nullptr, &target);
            }
            return true;
        }
        SetModulation(slot, color);
        const SDL_FRect target{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
        // Mirrored and turned half round is upside down (a reflection): a flip, with no turn.
        if (mirrored && Mathf::Abs(Mathf::Abs(static_cast<float>(degrees)) - 180.0f) < 1e-3f) {
            SDL_RenderCopyExF(renderer, slot.texture, nullptr, &target, 0.0, nullptr,
                              SDL_FLIP_VERTICAL);
            return true;
        }
        SDL_RenderCopyExF(renderer, slot.texture, nullptr, &target, degrees, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return true;
    }

    void Sweep() {
        std::erase_if(sizesAsked, [this](const auto& entry) { return entry.second + 1 < frame; });
        std::erase_if(turnsAsked, [this](const auto& entry) { return entry.second + 1 < frame; });
        std::erase_if(tintsAsked, [this](const auto& entry) { return entry.second + 1 < frame; });
        for (uint32_t id = 1; id <= slots.size(); ++id) {
            Slot& slot = slots[id - 1];
            if (slot.texture != nullptr && !slot.permanent &&
                slot.lastUsed + EvictAfterFrames < frame) {
                Release(id);
            } else if (slot.runs != nullptr && frame > EvictAfterFrames) {
                slot.runs->FreeUnusedSince(frame - EvictAfterFrames);
            }
        }
    }
};

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* picture)
    : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    SDL_RendererInfo info;
    impl_->copiesQuads =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (impl_->copiesQuads && picture != nullptr && picture->format->BytesPerPixel == 4) {
        impl_->picture = picture;
        impl_->steadyTriangles = std::make_unique<SteadyTriangles>(renderer, picture);
    }
    impl_->ttfReady = TTF_Init() == 0;
    if (!impl_->ttfReady) {
        Log::Error(std::string("Could not start SDL_ttf; texts will not show: ") + TTF_GetError());
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    for (Slot& slot : impl_->slots) {
        if (slot.texture != nullptr) {
            SDL_DestroyTexture(slot.texture);
        }
    }
    for (auto& [key, font] : impl_->fonts) {
        TTF_CloseFont(font);
    }
    if (impl_->ttfReady) {
        TTF_Quit();
    }
}

void SdlRenderBackend::GetOutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0) {
        width = 1;
        height = 1;
    }
}

void SdlRenderBackend::BeginFrame(Color clearColor) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    impl_->clipped = false;
    const Color32 c = Color32::From(clearColor);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(impl_->renderer);
    impl_->drawBlend = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(impl_->renderer, impl_->drawBlend);
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    impl_->clipped = false;
    SDL_RenderFlush(impl_->renderer);
    if (impl_->steadyTriangles != nullptr) {
        impl_->steadyTriangles->EndFrame(impl_->frame);
    }
    if (++impl_->frame % SweepEveryFrames == 0) {
        impl_->Sweep();
    }
}

// A streaming texture per picture, written again only when the picture has a new version.
TextureRef SdlRenderBackend::PictureTextureOf(const PictureTexture& picture) {
    Impl& impl = *impl_;
    const int width = picture.width();
    const int height = picture.height();
    if (picture.version() == 0 || width > MaxTextureSide || height > MaxTextureSide) {
        return {};
    }
    if (const auto it = impl.pictureTextures.find(picture.id()); it != impl.pictureTextures.end()) {
        const PictureSlot held = it->second;
        const Slot& slot = impl.slots[held.id - 1];
        if (slot.width == width && slot.height == height) {
            if (held.version != picture.version()) {
                SDL_UpdateTexture(slot.texture, nullptr, picture.rgba().data(), width * 4);
                it->second.version = picture.version();
            }
            return impl.Use(held.id);
        }
        impl.Release(held.id);
    }
    SDL_Texture* texture = SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
        return {};
    }
    SDL_UpdateTexture(texture, nullptr, picture.rgba().data(), width * 4);
    const uint32_t id = impl.Add(texture, width, height);
    Slot& slot = impl.slots[id - 1];
    slot.isPicture = true;
    slot.pictureId = picture.id();
    impl.pictureTextures[picture.id()] = {id, picture.version()};
    return impl.Use(id);
}

// A texture of the render texture's size made once; the camera's pass draws into it and the
// picture's pass draws with it.
bool SdlRenderBackend::BeginTarget(const RenderTexture& target, Color clearColor) {
    Impl& impl = *impl_;
    uint32_t id = 0;
    if (const auto it = impl.targetTextures.find(target.id()); it != impl.targetTextures.end()) {
        id = it->second;
    } else {
        SDL_Texture* texture =
            SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              target.width(), target.height());
        if (texture == nullptr) {
            Log::Error(std::string("Could not make a render texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        id = impl.Add(texture, target.width(), target.height());
        Slot& slot = impl.slots[id - 1];
        slot.isTarget = true;
        slot.targetId = target.id();
        impl.targetTextures.emplace(target.id(), id);
    }
    Slot& slot = impl.slots[id - 1];
    if (SDL_SetRenderTarget(impl.renderer, slot.texture) != 0) {
        return false;
    }
    slot.lastUsed = impl.frame;
    slot.hasPicture = true;
    impl.drawsIntoTarget = true;
    impl.clipped = false;
    SDL_RenderSetClipRect(impl.renderer, nullptr);
    const Color32 c = Color32::From(clearColor);
    SDL_SetRenderDrawColor(impl.renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(impl.renderer);
    return true;
}

void SdlRenderBackend::EndTarget() {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderTarget(impl_->renderer, nullptr);
    impl_->drawsIntoTarget = false;
    impl_->clipped = false;
}

TextureRef SdlRenderBackend::TargetTexture(const RenderTexture& target) {
    Impl& impl = *impl_;
    const auto it = impl.targetTextures.find(target.id());
    if (it == impl.targetTextures.end() || !impl.slots[it->second - 1].hasPicture) {
        return {};
    }
    return impl.Use(it->second);
}

TextureRef SdlRenderBackend::SpriteTexture(const Sprite& sprite, int width, int height) {
    Impl& impl = *impl_;
    if (!sprite) {
        return {};
    }
    if (sprite.isMissing() || impl.brokenSprites.contains(sprite.id())) {
        return impl.PlaceholderSized(width, height);
    }
    const Vector2 native = sprite.pixelSize();
    const uint64_t spriteBits = static_cast<uint64_t>(sprite.id()) << 32;
    uint32_t step = NativeSizeStep;
    float scale = 1.0f;
    if (sprite.format() == SpriteFormat::Svg) {
        const float wanted =
            Mathf::Max(static_cast<float>(width) / native.x, static_cast<float>(height) / native.y);
        const bool fits = width > 0 && height > 0 && width <= MaxTextureSide &&
                          height <= MaxTextureSide && native.x * wanted <= MaxTextureSide &&
                          native.y * wanted <= MaxTextureSide;
        const uint64_t exactKey = spriteBits | ExactSizeBit | static_cast<uint64_t>(width) << 16 |
                                  static_cast<uint64_t>(height);
        if (fits) {
            if (const auto it = impl.spriteTextures.find(exactKey);
                it != impl.spriteTextures.end()) {
                return impl.Use(it->second);
            }
        }
        if (fits && impl.IsSteady(impl.sizesAsked, exactKey)) {
            scale = wanted;
            step = static_cast<uint32_t>(exactKey);
        } else {
            int k = ScaleStep(Mathf::Max(wanted, 1.0f / Mathf::Max(native.x, native.y)));
            while (k > -64 && Mathf::Max(native.x, native.y) * StepScale(k) > MaxTextureSide) {
                --k;
            }
            scale = StepScale(k);
            step = static_cast<uint32_t>(k + 1024);
        }
    }
    const uint64_t key = spriteBits | step;
    if (const auto it = impl.spriteTextures.find(key); it != impl.spriteTextures.end()) {
        return impl.Use(it->second);
    }
    SDL_Surface* surface = impl.Rasterise(sprite, Mathf::Max(1, Mathf::CeilToInt(native.x * scale)),
                                          Mathf::Max(1, Mathf::CeilToInt(native.y * scale)));
    const uint32_t id = surface != nullptr ? impl.FromSurface(surface) : 0;
    if (id == 0) {
        return impl.PlaceholderSized(width, height);
    }
    impl.slots[id - 1].spriteKey = key;
    impl.spriteTextures.emplace(key, id);
    return impl.Use(id);
}

TextureRef SdlRenderBackend::TextTexture(const Font& font, int pixelSize, std::string_view text,
                                         int wrapWidth, TextAlignment alignment) {
    Impl& impl = *impl_;
    if (text.empty() || pixelSize <= 0) {
        return {};
    }
    impl.key.clear();
    impl.key += std::to_string(font.id());
    impl.key += '/';
    impl.key += std::to_string(pixelSize);
    impl.key += '/';
    impl.key += std::to_string(wrapWidth);
    impl.key += '/';
    impl.key += static_cast<char>('0' + static_cast<int>(alignment));
    impl.key += '/';
    impl.key.append(text);
    if (const auto it = impl.textTextures.find(impl.key); it != impl.textTextures.end()) {
        return impl.Use(it->second);
    }
    TTF_Font* face = impl.FontAt(font, pixelSize);
    if (face == nullptr) {
        // Magenta bars where the text would be.
        const float chars = static_cast<float>(text.size());
        return impl.PlaceholderSized(Mathf::CeilToInt(0.6f * static_cast<float>(pixelSize) * chars),
                                     Mathf::CeilToInt(1.2f * static_cast<float>(pixelSize)));
    }
    impl.text.assign(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (ContainsRightToLeft(text)) {
        surface = RenderBidiText(face, text, wrapWidth, alignment);
    } else if (wrapWidth <= 0 && impl.text.find('\n') == std::string::npos) {
        surface = TTF_RenderUTF8_Blended(face, impl.text.c_str(), white);
    } else {
        TTF_SetFontWrappedAlign(face, alignment == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_LEFT);
        surface = TTF_RenderUTF8_Blended_Wrapped(face, impl.text.c_str(), white,
                                                 static_cast<Uint32>(Mathf::Max(wrapWidth, 0)));
    }
    if (surface == nullptr) {
        return {};  // nothing visible (only spaces or line breaks)
    }
    const uint32_t id = impl.FromSurface(surface);
    if (id == 0) {
        return {};
    }
    Slot& slot = impl.slots[id - 1];
    slot.isText = true;
    slot.textKey = impl.key;
    impl.textTextures.emplace(impl.key, id);
    return impl.Use(id);
}

Vector2 SdlRenderBackend::MeasureText(const Font& font, int pixelSize, std::string_view text,
                                      int wrapWidth) {
    const TextureRef texture = TextTexture(font, pixelSize, text, wrapWidth, TextAlignment::Left);
    return {static_cast<float>(texture.width), static_cast<float>(texture.height)};
}

void SdlRenderBackend::DrawTriangles(TextureRef texture, const RenderVertex* vertices,
                                     int vertexCount, const int* indices, int indexCount,
                                     BlendMode blend) {
    Impl& impl = *impl_;
    const SDL_BlendMode mode = ToSdl(blend);
    Slot* slot = nullptr;
    if (texture.id != 0 && texture.id <= impl.slots.size() &&
        impl.slots[texture.id - 1].texture != nullptr) {
        slot = &impl.slots[texture.id - 1];
        if (slot->blend != mode) {
            SDL_SetTextureBlendMode(slot->texture, mode);
            slot->blend = mode;
        }
    } else if (impl.drawBlend != mode) {
        SDL_SetRenderDrawBlendMode(impl.renderer, mode);
        impl.drawBlend = mode;
    }
    if (slot == nullptr || !impl.copiesQuads) {
        impl.DrawGeometry(slot, vertices, vertexCount, indices, indexCount);
        return;
    }
    // Whole-picture quads become copies, the triangles between them geometry, in their order.
    int pending = 0;
    int at = 0;
    while (at + 6 <= indexCount) {
        if (impl.CopyQuad(*slot, vertices, vertexCount, indices + at)) {
            impl.DrawGeometry(slot, vertices, vertexCount, indices + pending, at - pending);
            at += 6;
            pending = at;
        } else {
            at += 3;
        }
    }
    impl.DrawGeometry(slot, vertices, vertexCount, indices + pending, indexCount - pending);
}

void SdlRenderBackend::SetClipRect(const Rect* pixels) {
    impl_->clipped = pixels != nullptr;
    if (pixels == nullptr) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    const int x0 = Mathf::FloorToInt(pixels->xMin());
    const int y0 = Mathf::FloorToInt(pixels->yMin());
    const int x1 = Mathf::CeilToInt(pixels->xMax());
    const int y1 = Mathf::CeilToInt(pixels->yMax());
    const SDL_Rect rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    impl_->clip = rect;
    SDL_RenderSetClipRect(impl_->renderer, &rect);
}

bool SdlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    GetOutputSize(width, height);
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                             width * 4) != 0) {
        Log::Error(std::string("Could not read the picture back: ") + SDL_GetError());
        return false;
    }
    return true;
}

int SdlRenderBackend::textureCount() const {
    return static_cast<int>(impl_->slots.size() - impl_->freeSlots.size());
}

}  // namespace stage
