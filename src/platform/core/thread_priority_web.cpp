// Browser form of the workers' priority: the page's jobs run on its main thread, between frames.
#include "platform/core/thread_priority.h"

namespace velmora {

void RunBelowMainThread() {}
int ThreadNiceness() { return 0; }

}  // namespace velmora
