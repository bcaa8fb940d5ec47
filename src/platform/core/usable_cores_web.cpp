// Browser form of the usable cores: the page's jobs share its main thread.
#include "platform/core/usable_cores.h"

namespace velmora {

unsigned UsableCores() { return 1; }

}  // namespace velmora
