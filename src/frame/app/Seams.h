// The calls that start-up and the frame make into subsystems that are not built yet (GL
// context, start-up font, leaderboard transport, store bridge, text entry, first
// screen). Each is empty until its subsystem is connected; a host or a test may set them.
#pragma once

#include <functional>
#include <memory>

#include "engine/Node.h"

class LayerBase;

struct FrameSeams {
    std::function<void()> initGraphics;         // the GL drawing context and its shaders
    std::function<void()> loadStartupFont;      // "base/1000.omfd" as the current font
    std::function<void()> configureNetwork;     // leaderboard commands and the HTTP sender
    std::function<void()> registerStoreBridge;
    std::function<std::unique_ptr<engine::Node>()> createTextEntry;
    std::function<LayerBase*()> createFirstScreen;  // unset: the splash screen
    std::function<void()> pumpReplies;          // hand one received reply to its listener
};

FrameSeams& frameSeams();

// Calls a seam when it is set.
inline void callSeam(const std::function<void()>& f) {
    if (f) f();
}
