// Tagged log lines with a replaceable sink.
#include "engine/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
StderrLog stderrSink;
// Not owned: a sink must outlive its use here. Null selects stderrSink.
std::atomic<LogSink*> currentSink{nullptr};
}  // namespace

void StderrLog::write(const std::string& tag, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", tag.c_str(), line.c_str());
}

void CapturedLog::write(const std::string& tag, const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(tag + ": " + line);
}

// Returns a copy taken under the lock, so callers can iterate while other threads write.
std::vector<std::string> CapturedLog::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool CapturedLog::contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& l : lines_) {
        // Stored lines include the tag prefix, so a fragment can match that too.
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void CapturedLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

// Returns the previous sink, null for the default; passing it back restores it.
LogSink* setLogSink(LogSink* sink) { return currentSink.exchange(sink); }

LogSink& logSink() {
    LogSink* sink = currentSink.load();
    return sink ? *sink : stderrSink;
}

void logLine(const std::string& tag, const std::string& line) { logSink().write(tag, line); }

void logFormatV(const char* tag, const char* format, va_list args) {
    va_list copy;
    // The measuring pass consumes its va_list, so it gets a copy and args stays fresh for the
    // second.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // The extra byte is the string's own terminator; when n is zero or less, empty text is logged.
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    logLine(tag, text);
}

void logFormat(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatV(tag, format, args);
    va_end(args);
}

}  // namespace engine
