// The engine's log: tagged, formatted lines. The desktop and tools write to stderr; tests
// install a capturing sink so they can assert on what the game reported.
#pragma once

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& tag, const std::string& line) = 0;
};

// Writes "tag: line" to standard error.
class StderrLog : public LogSink {
public:
    void write(const std::string& tag, const std::string& line) override;
};

// Keeps every line in memory; thread-safe so worker threads may log too.
class CapturedLog : public LogSink {
public:
    void write(const std::string& tag, const std::string& line) override;
    std::vector<std::string> lines() const;  // "tag: line" entries, oldest first
    bool contains(const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The sink used by logLine; null means the stderr sink. Returns the previous sink.
LogSink* setLogSink(LogSink* sink);
LogSink& logSink();

void logLine(const std::string& tag, const std::string& line);
void logFormat(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logFormatV(const char* tag, const char* format, va_list args);

// Installs a CapturedLog for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture() : previous_(setLogSink(&log_)) {}
    ~ScopedLogCapture() { setLogSink(previous_); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturedLog& log() { return log_; }

private:
    CapturedLog log_;
    LogSink* previous_;
};

}  // namespace engine
