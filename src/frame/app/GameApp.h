// The application object the engine drives through its lifecycle.
#pragma once

#include "engine/Application.h"

class GameApp : public engine::Application {
public:
    // Design size 640 x 960 stretched to the surface, 30 frames a second, the root scene,
    // the drawing context, the start-up font, audio, language "en", and the random seed.
    bool applicationDidFinishLaunching() override;
    // Stops frames, then all sound. Nothing is saved here: records are written as they change.
    void applicationDidEnterBackground() override;
    // Restarts frames, then sound. Lives catch up on the first frame.
    void applicationWillEnterForeground() override;

    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 960;
    static constexpr double kFrameInterval = 1.0 / 30.0;
};
