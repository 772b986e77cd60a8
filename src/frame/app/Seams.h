// The calls that start-up and the frame make into subsystems that are not built yet or that
// depend on the host (GL context, start-up font, leaderboard transport, store bridge, first
// screen). Each is empty until its subsystem is connected (the leaderboard network is, by
// default); GameRuntime fills the ones it can,
// and a host or a test may set the others.
#pragma once

#include <functional>

#include "frame/app/Leaderboards.h"
#include "net/HttpManager.h"

class LayerBase;

struct FrameSeams {
    std::function<void()> initGraphics;     // the GL drawing context and its shaders
    std::function<void()> loadStartupFont;  // "base/1000.omfd" as the current font
    // Leaderboard commands, the HTTP sender and the leaderboard screens.
    std::function<void()> configureNetwork = startLeaderboards;
    std::function<void()> registerStoreBridge;
    std::function<LayerBase*()> createFirstScreen;  // unset: the splash screen
    // Hand one received reply to its listener.
    std::function<void()> pumpReplies = HttpManager::httpRecvRun;
};

FrameSeams& frameSeams();

// Calls a seam when it is set.
inline void callSeam(const std::function<void()>& f) {
    if (f)
        f();
}
