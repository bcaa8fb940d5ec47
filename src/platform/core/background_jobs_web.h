#pragma once
// The browser's background jobs run on the main thread, between frames: the page's main loop
// hands them a slice of each frame.
#include <chrono>

#include "platform/core/background_jobs.h"

namespace velmora {

// Runs posted jobs until budget is spent, and at least one if any is waiting.
void RunBackgroundJobsSlice(std::chrono::steady_clock::duration budget);

}  // namespace velmora
