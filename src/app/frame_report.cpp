/*
 * Reads a frame log line by line, groups total_ms by scene and reduces each group to a row of
 * figures, which FormatFrameReport lays out as a table. Loading frames go into both lists, so they
 * count in a scene's median and maximum as well as in its load maximum. The first unreadable line
 * ends the reading with an error and no figures.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>

namespace velmora {
namespace {

constexpr double MISSED_REFRESH_MS = 1000.0 / 60;
constexpr double HITCH_MS = 33;

// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    // Ranks count from 1: of 10 values, a share of 0.5 gives rank 5, at index 4, and 0.99 gives
    // rank 10, the largest.
    size_t rank = size_t(std::ceil(share * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

SceneFigures Figures(const std::string& scene, std::vector<double> totals,
                     const std::vector<double>& loading) {
    std::sort(totals.begin(), totals.end());
    SceneFigures f;
    f.scene = scene;
    f.frames = int(totals.size());
    f.loadingFrames = int(loading.size());
    f.medianMs = Percentile(totals, 0.5);
    f.p99Ms = Percentile(totals, 0.99);
    f.maxMs = totals.empty() ? 0 : totals.back();
    for (double ms : loading) f.maxLoadingMs = std::max(f.maxLoadingMs, ms);
    for (double ms : totals) {
        // Each comparison adds 0 or 1. A 40 ms frame counts in both, one of exactly 33 ms in
        // over16 alone.
        f.over16 += ms > MISSED_REFRESH_MS;
        f.over33 += ms > HITCH_MS;
    }
    return f;
}

}  // namespace

std::vector<SceneFigures> SummariseFrameLog(std::istream& log, std::string& error) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> totals, loading;
    std::string line;
    for (int number = 1; std::getline(log, line); ++number) {
        if (line.empty()) continue;
        auto frame = nlohmann::json::parse(line, nullptr, false);
        // A line that is not JSON parses to a discarded value, which is no object, and a missing
        // key reads as null, so this test catches both without exceptions.
        if (!frame.is_object() || !frame["scene"].is_string() || !frame["total_ms"].is_number()) {
            error = "line " + std::to_string(number) + ": not a frame (scene and total_ms wanted)";
            return {};
        }
        std::string scene = frame["scene"];
        double ms = frame["total_ms"];
        // The maps sort by name, so order keeps the sequence of first appearance. The test has to
        // come before totals[scene] creates the entry.
        if (!totals.contains(scene)) order.push_back(scene);
        totals[scene].push_back(ms);
        if (frame.value("loading", false)) loading[scene].push_back(ms);
    }
    std::vector<SceneFigures> scenes;
    for (const std::string& scene : order)
        scenes.push_back(Figures(scene, totals[scene], loading[scene]));
    return scenes;
}

std::string FormatFrameReport(const std::vector<SceneFigures>& scenes, double memcpyMs) {
    std::string out;
    char row[256];
    std::snprintf(row, sizeof row, "%-26s %7s %8s %8s %8s %8s %6s %6s %9s\n", "scene", "frames",
                  "median", "p99", "max", "load max", ">16.7", ">33", "x memcpy");
    out += row;
    for (const SceneFigures& f : scenes) {
        std::snprintf(row, sizeof row, "%-26s %7d %8.2f %8.2f %8.2f %8.2f %6d %6d %9.1f\n",
                      f.scene.c_str(), f.frames, f.medianMs, f.p99Ms, f.maxMs, f.maxLoadingMs,
                      f.over16, f.over33, memcpyMs > 0 ? f.medianMs / memcpyMs : 0.0);
        out += row;
    }
    if (memcpyMs > 0) {
        std::snprintf(row, sizeof row, "(times in ms; a memcpy of the frame took %.3f ms)\n",
                      memcpyMs);
        out += row;
    }
    return out;
}

}  // namespace velmora
