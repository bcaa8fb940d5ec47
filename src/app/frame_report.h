#pragma once
// Sums a frame log (--frame-log) by scene: how many frames, the median, 99th percentile and
// longest total_ms, and how many frames went over 16.7 and 33 ms. build/frame_report prints it.
#include <iosfwd>
#include <string>
#include <vector>

namespace velmora {

struct SceneFigures {
    std::string scene;
    int frames = 0;
    int loadingFrames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    double maxLoadingMs = 0;  // the longest frame of the scene's loads
    int over16 = 0;           // frames over 16.7 ms (a missed 60 Hz refresh)
    int over33 = 0;           // frames over 33 ms (a visible hitch)
};

// Scenes in the order they first appear; error names the line when one cannot be read.
std::vector<SceneFigures> SummariseFrameLog(std::istream& log, std::string& error);
// A table; with memcpyMs > 0 the medians are also given as multiples of it.
std::string FormatFrameReport(const std::vector<SceneFigures>& scenes, double memcpyMs);

}  // namespace velmora
