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
    // Parses the file; on failure returns null and sets error to the file and what was wrong.
    static std::unique_ptr<SvgDocument> Load(const std::string& file, std::string& error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The size the picture declares (width/height in px, else its viewBox), at least 1 x 1.
    int Width() const { return width; }
    int Height() const { return height; }

    // Draws the whole picture stretched to width x height; false with error set on failure.
    bool Rasterise(int targetWidth, int targetHeight, SvgRaster& out, std::string& error) const;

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
