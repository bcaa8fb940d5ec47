#pragma once
// The background workers run below the main thread, so on a machine with fewer cores than
// threads the frame being drawn always comes first and the jobs take the time left over.
namespace velmora {

// Lowers the calling thread's priority to WORKER_NICENESS above the process's (Linux: the
// thread's nice value); nothing where threads have no priority of their own.
void RunBelowMainThread();
// The calling thread's nice value (0 where there is none), for tests and the state dump.
int ThreadNiceness();

// A weight of about a tenth of the main thread's under Linux's scheduler: a worker takes about
// 10 % of a core the main thread wants, and every core the main thread leaves idle.
constexpr int WORKER_NICENESS = 10;

}  // namespace velmora
