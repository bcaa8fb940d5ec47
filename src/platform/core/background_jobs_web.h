#pragma once
// The browser's background jobs run on the main thread, between frames: the page's main loop
// hands them a slice of each frame.
#include <chrono>
#include <functional>

#include "platform/core/background_jobs.h"

namespace velmora {

// Runs posted jobs until budget is spent, and at least one if any is waiting. After a frame that
// already took long (frameWasLong) the jobs wait for the next frame, unless they waited after the
// frame before too: so a photo's encoding is not added to the frame that read it back, and the
// queue still moves at least every other frame.
void RunBackgroundJobsSlice(std::chrono::steady_clock::duration budget, bool frameWasLong = false);

// Called after each job that ran, slices and WaitIdle alike; none by default. Jobs are where
// files get written (photos, the reminder), so the page's start (main_web.cpp) has the browser's
// copy of the data folder follow.
void SetAfterEachBackgroundJob(std::function<void()> hook);

}  // namespace velmora
