// Broken contracts and the game thread's identity.
#include "engine/Contract.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// The bound thread's id; a default id (no thread) while none is bound.
std::atomic<std::thread::id> gameThread{};

}  // namespace

void contractFailed(const char* file, int line, const char* condition, const char* message) {
    const std::string text = std::string("contract broken at ") + file + ":" +
                             std::to_string(line) + ": " + condition + " (" + message + ")";
    // Standard error first and flushed: the installed log sink may be a quiet or captured one.
    std::fprintf(stderr, "contract: %s\n", text.c_str());
    std::fflush(stderr);
    logLine("contract", text);
    std::abort();
}

void bindGameThread() {
    gameThread.store(std::this_thread::get_id());
}

void unbindGameThread() {
    gameThread.store(std::thread::id());
}

bool isOnGameThread() {
    const std::thread::id bound = gameThread.load();
    return bound == std::thread::id() || bound == std::this_thread::get_id();
}

}  // namespace engine
