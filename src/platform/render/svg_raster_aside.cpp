// Desktop form: the background jobs that ask are on worker threads already, and draw themselves.
#include "platform/render/svg_raster_aside.h"

namespace velmora {

bool RasteriseAside(const std::string&, int, int, std::function<void(SvgRaster)>) { return false; }

}  // namespace velmora
