/*
 * Turns the engine's frame timings into records that split a frame into updating, drawing and
 * presenting. The constructor registers Record as the engine's frame listener; AddPresent and
 * AddIdle add up times during a frame, and Record uses and resets them when that frame's timing
 * arrives. The newest record is kept for Last, and is also written to the log while one is open.
 */
#include "app/frame_meter.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

// Microseconds are enough, and keep the log short.
double Rounded(double ms) { return std::round(ms * 1000) / 1000; }

}  // namespace

FrameMeter::FrameMeter(Engine& engine, bool presentWaits)
    : engine(engine), presentWaits(presentWaits) {
    engine.SetFrameListener([this](const FrameTiming& timing) { Record(timing); });
}

FrameMeter::~FrameMeter() {
    // The listener captures this, so it is taken off before the meter goes.
    engine.SetFrameListener(nullptr);
    if (std::string error = CloseLog(); !error.empty()) Log::Error("app", error);
}

std::string FrameMeter::CloseLog() {
    if (!log.is_open()) return {};
    log.close();
    // A failed write leaves the stream in a failed state, so this one test after closing covers
    // earlier lines too.
    if (log) return {};
    return "the frame log " + logFile + " is incomplete: " + std::strerror(errno);
}

std::string FrameMeter::OpenLog(const std::string& file) {
    log.open(file, std::ios::trunc);
    if (!log) return "cannot write the frame log " + file;
    logFile = file;
    return {};
}

void FrameMeter::Record(const FrameTiming& timing) {
    last.frame = timing.frame;
    last.scene = engine.ActiveScene().Name();
    last.updateMs = timing.updateMs;
    // The engine's renderMs includes idling and presenting. With 20 ms measured, 5 idle and 3
    // presenting, drawing is 15 and the recorded renderMs 12; the clamps keep both figures from
    // going negative.
    const double drawing = std::max(0.0, timing.renderMs - idleMs);
    last.presentMs = std::min(presentMs, drawing);
    last.renderMs = drawing - last.presentMs;
    last.totalMs = last.updateMs + last.renderMs + (presentWaits ? 0 : last.presentMs);
    // The frame after a switch creates the new scene's behaviours: part of the load too.
    last.loading = timing.sceneSwitched || previousSwitched;
    previousSwitched = timing.sceneSwitched;
    presentMs = 0;
    idleMs = 0;
    if (log.is_open()) log << FrameLogLine(last) << '\n';
}

std::unique_ptr<FrameMeter> OpenFrameLog(Engine& engine, const std::string& file,
                                         std::string& error) {
    // Null with error untouched means no log was asked for, so callers test error, not the
    // pointer.
    if (file.empty()) return nullptr;
    // Off-screen drawing has no vsync to wait for.
    auto meter = std::make_unique<FrameMeter>(engine, false);
    error = meter->OpenLog(file);
    return error.empty() ? std::move(meter) : nullptr;
}

std::string FrameLogLine(const FrameRecord& r) {
    nlohmann::ordered_json line{{"frame", r.frame},
                                {"scene", r.scene},
                                {"update_ms", Rounded(r.updateMs)},
                                {"render_ms", Rounded(r.renderMs)},
                                {"present_ms", Rounded(r.presentMs)},
                                {"total_ms", Rounded(r.totalMs)},
                                {"loading", r.loading}};
    return line.dump();
}

}  // namespace velmora
