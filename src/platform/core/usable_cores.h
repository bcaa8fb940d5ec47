#pragma once
// How many cores the process may run on: the CPUs its affinity allows (taskset, a container's
// cpuset), fewer where a cgroup's CPU quota gives it less time than that, never fewer than one.
// The background jobs size their pool from it, so a game pinned to one core does not run four
// workers that take turns with the main thread.
// The browser's form gives one: its jobs run on the page's main thread.

namespace velmora {

// The cores the calling thread may use now (affinity and quota), at least one.
unsigned UsableCores();

}  // namespace velmora
