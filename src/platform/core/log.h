#pragma once
// The engine's debug log: one line per message, tagged with the subsystem that wrote it.
// Lines go to stderr and are kept in memory so tests and the state dump can read them.
#include <string>
#include <vector>

namespace velmora {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string subsystem;
    std::string message;
};

class Log {
  public:
    // Writes one line; safe to call from any thread.
    static void Write(LogLevel level, const std::string& subsystem, const std::string& message);
    static void Info(const std::string& subsystem, const std::string& message);
    static void Warning(const std::string& subsystem, const std::string& message);
    static void Error(const std::string& subsystem, const std::string& message);
    // Lines written since the last Clear(), oldest first.
    static std::vector<LogLine> Lines();
    static void Clear();
    // Stops echoing to stderr (tests that provoke errors on purpose keep their output short).
    static void SetEcho(bool echo);
};

}  // namespace velmora
