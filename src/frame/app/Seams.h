// The calls that start-up and the frame make into subsystems that are not built yet or that
// depend on the host (GL context, start-up font, leaderboard transport, store bridge, first
// screen). Each is empty until its subsystem is connected; GameRuntime fills the ones it can,
// and a host or a test may set the others.
#pragma once

#include <functional>

class LayerBase;

struct FrameSeams {
    std::function<void()> initGraphics;         // the GL drawing context and its shaders
    std::function<void()> loadStartupFont;      // "base/1000.omfd" as the current font
    std::function<void()> configureNetwork;     // leaderboard commands and the HTTP sender
    std::function<void()> registerStoreBridge;
    std::function<LayerBase*()> createFirstScreen;  // unset: the splash screen
    std::function<void()> pumpReplies;          // hand one received reply to its listener
};

FrameSeams& frameSeams();

// Calls a seam when it is set.
inline void callSeam(const std::function<void()>& f) {
    if (f) f();
}
