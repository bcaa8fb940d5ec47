/*
 * Writing, reading, clearing and switching the echo share one static mutex, line list and flag, so
 * calls from several threads take turns.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace velmora {
namespace {

std::mutex logMutex;
std::vector<LogLine> logLines;
bool logEcho = true;
constexpr size_t MAX_KEPT_LINES = 10000;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& subsystem, const std::string& message) {
    // Held over both the print and the store, so lines have the same order in both.
    std::lock_guard lock(logMutex);
    if (logEcho)
        std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), subsystem.c_str(), message.c_str());
    // At 10000 lines the oldest is dropped before the new one is added, so the list stays within
    // that limit.
    if (logLines.size() >= MAX_KEPT_LINES) logLines.erase(logLines.begin());
    logLines.push_back({level, subsystem, message});
}

void Log::Info(const std::string& s, const std::string& m) { Write(LogLevel::Info, s, m); }
void Log::Warning(const std::string& s, const std::string& m) { Write(LogLevel::Warning, s, m); }
void Log::Error(const std::string& s, const std::string& m) { Write(LogLevel::Error, s, m); }

std::vector<LogLine> Log::Lines() {
    std::lock_guard lock(logMutex);
    // Copied under the lock, so later writes do not touch the caller's list.
    return logLines;
}

void Log::Clear() {
    std::lock_guard lock(logMutex);
    logLines.clear();
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(logMutex);
    logEcho = echo;
}

}  // namespace velmora
