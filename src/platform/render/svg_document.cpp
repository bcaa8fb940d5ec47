/*
 * Loads an SVG file with librsvg and draws it through cairo into straight-alpha 0xAARRGGBB words.
 * Load checks the text's cost, parses the file and settles its declared size, so a document that
 * exists has a parsed handle and a positive size to scale from. Rasterise bounds the pixel count
 * and hands the whole height to RasteriseRows, which draws any band of rows and is also called
 * directly for pictures split into bands.
 */
#include "platform/render/svg_document.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/svg_cost.h"

namespace velmora {

// Owns one reference to the librsvg handle, so each early return in Load releases it.
struct SvgDocument::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

namespace {

// Takes over the error: the text is copied out before the error is freed, so the caller must not
// use it again.
std::string TakeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

// Width and height in pixels: the declared size where it has absolute units, else the viewBox.
bool DeclaredSize(RsvgHandle* rsvg, double& width, double& height) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(rsvg, &width, &height) && width > 0 &&
        height > 0) {
        return true;
    }
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(rsvg, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                         &viewBox);
    // Zero or negative sides are refused because RasteriseRows divides by them.
    if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0) return false;
    width = viewBox.width;
    height = viewBox.height;
    return true;
}

// Cairo keeps premultiplied alpha; SDL's software blending wants it straight.
void Unpremultiply(const unsigned char* data, int stride, int width, int height, uint32_t* out) {
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and belongs to cairo; the output rows are packed at width words
        // each.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint32_t* dst = out + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0 || a == 255) {
                dst[x] = a == 0 ? 0 : p;
                continue;
            }
            // Adding a / 2 rounds to nearest: alpha 128 with a stored 64 gives (16320 + 64) / 128
            // = 128. A channel equal to alpha gives 255, so premultiplied input stays within its
            // byte.
            uint32_t r = (((p >> 16) & 0xff) * 255 + a / 2) / a;
            uint32_t g = (((p >> 8) & 0xff) * 255 + a / 2) / a;
            uint32_t b = ((p & 0xff) * 255 + a / 2) / a;
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

// The exact size is kept for scaling; the rounded one is at least 1, so a width of 0.3 reports 1.
SvgDocument::SvgDocument(std::unique_ptr<Handle> h, double w, double hgt)
    : handle(std::move(h)),
      exactWidth(w),
      exactHeight(hgt),
      width(std::max(1, int(std::lround(w)))),
      height(std::max(1, int(std::lround(hgt)))) {}

// Defined here because unique_ptr needs the complete Handle to delete it.
SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::Load(const std::string& file, std::string& error) {
    // Counted before librsvg sees it: a picture that fans out through <use> would hold it for
    // minutes.
    {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (std::string costly = CheckSvgCost(text); !costly.empty()) {
            error = file + ": " + costly;
            return nullptr;
        }
    }
    GError* gerror = nullptr;
    auto handle = std::make_unique<Handle>();
    handle->rsvg = rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!handle->rsvg) {
        error = file + ": " + TakeMessage(gerror);
        return nullptr;
    }
    double w = 0, h = 0;
    if (!DeclaredSize(handle->rsvg, w, h)) {
        error = file + ": no width/height in pixels and no viewBox";
        return nullptr;
    }
    // Negated so that a NaN side, which passes the viewBox test, is refused too.
    if (!(w <= MAX_DECLARED_SIDE && h <= MAX_DECLARED_SIDE)) {
        error = file + ": it declares " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, more than " + std::to_string(int(MAX_DECLARED_SIDE)) + " a side";
        return nullptr;
    }
    return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), w, h));
}

bool SvgDocument::Rasterise(int targetWidth, int targetHeight, SvgRaster& out,
                            std::string& error) const {
    // Widened before multiplying, since 65536 x 65536 would overflow an int; exactly 4096 x 4096
    // still passes.
    if (int64_t(targetWidth) * targetHeight > MAX_RASTER_PIXELS) {
        error = "a " + std::to_string(targetWidth) + "x" + std::to_string(targetHeight) +
                " raster is more than the game draws";
        return false;
    }
    // A negative side gives an empty buffer here, and cairo then refuses the surface. Drawing into
    // a local leaves out untouched on failure.
    std::vector<uint32_t> argb(size_t(std::max(targetWidth, 0)) * std::max(targetHeight, 0));
    if (!RasteriseRows(targetWidth, targetHeight, 0, targetHeight, argb.data(), error))
        return false;
    out.width = targetWidth;
    out.height = targetHeight;
    out.argb = std::move(argb);
    return true;
}

bool SvgDocument::RasteriseRows(int targetWidth, int targetHeight, int firstRow, int rowCount,
                                uint32_t* rows, std::string& error) const {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, targetWidth, rowCount);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a " + std::to_string(targetWidth) + "x" +
                std::to_string(targetHeight) + " raster";
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    // A whole-pixel shift: the band's pixels are the whole raster's, row for row.
    cairo_translate(cr, 0, -firstRow);
    // Set after the shift, so it applies to the picture first: with scale 2 and firstRow 250,
    // picture y 125 becomes 250, then row 0.
    cairo_scale(cr, targetWidth / exactWidth, targetHeight / exactHeight);
    RsvgRectangle viewport{0, 0, exactWidth, exactHeight};
    GError* gerror = nullptr;
    bool drawn = rsvg_handle_render_document(handle->rsvg, cr, &viewport, &gerror);
    cairo_destroy(cr);
    if (drawn) {
        // Cairo requires a flush before its pixels are read directly.
        cairo_surface_flush(surface);
        Unpremultiply(cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface), targetWidth, rowCount, rows);
    } else {
        error = TakeMessage(gerror);
    }
    cairo_surface_destroy(surface);
    return drawn;
}

// BandCount splits on this: 1920 x 1080 is 2,073,600 pixels, which over 800,000 makes two bands.
bool SvgDocument::BandsCostTheirShare() { return true; }

}  // namespace velmora
