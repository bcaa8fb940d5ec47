#include "platform/render/scaled_copies.h"

namespace velmora {

ScaledCopies::~ScaledCopies() {
    for (Copy& copy : copies) SDL_DestroyTexture(copy.texture);
}

SDL_Texture* ScaledCopies::Get(const std::string& path, SDL_Texture* source, int width,
                               int height) {
    if (width <= 0 || height <= 0 || width * height > MAX_PIXELS) return nullptr;
    int sourceWidth = 0, sourceHeight = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sourceWidth, &sourceHeight);
    // The raster's own size is in the key: another step of the same art is another picture.
    std::string key = path + '\n' + std::to_string(sourceWidth) + 'x' +
                      std::to_string(sourceHeight) + '>' + std::to_string(width) + 'x' +
                      std::to_string(height);
    if (auto found = byKey.find(key); found != byKey.end()) {
        copies.splice(copies.begin(), copies, found->second);
        return copies.front().texture;
    }
    SDL_Texture* texture = Make(source, width, height);
    if (!texture) return nullptr;
    copies.push_front({key, texture, size_t(width) * height * 4});
    byKey[key] = copies.begin();
    bytes += copies.front().bytes;
    while (bytes > BUDGET_BYTES && copies.size() > 1) {
        bytes -= copies.back().bytes;
        SDL_DestroyTexture(copies.back().texture);
        byKey.erase(copies.back().key);
        copies.pop_back();
    }
    return texture;
}

SDL_Texture* ScaledCopies::Make(SDL_Texture* source, int width, int height) {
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
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &blend);

    SDL_SetRenderTarget(renderer, copy);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, source, nullptr, nullptr);

    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

}  // namespace velmora
