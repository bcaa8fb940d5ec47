/*
 * Formats the last frame's record as one line of text and draws it on a translucent box near the
 * top-left corner, scaled with the output height.
 */
#include "app/frame_overlay.h"

#include <algorithm>
#include <cstdio>

namespace velmora {
namespace {

constexpr float MARGIN = 8;
constexpr float TEXT_SHARE_OF_HEIGHT = 0.025f;  // readable from 720 to 2160 lines
constexpr Rgba BOX{0, 0, 0, 0.65f};
constexpr Rgba INK{1, 1, 0.6f, 1};

}  // namespace

void DrawFrameOverlay(Renderer& renderer, const FrameRecord& last) {
    char text[160];
    std::snprintf(text, sizeof text, "%.1f ms  update %.1f  draw %.1f  present %.1f%s",
                  last.totalMs, last.updateMs, last.renderMs, last.presentMs,
                  last.loading ? "  loading" : "");
    // At 1080 lines the text is 27 pixels high; below 560 lines the floor of 14 takes over.
    float size = std::max(14.0f, float(renderer.OutputHeight()) * TEXT_SHARE_OF_HEIGHT);
    PixelRect box{MARGIN, MARGIN, size * 22, size * 1.6f};
    // A clip left by the scene's drawing could cut the box off.
    renderer.SetClip(std::nullopt);
    renderer.DrawRect(box, BOX);
    TextStyle style;
    style.sizePx = size;
    style.color = INK;
    style.align = TextAlign::Left;
    renderer.DrawText(text, {box.x + size / 2, box.y, box.w - size, box.h}, style);
}

}  // namespace velmora
