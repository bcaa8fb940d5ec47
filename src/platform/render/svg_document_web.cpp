// Browser form of the SVG documents: drawn by resvg (npm's @resvg/resvg-wasm, loaded by the page
// before the game starts and called synchronously), so the art looks as librsvg draws it on the
// desktop. resvg scales a picture by its width; the few rows a rounding may add or miss are
// taken from the nearest row, which keeps the desktop's "stretched to width x height".
#include <emscripten.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/svg_cost.h"
#include "platform/render/svg_document.h"

namespace velmora {

struct SvgDocument::Handle {
    std::string text;
};

namespace {

// The picture's declared size into size[0], size[1]; 0 with the reason kept for SvgError.
EM_JS(int, velmora_svg_size, (const char* text, int length, double* size), {
    try {
        const svg = new Module.resvg.Resvg(UTF8ToString(text, length));
        HEAPF64[size >> 3] = svg.width;
        HEAPF64[(size >> 3) + 1] = svg.height;
        svg.free();
        return 1;
    } catch (e) {
        Module.velmoraSvgError = String(e && e.message ? e.message : e);
        return 0;
    }
});

// Premultiplied RGBA bytes, width x height, into rgba; 0 with the reason kept on failure.
EM_JS(int, velmora_svg_render, (const char* text, int length, int width, int height, int rgba), {
    try {
        const svg = new Module.resvg.Resvg(UTF8ToString(text, length),
                                           {fitTo : {mode : 'width', value : width}});
        const image = svg.render();
        const pixels = image.pixels;
        const drawnWidth = image.width;
        const drawnHeight = image.height;
        image.free();
        svg.free();
        const rowBytes = Math.min(width, drawnWidth) * 4;
        for (let y = 0; y < height; y++) {
            const from = Math.min(drawnHeight - 1, Math.floor(y * drawnHeight / height));
            HEAPU8.set(pixels.subarray(from * drawnWidth * 4, from * drawnWidth * 4 + rowBytes),
                       rgba + y * width * 4);
        }
        return 1;
    } catch (e) {
        Module.velmoraSvgError = String(e && e.message ? e.message : e);
        return 0;
    }
});

EM_JS(void, velmora_svg_error, (char* out, int capacity),
      { stringToUTF8(Module.velmoraSvgError || 'unknown error', out, capacity); });

std::string SvgError() {
    char text[512];
    velmora_svg_error(text, sizeof text);
    return text;
}

// resvg gives premultiplied RGBA bytes; the renderer wants straight 0xAARRGGBB words.
void ToStraightArgb(const std::vector<uint8_t>& rgba, SvgRaster& out) {
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        uint32_t a = p[3];
        if (a == 0) continue;
        uint32_t r = (p[0] * 255u + a / 2) / a;
        uint32_t g = (p[1] * 255u + a / 2) / a;
        uint32_t b = (p[2] * 255u + a / 2) / a;
        out.argb[i] =
            (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
    }
}

}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<Handle> h, double w, double hgt)
    : handle(std::move(h)),
      exactWidth(w),
      exactHeight(hgt),
      width(std::max(1, int(std::lround(w)))),
      height(std::max(1, int(std::lround(hgt)))) {}

SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::Load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot read the file";
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    std::ostringstream text;
    text << in.rdbuf();
    handle->text = text.str();
    if (std::string costly = CheckSvgCost(handle->text); !costly.empty()) {
        error = file + ": " + costly;
        return nullptr;
    }
    double size[2] = {0, 0};
    if (!velmora_svg_size(handle->text.data(), int(handle->text.size()), size)) {
        error = file + ": " + SvgError();
        return nullptr;
    }
    if (size[0] <= 0 || size[1] <= 0) {
        error = file + ": no width/height in pixels and no viewBox";
        return nullptr;
    }
    if (!(size[0] <= MAX_DECLARED_SIDE && size[1] <= MAX_DECLARED_SIDE)) {
        error = file + ": it declares " + std::to_string(size[0]) + " x " +
                std::to_string(size[1]) + " pixels, more than " +
                std::to_string(int(MAX_DECLARED_SIDE)) + " a side";
        return nullptr;
    }
    return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), size[0], size[1]));
}

bool SvgDocument::Rasterise(int targetWidth, int targetHeight, SvgRaster& out,
                            std::string& error) const {
    if (int64_t(targetWidth) * targetHeight > MAX_RASTER_PIXELS) {
        error = "a " + std::to_string(targetWidth) + "x" + std::to_string(targetHeight) +
                " raster is more than the game draws";
        return false;
    }
    if (targetWidth <= 0 || targetHeight <= 0) {
        error = "cannot make a " + std::to_string(targetWidth) + "x" +
                std::to_string(targetHeight) + " raster";
        return false;
    }
    std::vector<uint8_t> rgba(size_t(targetWidth) * targetHeight * 4, 0);
    if (!velmora_svg_render(handle->text.data(), int(handle->text.size()), targetWidth,
                            targetHeight, int(reinterpret_cast<uintptr_t>(rgba.data())))) {
        error = SvgError();
        return false;
    }
    out.width = targetWidth;
    out.height = targetHeight;
    out.argb.assign(size_t(targetWidth) * targetHeight, 0);
    ToStraightArgb(rgba, out);
    return true;
}

// resvg draws the whole picture whatever part is wanted: a band is cut from it.
bool SvgDocument::RasteriseRows(int targetWidth, int targetHeight, int firstRow, int rowCount,
                                uint32_t* rows, std::string& error) const {
    SvgRaster whole;
    if (!Rasterise(targetWidth, targetHeight, whole, error)) return false;
    std::memcpy(rows, whole.argb.data() + size_t(firstRow) * targetWidth,
                size_t(rowCount) * targetWidth * 4);
    return true;
}

bool SvgDocument::BandsCostTheirShare() { return false; }

}  // namespace velmora
