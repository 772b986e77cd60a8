// The application lifecycle the host drives: launch finished, entered background, back to
// foreground. One application object exists at a time.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: calls the launch-finished hook. Returns its result.
    bool run();

    static Application* sharedApplication();
};

}  // namespace engine
