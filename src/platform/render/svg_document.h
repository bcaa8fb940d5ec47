#pragma once
// One parsed SVG file. Parsing happens once; rasterising at any size reuses the parsed document.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

// Pixels as 32-bit words 0xAARRGGBB, straight (not premultiplied) alpha, rows top to bottom.
struct SvgRaster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

class SvgDocument {
  public:
    // The largest size a picture may declare, a side: past it every raster of it would be a
    // stretch of a picture no screen shows, and its size no longer fits the arithmetic.
    static constexpr double MAX_DECLARED_SIDE = 16384;
    // The most pixels one raster may have (a 4096 x 4096 picture); a bigger one is refused.
    static constexpr int64_t MAX_RASTER_PIXELS = int64_t(4096) * 4096;

    // Parses the file; on failure returns null and sets error to the file and what was wrong
    // (a declared size past MAX_DECLARED_SIDE included).
    static std::unique_ptr<SvgDocument> Load(const std::string& file, std::string& error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The size the picture declares (width/height in px, else its viewBox), at least 1 x 1.
    int Width() const { return width; }
    int Height() const { return height; }

    // Draws the whole picture stretched to width x height; false with error set on failure.
    bool Rasterise(int targetWidth, int targetHeight, SvgRaster& out, std::string& error) const;
    // Draws rows firstRow .. firstRow + rowCount - 1 of that raster into rows (rowCount rows of
    // targetWidth words), the same pixels the whole raster has there; so a large picture can
    // be drawn in bands at the same time, each band by its own parsed document.
    bool RasteriseRows(int targetWidth, int targetHeight, int firstRow, int rowCount,
                       uint32_t* rows, std::string& error) const;
    // Whether a band costs about its share of the whole raster (where it does not, the whole
    // picture is drawn for each band, and splitting it only adds work).
    static bool BandsCostTheirShare();

  private:
    struct Handle;
    SvgDocument(std::unique_ptr<Handle> handle, double width, double height);

    std::unique_ptr<Handle> handle;
    double exactWidth;
    double exactHeight;
    int width;
    int height;
};

}  // namespace velmora
