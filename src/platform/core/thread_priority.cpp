// Desktop (Linux) form of the workers' priority: a per-thread nice value.
#include "platform/core/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmora {

int ThreadNiceness() {
    errno = 0;
    int nice = getpriority(PRIO_PROCESS, id_t(gettid()));
    return errno == 0 ? nice : 0;
}

void RunBelowMainThread() {
    // Linux gives each thread its own nice value: setpriority on the thread's id.
    setpriority(PRIO_PROCESS, id_t(gettid()), std::min(19, ThreadNiceness() + WORKER_NICENESS));
}

}  // namespace velmora
