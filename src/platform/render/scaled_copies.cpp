/*
 * Scales rasters once into textures of their drawn size and hands the same textures out again on
 * later draws. Get and GetFaded build a key, look it up with Find, and on a miss render the copy
 * with Make and store it with Keep, which drops the least recently used ones past the budget.
 * GetFaded builds on the plain copy from Get, so one request can add two entries. The cache owns
 * what it returns, and a later request may destroy it, so a texture should be drawn before the
 * next one is asked for.
 */
#include "platform/render/scaled_copies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora {

ScaledCopies::~ScaledCopies() {
    for (Copy& copy : copies) SDL_DestroyTexture(copy.texture);
}

namespace {

// A 64x64 raster drawn at 32x48 gives its path, a newline and 64x64>32x48.
std::string SizeKey(const std::string& path, SDL_Texture* source, int width, int height) {
    int sourceWidth = 0, sourceHeight = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sourceWidth, &sourceHeight);
    // The raster's own size is in the key: another step of the same art is another picture.
    return path + '\n' + std::to_string(sourceWidth) + 'x' + std::to_string(sourceHeight) + '>' +
           std::to_string(width) + 'x' + std::to_string(height);
}

}  // namespace

int ScaledCopies::FadeLevel(float alpha) {
    // 0.3 gives 4.8 and so step 5; 0.01 rounds to 0 and is raised to step 1.
    return std::clamp(int(std::lround(alpha * FADE_LEVELS)), 1, FADE_LEVELS);
}

SDL_Texture* ScaledCopies::Get(const std::string& path, SDL_Texture* source, int width,
                               int height) {
    // Widened to 64 bits before multiplying, so a huge size cannot overflow and slip under the
    // limit.
    if (width <= 0 || height <= 0 || int64_t(width) * height > MAX_PIXELS) return nullptr;
    std::string key = SizeKey(path, source, width, height);
    if (SDL_Texture* found = Find(key)) return found;
    SDL_Texture* texture = Make(source, width, height, 255);
    // A failure is not remembered, so the next request tries again.
    if (texture) Keep(key, texture, width, height);
    return texture;
}

SDL_Texture* ScaledCopies::GetFaded(const std::string& path, SDL_Texture* source, int width,
                                    int height, int fadeLevel) {
    if (width <= 0 || height <= 0 || int64_t(width) * height > MAX_FADED_PIXELS) return nullptr;
    // The suffix keeps each fade step apart from the plain copy and from the other steps.
    std::string key = SizeKey(path, source, width, height) + '*' + std::to_string(fadeLevel);
    if (SDL_Texture* found = Find(key)) return found;
    // Faded from the one-to-one copy, so it is that copy's pixels, only fainter.
    int sourceWidth = 0, sourceHeight = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sourceWidth, &sourceHeight);
    bool sameSize = sourceWidth == width && sourceHeight == height;
    SDL_Texture* whole = sameSize ? source : Get(path, source, width, height);
    if (!whole) return nullptr;
    // Rounds to the nearest: step 8 gives (2040 + 8) / 16 = 128, step 16 gives 255.
    Uint8 alpha = Uint8((fadeLevel * 255 + FADE_LEVELS / 2) / FADE_LEVELS);
    SDL_Texture* texture = Make(whole, width, height, alpha);
    if (texture) Keep(key, texture, width, height);
    return texture;
}

SDL_Texture* ScaledCopies::Find(const std::string& key) {
    auto found = byKey.find(key);
    if (found == byKey.end()) return nullptr;
    // Splicing moves the node without invalidating its iterator, so byKey stays right.
    copies.splice(copies.begin(), copies, found->second);
    return copies.front().texture;
}

void ScaledCopies::Keep(const std::string& key, SDL_Texture* texture, int width, int height) {
    // Four bytes a pixel: a copy of 2048 x 2048 counts 16 MiB, so four of them fill the budget.
    // The key must not be stored yet, which the callers ensure by trying Find first.
    copies.push_front({key, texture, size_t(width) * height * 4});
    byKey[key] = copies.begin();
    bytes += copies.front().bytes;
    // The copy just kept stays, so the caller's texture lives at least until the next Keep.
    while (bytes > BUDGET_BYTES && copies.size() > 1) {
        bytes -= copies.back().bytes;
        SDL_DestroyTexture(copies.back().texture);
        // Erased before pop_back, since the key is read from the node itself.
        byKey.erase(copies.back().key);
        copies.pop_back();
    }
}

SDL_Texture* ScaledCopies::Make(SDL_Texture* source, int width, int height, Uint8 alpha) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    // The frame being drawn goes on after the copy: its target and clip come back as they were.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The source is shared with ordinary draws, so its tint, alpha and blend mode are saved here
    // and put back after the copy.
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);

    SDL_SetRenderTarget(renderer, copy);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, alpha);
    // Blending onto transparent black would darken translucent colours now and again at the draw;
    // without it, colour and alpha are written as they are.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, source, nullptr, nullptr);

    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer, target);
    // Set after the target, because the clip applies to the target that is current.
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

}  // namespace velmora
